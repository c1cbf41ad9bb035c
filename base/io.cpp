#include "base/io.h"

#include <cstdarg>
#include <cstdlib>

#include "base/config.h"

namespace tavik {

std::FILE* log_file = nullptr;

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
  int c = std::getchar();
  const bool got_line = c != EOF;
  while (c != EOF && c != '\n') {
    if (length < kLineSize - 1) buffer[length++] = static_cast<char>(c);
    c = std::getchar();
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
