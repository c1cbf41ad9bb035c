#include "frontend/uci_options.h"

#include <cctype>
#include <cstring>

#include "base/config.h"
#include "base/message.h"
#include "base/routine_table.h"
#include "search/helper_threads.h"
#include "search/strong_search.h"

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

// Sets a check option from the value "true" or "false" (in any case).
void set_check(const Option& option, const char* value) {
  const std::size_t length = std::strlen(value);
  if (same_word(value, length, "true")) {
    set_check_option(option, true);
  } else if (same_word(value, length, "false")) {
    set_check_option(option, false);
  } else {
    print_message("\n   ERROR : %s takes true or false, not %s.\n", option.name, value);
  }
}

// Sets a spin option from a whole number; one outside the range is brought to its nearer end.
void set_spin(const Option& option, const char* value) {
  const char* digit = value;
  if (*digit == '-' || *digit == '+') ++digit;
  if (!std::isdigit(static_cast<unsigned char>(*digit))) {
    print_message("\n   ERROR : %s takes a number of %s, not %s.\n", option.name, option.unit,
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
  set_number_option(option, kept);
}

// Sets a combo option to the choice named value (in any case); another value is reported
// with the list of the choices ("a, b or c").
void set_combo(const Option& option, const char* value) {
  const std::size_t length = std::strlen(value);
  for (std::size_t i = 0; i < option.choices.size(); ++i) {
    if (!same_word(value, length, option.choices[i])) continue;
    set_number_option(option, static_cast<int>(i));
    return;
  }
  char choices[kLineSize] = "";
  for (std::size_t i = 0; i < option.choices.size(); ++i) {
    const char* separator = i == 0 ? "" : i + 1 == option.choices.size() ? " or " : ", ";
    std::strncat(choices, separator, sizeof choices - std::strlen(choices) - 1);
    std::strncat(choices, option.choices[i], sizeof choices - std::strlen(choices) - 1);
  }
  print_message("\n   ERROR : %s takes %s, not %s.\n", option.name, choices, value);
}

// The word UCI gives an empty string.
constexpr const char* kEmptyText = "<empty>";

// Sets a string option to the value; the word <empty> (in any case) empties it.
void set_string(const Option& option, const char* value) {
  set_text_option(option, same_word(value, std::strlen(value), kEmptyText) ? "" : value);
}

// Prints the "option" line of one option.
void print_option(const Option& option) {
  switch (option.type) {
    case OptionType::kCheck:
      routines.print_out(true, "option name %s type check default %s\n", option.name,
                         settings.*option.check ? "true" : "false");
      break;
    case OptionType::kSpin:
      routines.print_out(true, "option name %s type spin default %d min %d max %d\n", option.name,
                         settings.*option.number, option.minimum, option.maximum);
      break;
    case OptionType::kCombo: {
      const int choice = settings.*option.number;
      const bool known = choice >= 0 && static_cast<std::size_t>(choice) < option.choices.size();
      routines.print_out(true, "option name %s type combo default %s", option.name,
                         known ? option.choices[static_cast<std::size_t>(choice)] : "");
      for (const char* value : option.choices) routines.print_out(true, " var %s", value);
      routines.print_out(true, "\n");
      break;
    }
    case OptionType::kButton:
      routines.print_out(true, "option name %s type button\n", option.name);
      break;
    case OptionType::kString: {
      const char* text = settings.*option.text;
      routines.print_out(true, "option name %s type string default %s\n", option.name,
                         text[0] != '\0' ? text : kEmptyText);
      break;
    }
  }
}

// What the options of the strong search do once set: Hash sizes its table (in the classic
// search it waits, and says so), Clear Hash empties it, Threads is taken by the next strong
// search (the classic search says that it ignores it).
void act_on_search_option(const Option& option) {
  const bool strong = search_kind == kStrongSearch;
  if (option.number == &Settings::hash_megabytes) {
    if (!strong) {
      print_message("\n   Hash acts in the strong search only.\n");
    } else if (helpers_searching()) {
      // Helpers search in the table: the next search gives it its new size.
    } else if (!size_strong_table()) {
      print_message("\n   WARNING : %d megabytes cannot be had for the hash table; it keeps %d.\n",
                    hash_megabytes, static_cast<int>(strong_search.table.megabytes()));
    }
  } else if (option.number == &Settings::threads) {
    threads_setting_changed();
    if (!strong) {
      print_message("\n   Threads acts in the strong search only.\n");
      said_threads_notice();
    } else if (settings.threads > 1 && !helper_threads_built()) {
      print_message("\n   The strong search uses one thread in this build.\n");
    }
  } else if (option.type == OptionType::kButton && std::strcmp(option.name, "Clear Hash") == 0) {
    clear_strong_search();
  }
}

// Sets one option from the value of a setoption line; the strong search's options then act
// when their value was taken (a value refused changes nothing).
void set_option(const Option& option, const char* value) {
  const Settings before = settings;
  switch (option.type) {
    case OptionType::kCheck: set_check(option, value); break;
    case OptionType::kSpin: set_spin(option, value); break;
    case OptionType::kCombo: set_combo(option, value); break;
    case OptionType::kButton: press_button_option(option); break;
    case OptionType::kString: set_string(option, value); break;
  }
  if (option.type == OptionType::kButton || !(settings == before)) act_on_search_option(option);
}

}  // namespace

void print_uci_options(std::span<const Option> options) {
  for (const Option& option : options)
    if (option.name != nullptr) print_option(option);
}

void uci_setoption(const char* line, std::span<const Option> options) {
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
  // The value, without the blanks around it, cut to the length of a line.
  char value[kLineSize] = "";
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
  for (const Option& option : options) {
    if (option.name == nullptr || !same_word(name, length, option.name)) continue;
    set_option(option, value);
    return;
  }
  print_message("\n   No such option: %.*s\n", static_cast<int>(length), name);
}

void uci_setoption(const char* line) { uci_setoption(line, engine_options()); }

}  // namespace tavik
