#include "base/message.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/input.h"
#include "base/routine_table.h"

namespace tavik {

namespace {

// Room for the longest message: the wording and an input line it echoes.
char message_text[kInputLineSize + 512];

// Each line of the text without its leading blanks as an "info string" line; empty lines
// are dropped.
void print_info_lines(const char* text) {
  const char* cursor = text;
  while (*cursor != '\0') {
    while (*cursor == ' ') ++cursor;
    const char* end = std::strchr(cursor, '\n');
    if (end == nullptr) end = cursor + std::strlen(cursor);
    if (end > cursor)
      routines.print_out(true, "info string %.*s\n", static_cast<int>(end - cursor), cursor);
    cursor = *end == '\n' ? end + 1 : end;
  }
}

// Formats the message; in UCI mode its lines become "info string" lines unless the text is
// already in that form.
void print_formatted(bool info_form, const char* format, std::va_list arguments) {
  std::vsnprintf(message_text, sizeof message_text, format, arguments);
  if (uci_mode && !info_form) {
    print_info_lines(message_text);
  } else {
    routines.print_out(true, "%s", message_text);
  }
}

}  // namespace

void print_message(const char* format, ...) {
  std::va_list arguments;
  va_start(arguments, format);
  print_formatted(false, format, arguments);
  va_end(arguments);
}

void print_message_forms(const char* uci_format, const char* console_format, ...) {
  std::va_list arguments;
  va_start(arguments, console_format);
  print_formatted(uci_mode, uci_mode ? uci_format : console_format, arguments);
  va_end(arguments);
}

}  // namespace tavik
