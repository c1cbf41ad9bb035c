#pragma once
// Console and log output, input lines, and the orderly end of the process.

#include <cstdio>

#include "base/input.h"
#include "base/platform.h"

namespace tavik {

// A line buffer: at most 4095 characters and the terminating NUL.
constexpr int kLineSize = 4096;

extern std::FILE* log_file;  // log/log_file.txt while logging is on

// printf-style output to standard output (when console is true) and to the log. The log gets
// each line whole, in one write as soon as its line feed is printed. This is the writer under
// every printed line: protocol lines (id, uciok, readyok, bestmove, info), command output
// (tables, lists, the prompt) and the banner. A message (an error, a warning, a notice of what
// was done) goes through print_message (base/message.h) instead, which gives it the form of
// the mode in force.
int print_out(bool console, const char* format, ...) TAVIK_PRINTF_FORMAT(2, 3);
// printf-style output to one stream; text for log_file goes through the log's line writer.
int print_to(std::FILE* stream, const char* format, ...) TAVIK_PRINTF_FORMAT(2, 3);
// Empties log/log_file.txt and opens it as log_file, in append mode so that every line lands
// at the end of the file; false when it cannot be opened. A write of the log that fails later
// is told once, with its cause, when the console stands at the start of a line, and the log is
// not written any more: the run goes on without it.
bool open_log();
// Writes out the unfinished line of the log, if any, and closes the log.
void close_log();
// Reads one line of standard input into buffer (kInputLineSize bytes) without its line feed
// and without a carriage return before it, and logs it; false at the end of input (the buffer
// then holds the empty line). A line too long for the buffer is reported and dropped.
bool read_line(char* buffer);
// The same, but a line too long for the buffer is only dropped: the caller reports it. prompt
// is the text the caller has just printed at the start of the console's line, which line
// editing at a terminal draws again whenever it redraws the line.
InputLine read_input_line(char* buffer, const char* prompt = "");
// Tells that an input line was too long and has been dropped.
void report_overlong_line();
// Writes an input line to the log, when logging is on.
void log_input_line(const char* line);
// Closes the log, outside UCI mode prints a line feed, and ends the process. A console that
// has lost its reader (a closed pipe) ends the run this way too, silently.
[[noreturn]] void quit_program(int code);

}  // namespace tavik
