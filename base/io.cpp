#include "base/io.h"

#include <cstdarg>
#include <cstdlib>

#include "base/config.h"

namespace tavik {

std::FILE* log_file = nullptr;

namespace {

// Input given by queue_input, read before standard input.
char queued_input[kQueuedInputSize];
int queued_length = 0;
int queued_read = 0;

// The next input character: from the queued input while it lasts, then from standard input.
int next_input_char() {
  if (queued_read < queued_length) return static_cast<unsigned char>(queued_input[queued_read++]);
  return std::getchar();
}

}  // namespace

void queue_input(const char* text) {
  while (*text != '\0' && queued_length < kQueuedInputSize - 1) queued_input[queued_length++] = *text++;
}

int print_out(bool console, const char* format, ...) {
  int written = 0;
  if (console) {
    std::va_list arguments;
    va_start(arguments, format);
    written = std::vprintf(format, arguments);
    va_end(arguments);
  }
  if (log_use && log_file != nullptr) {
    std::va_list arguments;
    va_start(arguments, format);
    std::vfprintf(log_file, format, arguments);
    va_end(arguments);
    std::fflush(log_file);
  }
  return written;
}

bool read_line(char* buffer) {
  int length = 0;
  int c = next_input_char();
  const bool got_line = c != EOF;
  while (c != EOF && c != '\n') {
    if (length < kLineSize - 1) buffer[length++] = static_cast<char>(c);
    c = next_input_char();
  }
  buffer[length] = '\0';
  if (got_line && log_use && log_file != nullptr) std::fprintf(log_file, "\nInput  : %s\n", buffer);
  return got_line;
}

void quit_program(int code) {
  if (log_file != nullptr) {
    std::fclose(log_file);
    log_file = nullptr;
  }
  if (!uci_mode) {
    std::printf("\n");
    if (std::system("pause") != 0) {
      // The shell's own message (if any) is all the user sees of a missing "pause".
    }
  }
  std::exit(code);
}

}  // namespace tavik
