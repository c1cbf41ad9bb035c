// Tavik: a chess engine for the console and for UCI interfaces.

#include "base/platform.h"
#include "frontend/command_line.h"
#include "frontend/main_loop.h"

int main(int argc, char** argv) {
  // Before any file is opened: none may take the place of a closed standard stream.
  tavik::open_missing_standard_streams();
  const int exit_code = tavik::read_arguments(argc, argv);
  if (exit_code != tavik::kRunProgram) return exit_code;
  tavik::start_program();
  tavik::apply_command_line_settings();
  tavik::run_main_loop();
}
