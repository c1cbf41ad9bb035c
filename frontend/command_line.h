#pragma once
// The program's arguments: the options --help, --version and --strong, and a command to run
// and quit.

namespace tavik {

// What read_arguments answers when the program is to start as usual.
constexpr int kRunProgram = -1;

// Reads the arguments of main. With none, or with a command (the arguments joined by blanks,
// queued as the first input line and followed by "quit"), it returns kRunProgram. For --help and
// --version it prints the text and returns 0; for an unknown option it prints the usage line to
// standard error and returns 2.
int read_arguments(int argc, const char* const* argv);
// Applies what the arguments choose over the configuration (--strong), once it is read.
void apply_command_line_settings();

}  // namespace tavik
