#include "frontend/uci_options.h"

#include <cctype>
#include <cstring>

#include "base/config.h"
#include "base/message.h"
#include "base/routine_table.h"
#include "base/strength_setting.h"
#include "search/root_lines.h"
#include "search/search_control.h"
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

// An option: a check (true or false) or a spin (a whole number within its range). Each sets
// the process-wide value it names.
struct UciOption {
  const char* name;
  bool* check;  // the value of a check option; null for a spin
  int* spin;    // the value of a spin option; null for a check
  int minimum;  // a spin's range
  int maximum;
  const char* numbers;  // what a spin counts, for its error message
};

constexpr UciOption kOptions[] = {
    {"OwnBook", &book_use, nullptr, 0, 0, nullptr},
    {"Move Overhead", nullptr, &move_overhead, 0, kLargestMoveOverhead, "milliseconds"},
    {"MultiPV", nullptr, &multi_pv, 1, kLargestMultiPv, "lines"},
    {"Ponder", &ponder_enabled, nullptr, 0, 0, nullptr},
    {"Skill Level", nullptr, &skill_level, 0, kFullSkillLevel, "steps"},
    {"UCI_AnalyseMode", &uci_analyse_mode, nullptr, 0, 0, nullptr},
    {"UCI_LimitStrength", &limit_strength, nullptr, 0, 0, nullptr},
    {"UCI_Elo", nullptr, &strength_elo, kWeakestLevelElo, kFullStrengthElo, "Elo points"},
};

// Sets a check option from the value "true" or "false" (in any case).
void set_check(const UciOption& option, const char* value) {
  const std::size_t length = std::strlen(value);
  if (same_word(value, length, "true")) {
    *option.check = true;
  } else if (same_word(value, length, "false")) {
    *option.check = false;
  } else {
    print_message("\n   ERROR : %s takes true or false, not %s.\n", option.name, value);
  }
}

// Sets a spin option from a whole number; one outside the range is brought to its nearer end.
void set_spin(const UciOption& option, const char* value) {
  const char* digit = value;
  if (*digit == '-' || *digit == '+') ++digit;
  if (!std::isdigit(static_cast<unsigned char>(*digit))) {
    print_message("\n   ERROR : %s takes a number of %s, not %s.\n", option.name, option.numbers,
                  value);
    return;
  }
  const int number = text_to_int(value);
  const int kept = number < option.minimum   ? option.minimum
                   : number > option.maximum ? option.maximum
                                             : number;
  if (kept != number) {
    print_message("\n   WARNING : %s %s is out of range (%d to %d), it is set to %d.\n",
                  option.name, value, option.minimum, option.maximum, kept);
  }
  *option.spin = kept;
}

}  // namespace

void print_uci_options() {
  for (const UciOption& option : kOptions) {
    if (option.check != nullptr) {
      routines.print_out(true, "option name %s type check default %s\n", option.name,
                         *option.check ? "true" : "false");
    } else {
      routines.print_out(true, "option name %s type spin default %d min %d max %d\n", option.name,
                         *option.spin, option.minimum, option.maximum);
    }
  }
}

void uci_setoption(const char* line) {
  const char* name = std::strstr(line, " name ");
  if (name == nullptr) {
    print_message(
        "\n   ERROR : setoption needs the name of an option"
        " (setoption name <name> value <value>).\n");
    return;
  }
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
    if (!same_word(name, length, option.name)) continue;
    if (option.check != nullptr) {
      set_check(option, value);
    } else {
      set_spin(option, value);
    }
    return;
  }
  print_message("\n   No such option: %.*s\n", static_cast<int>(length), name);
}

}  // namespace tavik
