#pragma once
// The settings of etc/config_file.txt and the mode flags.

#include "base/io.h"
#include "base/types.h"

namespace tavik {

constexpr const char* kStandardStartPosition =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// Keyed settings, named after their configuration keys.
extern bool book_use;
extern bool log_use;
extern bool show_board;
extern bool test_mode;
extern bool search_on_depth_limit;
extern int maximum_depth;
extern int maximum_quiet_depth;
extern int minimum_depth;
extern int maximum_search_time;
extern int time_in_console_mode;
extern char start_position[kLineSize];

// Mode flags.
extern bool forced_mode;  // the engine moves only on "go" or "play"
extern bool uci_mode;     // set by "uci" for the rest of the run

// The all-zero move, the search's "no move".
extern Move empty_move;

// A copy of every setting, the mode flags and the strength, to put back as they were.
struct SettingsSnapshot {
  bool flags[5];   // the keyed flags, in the order of the configuration keys
  int numbers[5];  // the keyed numbers, likewise
  char start_position[kLineSize];
  bool forced_mode;
  bool uci_mode;
  bool limit_strength;
  int strength_elo;
  int skill_level;
};
// Copies the settings, the mode flags and the strength into snapshot.
void save_settings(SettingsSnapshot& snapshot);
// Puts them back as save_settings found them.
void restore_settings(const SettingsSnapshot& snapshot);

// Prepares the streams and the random generator, reads the settings, opens the log when
// asked, sets the mode flags and draws the Zobrist keys.
void read_config();

}  // namespace tavik

namespace tavik {

// The settings used when the configuration file cannot be opened.
void use_default_settings();
// The deepest iteration whose history shift stays inside an int.
constexpr int kDeepestIteration = 31;
// Brings the depth settings into the range the per-ply tables allow, with a warning line
// for each one changed.
void bound_depth_settings();
// Converts text as atoi does (leading blanks, sign, digits), saturating at the int range.
int text_to_int(const char* text);

}  // namespace tavik
