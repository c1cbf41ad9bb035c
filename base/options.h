#pragma once
// The engine's options as one table of typed rows: each row names a value of the settings (or,
// for a button, none), how the UCI interface and the configuration file call it, and what
// runs when it is set. The UCI answer and "setoption" (frontend/uci_options.*) and the
// configuration reader (base/config.*) read the same rows.

#include <span>

#include "base/settings.h"

namespace tavik {

enum class OptionType { kCheck, kSpin, kCombo, kButton, kString };

// The text of a string option.
using OptionText = char[kLineSize];

struct Option {
  OptionType type;
  const char* name;  // the UCI option's name; null: a key of the configuration file only
  const char* key;   // the configuration file's key; null: a UCI option only
  // The value, by type (null for the other types and for a button).
  bool Settings::*check = nullptr;       // a check's value
  int Settings::*number = nullptr;       // a spin's value, or the index of a combo's choice
  OptionText Settings::*text = nullptr;  // a string's value
  int minimum = 0;                       // a spin's range
  int maximum = 0;
  const char* unit = nullptr;                 // what a spin counts, for its error message
  std::span<const char* const> choices = {};  // a combo's values
  // Runs each time the option is set, after the value is stored (a button: each time it is
  // pressed); null: nothing runs.
  void (*on_change)() = nullptr;
  // A key added after the others: a file may leave it out without a warning (it then keeps
  // its default, which is what every older file meant).
  bool optional_key = false;
};

// The most rows a table of options holds.
constexpr int kMostOptions = 64;

// The engine's options: the UCI options in the order of the "uci" answer, the keys of the
// configuration file in the order of the file's warning, one row where the two share a value.
std::span<const Option> engine_options();

// Sets an option's value in the settings, then runs its action.
void set_check_option(const Option& option, bool value);
void set_number_option(const Option& option, int value);  // a spin's number, a combo's index
void set_text_option(const Option& option, const char* value);
// Runs a button's action.
void press_button_option(const Option& option);
// Sets an option to its value in kDefaultSettings (running its action).
void set_default_option(const Option& option);

}  // namespace tavik
