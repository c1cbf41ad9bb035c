#pragma once
// Console and log output, input lines, and the orderly end of the process.

#include <cstdio>

namespace tavik {

// A line buffer: at most 4095 characters and the terminating NUL.
constexpr int kLineSize = 4096;

extern std::FILE* log_file;  // log/log_file.txt while logging is on

// printf-style output to standard output (when console is true) and to the log.
int print_out(bool console, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Reads one line of standard input into buffer (kLineSize bytes) without its line feed;
// false at the end of input (the buffer then holds the empty line).
bool read_line(char* buffer);
// Makes read_line take text (lines ended by line feeds) before anything of standard input;
// text beyond kQueuedInputSize - 1 characters is dropped.
constexpr int kQueuedInputSize = 2 * kLineSize;
void queue_input(const char* text);
// Closes the log, outside UCI mode prints a line feed and runs "pause", and ends the process.
[[noreturn]] void quit_program(int code);

}  // namespace tavik
