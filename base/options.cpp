/*
 * Keeps the engine's options as one constant table and stores their values through it. Each row
 * with a value holds a pointer to a member of Settings, so one setter per kind of value serves all
 * rows of that kind, and a new option needs a row rather than a new setter. The setters write into
 * the shared settings and then go through one helper that runs the row's action. They do not look
 * at the row's type, so a caller must pick the setter that fits it; resetting to a default makes
 * that choice by type and uses the same setters.
 */
#include "base/options.h"

#include <cstring>
#include <iterator>

namespace tavik {

namespace {

using enum OptionType;

// Book, board and the search's depths and times are keys of the file; the interface sets the
// book, the strength and the search's options. OwnBook and book_use are one value.
constexpr Option kEngineOptions[] = {
    {.type = kCheck, .name = "OwnBook", .key = "book_use", .check = &Settings::book_use},
    {.type = kCheck, .name = nullptr, .key = "log_use", .check = &Settings::log_use},
    {.type = kCheck, .name = nullptr, .key = "show_board", .check = &Settings::show_board},
    {.type = kCheck, .name = nullptr, .key = "test_mode", .check = &Settings::test_mode},
    {.type = kCheck,
     .name = nullptr,
     .key = "search_on_depth_limit",
     .check = &Settings::search_on_depth_limit},
    {.type = kSpin, .name = nullptr, .key = "maximum_depth", .number = &Settings::maximum_depth},
    {.type = kSpin,
     .name = nullptr,
     .key = "maximum_quiet_depth",
     .number = &Settings::maximum_quiet_depth},
    {.type = kSpin, .name = nullptr, .key = "minimum_depth", .number = &Settings::minimum_depth},
    {.type = kSpin,
     .name = nullptr,
     .key = "maximum_search_time",
     .number = &Settings::maximum_search_time},
    {.type = kSpin,
     .name = nullptr,
     .key = "time_in_console_mode",
     .number = &Settings::time_in_console_mode},
    {.type = kString, .name = nullptr, .key = "start_position", .text = &Settings::start_position},
    {.type = kSpin,
     .name = "Move Overhead",
     .key = nullptr,
     .number = &Settings::move_overhead,
     .minimum = 0,
     .maximum = kLargestMoveOverhead,
     .unit = "milliseconds"},
    {.type = kSpin,
     .name = "MultiPV",
     .key = nullptr,
     .number = &Settings::multi_pv,
     .minimum = 1,
     .maximum = kLargestMultiPv,
     .unit = "lines"},
    {.type = kCheck, .name = "Ponder", .key = nullptr, .check = &Settings::ponder_enabled},
    {.type = kSpin,
     .name = "Skill Level",
     .key = nullptr,
     .number = &Settings::skill_level,
     .minimum = 0,
     .maximum = kFullSkillLevel,
     .unit = "steps"},
    {.type = kCheck,
     .name = "UCI_AnalyseMode",
     .key = nullptr,
     .check = &Settings::uci_analyse_mode},
    {.type = kCheck,
     .name = "UCI_LimitStrength",
     .key = nullptr,
     .check = &Settings::limit_strength},
    {.type = kSpin,
     .name = "UCI_Elo",
     .key = nullptr,
     .number = &Settings::strength_elo,
     .minimum = kWeakestLevelElo,
     .maximum = kFullStrengthElo,
     .unit = "Elo points"},
    {.type = kCheck, .name = "UCI_Chess960", .key = nullptr, .check = &Settings::uci_chess960},
    {.type = kCombo,
     .name = "Search",
     .key = "search",
     .number = &Settings::search_kind,
     .choices = kSearchNames,
     .optional_key = true},
    {.type = kSpin,
     .name = "Hash",
     .key = nullptr,
     .number = &Settings::hash_megabytes,
     .minimum = 1,
     .maximum = kLargestHashMegabytes,
     .unit = "megabytes"},
    {.type = kButton, .name = "Clear Hash", .key = nullptr},
    {.type = kSpin,
     .name = "Threads",
     .key = nullptr,
     .number = &Settings::threads,
     .minimum = 1,
     .maximum = kLargestThreads,
     .unit = "threads"},
};

// The table may grow to 64 rows; a 65th stops the build here.
static_assert(std::size(kEngineOptions) <= kMostOptions, "kMostOptions holds every option");

// Runs the option's action, when it has one.
void changed(const Option& option) {
  // The action gets no arguments, so it can learn the new value only from the settings; callers
  // therefore store first.
  if (option.on_change != nullptr) option.on_change();
}

}  // namespace

// The table lives for the whole run, so the span and pointers to its rows stay valid. Rows with a
// null name or key are included, and a reader has to pass over them.
std::span<const Option> engine_options() { return kEngineOptions; }

// The row must have a check member: going through a null member pointer is undefined.
void set_check_option(const Option& option, bool value) {
  settings.*option.check = value;
  changed(option);
}

// The value is stored as given, without a look at minimum, maximum or the number of choices, so a
// caller tests the range first. For a combo, 1 means the second entry of choices.
void set_number_option(const Option& option, int value) {
  settings.*option.number = value;
  changed(option);
}

// The value must not lie in the option's own stored text, because strncpy does not allow
// overlapping buffers.
void set_text_option(const Option& option, const char* value) {
  OptionText& text = settings.*option.text;
  // The unused end of the text is cleared, so that equal texts are equal settings.
  std::strncpy(text, value, kLineSize - 1);
  // strncpy adds no terminator when the value fills its whole count, so a longer text is cut to
  // kLineSize - 1 characters and ended here.
  text[kLineSize - 1] = '\0';
  changed(option);
}

void press_button_option(const Option& option) { changed(option); }

void set_default_option(const Option& option) {
  switch (option.type) {
    // The same member pointer reads the default and writes the setting: the Hash row copies
    // hash_megabytes from kDefaultSettings to settings.
    case kCheck: set_check_option(option, kDefaultSettings.*option.check); break;
    case kSpin:
    case kCombo: set_number_option(option, kDefaultSettings.*option.number); break;
    case kString: set_text_option(option, kDefaultSettings.*option.text); break;
    // A button has no value to restore, and a reset does not count as a press, so its action is
    // not run.
    case kButton: break;
  }
}

}  // namespace tavik
