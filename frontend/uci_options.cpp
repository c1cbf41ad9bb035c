#include "frontend/uci_options.h"

#include <cctype>
#include <cstring>

#include "base/config.h"
#include "base/message.h"
#include "base/routine_table.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// True when text holds exactly length characters equal to word, ignoring case.
bool same_word(const char* text, std::size_t length, const char* word) {
  if (std::strlen(word) != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (std::tolower(static_cast<unsigned char>(text[i])) !=
        std::tolower(static_cast<unsigned char>(word[i])))
      return false;
  }
  return true;
}

// "OwnBook": whether the engine plays from its opening book (the setting book_use).
void set_own_book(const char* value) {
  const std::size_t length = std::strlen(value);
  if (same_word(value, length, "true")) {
    book_use = true;
  } else if (same_word(value, length, "false")) {
    book_use = false;
  } else {
    print_message("\n   ERROR : OwnBook takes true or false, not %s.\n", value);
  }
}

// "Move Overhead": the milliseconds kept in reserve on the clock.
void set_move_overhead(const char* value) {
  const char* digit = value;
  if (*digit == '-' || *digit == '+') ++digit;
  if (!std::isdigit(static_cast<unsigned char>(*digit))) {
    print_message("\n   ERROR : Move Overhead takes a number of milliseconds, not %s.\n", value);
    return;
  }
  const int milliseconds = text_to_int(value);
  move_overhead = milliseconds < 0 ? 0
                  : milliseconds > kLargestMoveOverhead ? kLargestMoveOverhead
                                                         : milliseconds;
}

struct UciOption {
  const char* name;
  void (*set)(const char* value);
};

constexpr UciOption kOptions[] = {
    {"OwnBook", set_own_book},
    {"Move Overhead", set_move_overhead},
};

}  // namespace

void print_uci_options() {
  routines.print_out(true, "option name OwnBook type check default %s\n",
                     book_use ? "true" : "false");
  routines.print_out(true, "option name Move Overhead type spin default %d min 0 max %d\n",
                     move_overhead, kLargestMoveOverhead);
}

void uci_setoption(const char* line) {
  const char* name = std::strstr(line, " name ");
  if (name == nullptr) return;
  name += 6;
  while (*name == ' ') ++name;
  const char* value_word = std::strstr(name, " value");
  const char* name_end = value_word != nullptr ? value_word : name + std::strlen(name);
  while (name_end > name && name_end[-1] == ' ') --name_end;
  // The value, without the blanks around it; no value of an option is longer than this.
  char value[64] = "";
  if (value_word != nullptr) {
    const char* from = value_word + 6;
    while (*from == ' ') ++from;
    std::size_t size = std::strlen(from);
    while (size > 0 && from[size - 1] == ' ') --size;
    if (size > sizeof value - 1) size = sizeof value - 1;
    std::memcpy(value, from, size);
    value[size] = '\0';
  }
  const std::size_t length = static_cast<std::size_t>(name_end - name);
  for (const UciOption& option : kOptions) {
    if (same_word(name, length, option.name)) {
      option.set(value);
      return;
    }
  }
}

}  // namespace tavik
