// Tavik: a chess engine for the console and for UCI interfaces.

#include "frontend/main_loop.h"

int main() {
  tavik::start_program();
  tavik::run_main_loop();
}
