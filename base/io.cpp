#include "base/io.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

#include "base/config.h"
#include "base/input.h"
#include "base/line_editor.h"
#include "base/message.h"
#include "base/platform.h"
#include "base/program.h"

namespace tavik {

std::FILE* log_file = nullptr;

namespace {

// The log's line writer: the text of the line being printed waits here until its line feed,
// then the finished lines go to the file in one write, so that a line is never split between
// two writes (nor spliced with the lines of another program writing the same file).
constexpr int kLogBufferSize = 1 << 16;
char log_pending[kLogBufferSize];
int log_pending_length = 0;

// Set once standard output turns out to be a pipe that nobody reads any more.
bool console_closed = false;

// The errno of the first failed write of the log (0 while every write went well). The log is
// not written any more after it; the text is still gathered line by line, so that the failure
// is told at the end of a line of the console.
int log_error = 0;
bool log_error_untold = false;

// Notes a failed write of the log: its cause, to be told once.
void note_log_failure(int error) {
  if (log_error != 0) return;
  log_error = error != 0 ? error : EIO;
  log_error_untold = true;
}

// Tells the failure of the log once, when the console stands at the start of a line: the run
// goes on without the log.
void tell_log_failure() {
  if (!log_error_untold || log_pending_length != 0) return;
  log_error_untold = false;
  print_message("\n   ERROR : %s can't write the file %s (%s); the run goes on without the log.\n",
                kProgramName, kLogFile, std::strerror(log_error));
}

// Writes the first length bytes of the pending text to the log and keeps the rest.
void write_pending(int length) {
  if (length <= 0) return;
  if (log_file != nullptr && log_error == 0) {
    errno = 0;
    if (!write_whole(log_file, log_pending, static_cast<std::size_t>(length)))
      note_log_failure(errno);
  }
  log_pending_length -= length;
  std::memmove(log_pending, log_pending + length, static_cast<std::size_t>(log_pending_length));
}

// Writes out every finished line of the pending text; a line longer than the whole buffer goes
// out in pieces.
void write_finished_lines() {
  int end = log_pending_length;
  while (end > 0 && log_pending[end - 1] != '\n') --end;
  if (end == 0 && log_pending_length == kLogBufferSize) end = kLogBufferSize;
  write_pending(end);
}

// Adds printf-style text to the log.
void log_format(const char* format, std::va_list arguments) {
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int room = kLogBufferSize - log_pending_length;
    std::va_list copy;
    va_copy(copy, arguments);
    const int length = std::vsnprintf(log_pending + log_pending_length,
                                      static_cast<std::size_t>(room), format, copy);
    va_end(copy);
    if (length < 0) return;
    if (length < room) {
      log_pending_length += length;
      write_finished_lines();
      return;
    }
    // The text does not fit behind the unfinished line: that goes out first, and the text
    // is made again in the empty buffer.
    write_pending(log_pending_length);
  }
  // Text longer than the whole buffer goes straight to the file (which has no buffer).
  if (log_error != 0) return;
  std::va_list copy;
  va_copy(copy, arguments);
  errno = 0;
  if (std::vfprintf(log_file, format, copy) < 0) note_log_failure(errno);
  va_end(copy);
}

// Ends the run when standard output has no reader any more: there is nobody left to tell.
void check_console(int written) {
  if (!console_reader_gone(written)) return;
  console_closed = true;
  quit_program(0);
}

}  // namespace

int print_out(bool console, const char* format, ...) {
  if (log_use && log_file != nullptr) {
    std::va_list arguments;
    va_start(arguments, format);
    log_format(format, arguments);
    va_end(arguments);
  }
  int written = 0;
  if (console && !console_closed) {
    std::va_list arguments;
    va_start(arguments, format);
    written = std::vprintf(format, arguments);
    va_end(arguments);
    check_console(written);
  }
  tell_log_failure();
  return written;
}

int print_to(std::FILE* stream, const char* format, ...) {
  if (stream == nullptr) return 0;
  std::va_list arguments;
  va_start(arguments, format);
  int written = 0;
  if (stream == log_file) {
    log_format(format, arguments);
  } else if (stream != stdout || !console_closed) {
    written = std::vfprintf(stream, format, arguments);
    if (stream == stdout) check_console(written);
  }
  va_end(arguments);
  tell_log_failure();
  return written;
}

bool open_log() {
  close_log();
  // Emptied once at the start of the run, then written in append mode: every write lands at
  // the end of the file, also when another program appends to it.
  std::FILE* emptied = std::fopen(kLogFile, "w");
  if (emptied == nullptr) return false;
  std::fclose(emptied);
  log_file = std::fopen(kLogFile, "a");
  if (log_file != nullptr) std::setvbuf(log_file, nullptr, _IONBF, 0);
  return log_file != nullptr;
}

void close_log() {
  if (log_file != nullptr) {
    write_pending(log_pending_length);
    std::fclose(log_file);
    log_file = nullptr;
  }
  log_pending_length = 0;
  // A failure of the last, unfinished line is told now, on the console alone.
  tell_log_failure();
  log_error = 0;
}

InputLine read_input_line(char* buffer, const char* prompt) {
  // At a terminal the line is edited, unless lines that came in while the engine thought wait
  // to be taken first.
  InputLine got;
  if (input_pending() || !read_edited_line(buffer, prompt, got)) got = take_input_line(buffer);
  if (got == InputLine::kLine) log_input_line(buffer);
  return got;
}

void report_overlong_line() {
  print_message("\n   ERROR : The input line is longer than %d characters, it is dropped.\n",
                kInputLineSize - 1);
}

bool read_line(char* buffer) {
  for (;;) {
    const InputLine got = read_input_line(buffer);
    if (got != InputLine::kTooLong) return got == InputLine::kLine;
    report_overlong_line();
  }
}

void log_input_line(const char* line) { print_out(false, "\nInput  : %s\n", line); }

void quit_program(int code) {
  close_log();
  if (!uci_mode && !console_closed) std::printf("\n");
  std::exit(code);
}

}  // namespace tavik
