#pragma once
// The program's start-up and its main loop over the lines of standard input.

namespace tavik {

// Start-up: routine table, configuration, banner, the configured start position, the board.
void start_program();
// True when the first four characters are a letter, a digit, a letter and a digit.
bool is_move_shaped(const char* line);
// Plays a move typed at the console, or tells why it cannot be played.
void play_typed_move(const char* line);
// One input line: a typed move, or a command for the UCI, console and debug readers.
void handle_input_line(const char* line);
// For ever: the engine's turn, the prompt, one input line. The end of input ends the run as
// "quit" does.
[[noreturn]] void run_main_loop();

}  // namespace tavik
