#include "base/config.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>

#include "base/data_files.h"
#include "base/message.h"
#include "base/options.h"
#include "base/platform.h"
#include "base/program.h"
#include "base/random.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "base/strength_setting.h"
#include "base/types.h"

namespace tavik {

namespace {

// A key that a file may leave out without a warning: it was added after the others, and its
// default (full strength) is what every older file meant. It sets three values at once, so it
// is not a row of the options.
constexpr const char* kStrengthLevelKey = "strength_level";

// Which rows of the options a line of the file has given a value, by their index.
struct SetKeys {
  bool row[kMostOptions] = {};
};

// Brings one setting into [lowest, highest], with a warning when it changes.
void bound_setting(const char* key, int& value, int lowest, int highest) {
  int bounded = value < lowest ? lowest : (value > highest ? highest : value);
  if (bounded == value) return;
  print_message("\n   WARNING : %s %d is out of range, %d is used instead.\n", key, value, bounded);
  value = bounded;
}

// strength_level: "off" for full strength, or the Elo of a level.
void apply_strength_level(const char* value) {
  if (value == nullptr) value = "";
  const char* digit = value[0] == '+' || value[0] == '-' ? value + 1 : value;
  if (std::strcmp(value, "off") == 0) {
    set_strength_level(0);
  } else if (*digit >= '0' && *digit <= '9') {
    int elo = text_to_int(value);
    bound_setting(kStrengthLevelKey, elo, kWeakestLevelElo, kFullStrengthElo);
    set_strength_level(elo);
  } else {
    print_message("   ERROR : Unknown value for parameter %s (%s)\n", kStrengthLevelKey, value);
  }
}

// The index of the choice named value exactly, or -1.
int choice_index(const Option& option, const char* value) {
  for (std::size_t i = 0; i < option.choices.size(); ++i)
    if (std::strcmp(option.choices[i], value) == 0) return static_cast<int>(i);
  return -1;
}

// The next word of the line that strtok is splitting; "" when there is none.
const char* next_word() {
  const char* word = std::strtok(nullptr, " ");
  return word != nullptr ? word : "";
}

// Reports a value that the key does not take; false: the key got no value.
bool report_unknown_value(const Option& option, const char* value) {
  print_message("   ERROR : Unknown value for parameter %s (%s)\n", option.key, value);
  return false;
}

// Sets the option of a key from the rest of the line, as strtok left it: a check takes yes
// or no, a combo one of its values (each reported otherwise), a spin a number read as atoi
// reads it, a string the text up to a ";". True when the line gave the key a value.
bool apply_key_value(const Option& option) {
  switch (option.type) {
    case OptionType::kCheck: {
      const char* value = next_word();
      if (std::strcmp(value, "yes") != 0 && std::strcmp(value, "no") != 0)
        return report_unknown_value(option, value);
      set_check_option(option, value[0] == 'y');
      return true;
    }
    case OptionType::kCombo: {
      const char* value = next_word();
      const int choice = choice_index(option, value);
      if (choice < 0) return report_unknown_value(option, value);
      set_number_option(option, choice);
      return true;
    }
    case OptionType::kSpin: {
      const char* value = std::strtok(nullptr, " ");
      if (value == nullptr) return false;
      set_number_option(option, text_to_int(value));
      return true;
    }
    case OptionType::kString: {
      const char* value = std::strtok(nullptr, ";");
      if (value == nullptr) return false;
      set_text_option(option, value);
      return true;
    }
    case OptionType::kButton: press_button_option(option); return true;
  }
  return false;
}

// Applies one line of the configuration file; notes in set which key it gave a value.
void apply_config_line(char* line, std::span<const Option> options, SetKeys& set) {
  if (line[0] == '#') return;
  char* line_feed = std::strchr(line, '\n');
  if (line_feed != nullptr) *line_feed = '\0';

  char* key = std::strtok(line, " ");
  if (key == nullptr) return;

  for (std::size_t i = 0; i < options.size(); ++i) {
    const Option& option = options[i];
    if (option.key == nullptr || std::strcmp(key, option.key) != 0) continue;
    if (apply_key_value(option)) set.row[i] = true;
    return;
  }
  if (std::strcmp(key, kStrengthLevelKey) == 0) apply_strength_level(std::strtok(nullptr, " "));
}

// Gives every key that no line set its default value, and names those keys in one warning.
void default_unset_keys(std::span<const Option> options, const SetKeys& set) {
  char names[512] = "";
  auto add_name = [&](const char* key) {
    if (names[0] != '\0') std::strncat(names, ", ", sizeof names - std::strlen(names) - 1);
    std::strncat(names, key, sizeof names - std::strlen(names) - 1);
  };
  for (std::size_t i = 0; i < options.size(); ++i) {
    if (options[i].key == nullptr || set.row[i]) continue;
    set_default_option(options[i]);
    if (!options[i].optional_key) add_name(options[i].key);
  }
  if (names[0] != '\0')
    print_message(
        "\n   WARNING : The config file %s sets no value for %s: %s uses"
        " the default values.\n",
        kConfigFile, names, kProgramName);
}

}  // namespace

int text_to_int(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    value = value * 10 + (*text - '0');
    if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative) value = -value;
  if (value > INT_MAX) value = INT_MAX;
  if (value < INT_MIN) value = INT_MIN;
  return static_cast<int>(value);
}

void use_default_settings() { settings = kDefaultSettings; }

void bound_depth_settings() {
  bound_setting("maximum_depth", maximum_depth, 0, kDeepestIteration);
  bound_setting("minimum_depth", minimum_depth, 0, INT_MAX);
  // The deepest search line is 2 x maximum_depth + 1 + maximum_quiet_depth plies.
  bound_setting("maximum_quiet_depth", maximum_quiet_depth, 0,
                kMaxSearchPly - 2 - 2 * maximum_depth);
}

bool read_settings_file(std::FILE* file, std::span<const Option> options) {
  SetKeys set;
  char line[kLineSize];
  while (std::fgets(line, kLineSize, file) != nullptr) apply_config_line(line, options, set);
  if (std::ferror(file)) return false;
  default_unset_keys(options, set);
  return true;
}

void read_config() {
  std::setvbuf(stdout, nullptr, _IONBF, 0);
  std::setvbuf(stdin, nullptr, _IONBF, 0);
  use_exact_file_bytes();
  std::signal(SIGINT, SIG_IGN);
  seed_random(4);

  // A file that opens but cannot be read (a folder, an I/O error) counts as a missing one.
  std::FILE* file = open_data_file(kConfigFile, "r");
  bool read_whole = false;
  if (file != nullptr) {
    read_whole = read_settings_file(file, engine_options());
    std::fclose(file);
  }
  if (!read_whole) {
    std::printf("\n   WARNING : %s can't open the config file %s\n", kProgramName, kConfigFile);
    std::printf("\n   It continues with default values.\n");
    use_default_settings();
  }
  bound_depth_settings();

  if (log_use) {
    if (!open_log()) {
      const int error = errno;
      print_message("\n   ERROR : %s can't open the log file %s\n", kProgramName, kLogFile);
      report_write_cause(kLogFile, error);
      routines.quit_program(1);
    }
  }

  forced_mode = false;
  uci_mode = false;
  routines.init_keys();
}

}  // namespace tavik
