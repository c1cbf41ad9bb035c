#include "frontend/main_loop.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/input.h"
#include "base/io.h"
#include "base/message.h"
#include "base/platform.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "frontend/board_display.h"
#include "frontend/console_commands.h"
#include "frontend/debug_commands.h"
#include "frontend/engine_start.h"
#include "frontend/move_entry.h"
#include "frontend/uci.h"
#include "position/fen.h"
#include "position/position.h"
#include "position/typed_move.h"

namespace tavik {

namespace {

// The main routine's line buffer.
char input_line[kInputLineSize];

// Drops the blanks and tabs at both ends of the line: at the console, blanks around a line
// typed or pasted are not part of it.
void trim_blanks(char* line) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  std::size_t begin = 0;
  while (blank(line[begin])) ++begin;
  std::size_t end = std::strlen(line);
  while (end > begin && blank(line[end - 1])) --end;
  std::memmove(line, line + begin, end - begin);
  line[end - begin] = '\0';
}

bool is_letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
bool is_digit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

}  // namespace

void start_program() {
  install_stop_signals();
  start_engine(StartSettings::kConfigurationFile);
  routines.print_out(true, "\n        %s %s", kProgramName, kVersion);
  routines.print_out(true, "\n        by %s\n", kAuthor);
  routines.print_out(true, "\n        Type help to display help !\n");
  if (test_mode) routines.print_out(true, "\n   **** Test mode is activated ! *****\n");
  routines.set_position(start_position);
  show_board_on_streams();
}

bool is_move_shaped(const char* line) {
  return is_letter(line[0]) && is_digit(line[1]) && is_letter(line[2]) && is_digit(line[3]);
}

void play_typed_move(const char* line) {
  if (!game.kings_valid) {
    report_unplayable_position();
    return;
  }
  if (refuse_move_after_game_end()) return;
  // A line that is no coordinate move may still be a move written another way (R1e2, e2e4+).
  const TypedMoveReading reading = read_typed_move(line);
  if (reading.verdict == TypedMoveVerdict::kLegal)
    play_typed_game_move(reading.move);
  else
    explain_coordinate_move(line, reading);
}

void handle_input_line(const char* line) {
  if (is_move_shaped(line)) {
    play_typed_move(line);
    return;
  }
  if (parse_uci_command(line) || parse_console_command(line) || parse_debug_command(line)) return;
  if (play_or_explain_written_move(line)) return;
  print_message("\n   ERROR : Unknown input : %s\n", line);
}

void run_main_loop() {
  take_commands_from_input();
  for (;;) {
    // On a position that cannot be played the engine moves only when asked ("play", "go"),
    // which tells why it cannot.
    if (game.computer_color == game.active_color && !forced_mode && game.result == kNoResult &&
        game.kings_valid)
      routines.computer_move();
    char prompt[64] = "";
    if (!uci_mode) {
      std::snprintf(prompt, sizeof prompt, "%s -> ", kProgramName);
      routines.print_out(true, "\n%s", prompt);
    }
    // SIGTERM and SIGHUP end the run as "quit" does: the read they interrupt returns at once.
    if (stop_requested()) quit_program(0);
    const InputLine got = read_input_line(input_line, prompt);
    if (got == InputLine::kEnd || stop_requested()) quit_program(0);
    if (got == InputLine::kTooLong) {
      report_overlong_line();
      continue;
    }
    if (uci_mode) {
      squeeze_blanks(input_line);
    } else {
      trim_blanks(input_line);
    }
    handle_input_line(input_line);
  }
}

}  // namespace tavik
