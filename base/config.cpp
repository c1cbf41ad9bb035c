#include "base/config.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "base/data_files.h"
#include "base/message.h"
#include "base/platform.h"
#include "base/program.h"
#include "base/random.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "base/strength_setting.h"
#include "base/types.h"

namespace tavik {

namespace {

struct FlagSetting {
  const char* key;
  bool* value;
  bool default_value;  // without the file, or when the file sets no value
};

struct NumberSetting {
  const char* key;
  int* value;
  int default_value;
};

// The keys in the order they are compared: the five flags, the five numbers, start_position.
constexpr FlagSetting kFlagSettings[] = {
    {"book_use", &book_use, true},
    {"log_use", &log_use, false},
    {"show_board", &show_board, true},
    {"test_mode", &test_mode, false},
    {"search_on_depth_limit", &search_on_depth_limit, false},
};

constexpr NumberSetting kNumberSettings[] = {
    {"maximum_depth", &maximum_depth, 20},
    {"maximum_quiet_depth", &maximum_quiet_depth, 30},
    {"minimum_depth", &minimum_depth, 5},
    {"maximum_search_time", &maximum_search_time, 600000},
    {"time_in_console_mode", &time_in_console_mode, 5000},
};

constexpr int kFlagCount = static_cast<int>(std::size(kFlagSettings));
constexpr int kNumberCount = static_cast<int>(std::size(kNumberSettings));
constexpr const char* kStartPositionKey = "start_position";
// A key that a file may leave out without a warning: it was added after the others, and its
// default (full strength) is what every older file meant.
constexpr const char* kStrengthLevelKey = "strength_level";

// Which keys a line of the file has given a value: the flags, the numbers, start_position.
struct SetKeys {
  bool flag[kFlagCount] = {};
  bool number[kNumberCount] = {};
  bool start_position = false;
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

// Applies one line of the configuration file; notes in set which key it gave a value.
void apply_config_line(char* line, SetKeys& set) {
  if (line[0] == '#') return;
  char* line_feed = std::strchr(line, '\n');
  if (line_feed != nullptr) *line_feed = '\0';

  char* key = std::strtok(line, " ");
  if (key == nullptr) return;

  for (int i = 0; i < kFlagCount; ++i) {
    const FlagSetting& setting = kFlagSettings[i];
    if (std::strcmp(key, setting.key) != 0) continue;
    const char* value = std::strtok(nullptr, " ");
    if (value == nullptr) value = "";
    if (std::strcmp(value, "yes") == 0 || std::strcmp(value, "no") == 0) {
      *setting.value = value[0] == 'y';
      set.flag[i] = true;
    } else {
      print_message("   ERROR : Unknown value for parameter %s (%s)\n", setting.key, value);
    }
    return;
  }
  for (int i = 0; i < kNumberCount; ++i) {
    const NumberSetting& setting = kNumberSettings[i];
    if (std::strcmp(key, setting.key) != 0) continue;
    const char* value = std::strtok(nullptr, " ");
    if (value != nullptr) {
      *setting.value = text_to_int(value);
      set.number[i] = true;
    }
    return;
  }
  if (std::strcmp(key, kStartPositionKey) == 0) {
    const char* value = std::strtok(nullptr, ";");
    if (value != nullptr) {
      std::strncpy(start_position, value, kLineSize - 1);
      start_position[kLineSize - 1] = '\0';
      set.start_position = true;
    }
    return;
  }
  if (std::strcmp(key, kStrengthLevelKey) == 0) apply_strength_level(std::strtok(nullptr, " "));
}

// Gives every key that no line set its default value, and names those keys in one warning.
void default_unset_keys(const SetKeys& set) {
  char names[512] = "";
  auto add_name = [&](const char* key) {
    if (names[0] != '\0') std::strncat(names, ", ", sizeof names - std::strlen(names) - 1);
    std::strncat(names, key, sizeof names - std::strlen(names) - 1);
  };
  for (int i = 0; i < kFlagCount; ++i) {
    if (set.flag[i]) continue;
    *kFlagSettings[i].value = kFlagSettings[i].default_value;
    add_name(kFlagSettings[i].key);
  }
  for (int i = 0; i < kNumberCount; ++i) {
    if (set.number[i]) continue;
    *kNumberSettings[i].value = kNumberSettings[i].default_value;
    add_name(kNumberSettings[i].key);
  }
  if (!set.start_position) {
    std::strcpy(start_position, kStandardStartPosition);
    add_name(kStartPositionKey);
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

void use_default_settings() {
  for (const FlagSetting& setting : kFlagSettings) *setting.value = setting.default_value;
  for (const NumberSetting& setting : kNumberSettings) *setting.value = setting.default_value;
  set_strength_level(0);
}

void bound_depth_settings() {
  bound_setting("maximum_depth", maximum_depth, 0, kDeepestIteration);
  bound_setting("minimum_depth", minimum_depth, 0, INT_MAX);
  // The deepest search line is 2 x maximum_depth + 1 + maximum_quiet_depth plies.
  bound_setting("maximum_quiet_depth", maximum_quiet_depth, 0,
                kMaxSearchPly - 2 - 2 * maximum_depth);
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
  SetKeys set;
  if (file != nullptr) {
    char line[kLineSize];
    while (std::fgets(line, kLineSize, file) != nullptr) apply_config_line(line, set);
    read_whole = !std::ferror(file);
    std::fclose(file);
  }
  if (!read_whole) {
    std::printf("\n   WARNING : %s can't open the config file %s\n", kProgramName, kConfigFile);
    std::printf("\n   It continues with default values.\n");
    use_default_settings();
    // Lines read before a failure count for nothing either.
    if (file != nullptr) std::strcpy(start_position, kStandardStartPosition);
  } else {
    default_unset_keys(set);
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
