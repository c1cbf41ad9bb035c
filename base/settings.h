#pragma once
// The settings of the engine in one object: the keys of the configuration file, the mode
// flags, the strength and the values of the UCI options. A copy of it is a snapshot, an
// assignment from kDefaultSettings a reset, and == compares two of them. The names of the
// members stay usable on their own, as references into the one instance.

#include "base/io.h"

namespace tavik {

constexpr const char* kStandardStartPosition =
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

// The weakest strength level, and full strength on the same scale (Stockfish 15.1's UCI_Elo
// at 10+0.1).
constexpr int kWeakestLevelElo = 600;
constexpr int kFullStrengthElo = 1800;
// Skill Level runs from 0 (the weakest level) to this (full strength).
constexpr int kFullSkillLevel = 20;
// The most lines a search reports; the MultiPV option runs from 1 to this.
constexpr int kLargestMultiPv = 64;
// The reserve for the interface's lag ("Move Overhead"), in milliseconds.
constexpr int kDefaultMoveOverhead = 30;
constexpr int kLargestMoveOverhead = 5000;

// Which search the engine's turn runs: the exact one, or the strong one (a transposition
// table and a selective search); the index of its name in kSearchNames.
constexpr int kClassicSearch = 0;
constexpr int kStrongSearch = 1;
inline constexpr const char* kSearchNames[] = {"classic", "strong"};
// The name of a search as the option, the key and the command give it, and the search of a
// name (false when the name is none).
const char* search_kind_name(int kind);
bool search_kind_of(const char* name, int& kind);

// The strong search's table: its size in megabytes ("Hash").
constexpr int kDefaultHashMegabytes = 16;
constexpr int kLargestHashMegabytes = 65536;
// The threads a search may use ("Threads").
constexpr int kLargestThreads = 256;

// The member initialisers are the values of a freshly started engine without a configuration
// file: the keys' defaults, console mode, full strength, the options' defaults.
struct Settings {
  // The keys of etc/config_file.txt, named after them.
  bool book_use = true;
  bool log_use = false;
  bool show_board = true;
  bool test_mode = false;
  bool search_on_depth_limit = false;
  int maximum_depth = 20;
  int maximum_quiet_depth = 30;
  int minimum_depth = 5;
  int maximum_search_time = 600000;
  int time_in_console_mode = 5000;
  char start_position[kLineSize] = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

  // The mode flags.
  bool forced_mode = false;  // the engine moves only on "go" or "play"
  bool uci_mode = false;     // set by "uci" for the rest of the run

  // The strength (base/strength_setting.h).
  bool limit_strength = false;          // UCI_LimitStrength: play at strength_elo
  int strength_elo = kFullStrengthElo;  // UCI_Elo, from kWeakestLevelElo to kFullStrengthElo
  int skill_level = kFullSkillLevel;    // Skill Level, from 0 to kFullSkillLevel

  // The UCI options of the search and of the front end.
  int move_overhead = kDefaultMoveOverhead;  // ms kept in reserve on the interface's clock
  int multi_pv = 1;                          // MultiPV: the lines each iteration reports
  bool ponder_enabled = false;       // Ponder: bestmove also names the reply the engine expects
  bool uci_analyse_mode = false;     // UCI_AnalyseMode: no move is taken from the book
  bool uci_chess960 = false;         // UCI_Chess960: positions set up by UCI are Chess960
  int search_kind = kClassicSearch;  // Search, the key search, --strong
  int hash_megabytes = kDefaultHashMegabytes;  // Hash
  int threads = 1;                             // Threads

  bool operator==(const Settings&) const = default;
};

constexpr Settings kDefaultSettings{};

// The engine's settings.
extern Settings settings;

// The settings by their own names.
inline constexpr auto& book_use = settings.book_use;
inline constexpr auto& log_use = settings.log_use;
inline constexpr auto& show_board = settings.show_board;
inline constexpr auto& test_mode = settings.test_mode;
inline constexpr auto& search_on_depth_limit = settings.search_on_depth_limit;
inline constexpr auto& maximum_depth = settings.maximum_depth;
inline constexpr auto& maximum_quiet_depth = settings.maximum_quiet_depth;
inline constexpr auto& minimum_depth = settings.minimum_depth;
inline constexpr auto& maximum_search_time = settings.maximum_search_time;
inline constexpr auto& time_in_console_mode = settings.time_in_console_mode;
inline constexpr auto& start_position = settings.start_position;
inline constexpr auto& forced_mode = settings.forced_mode;
inline constexpr auto& uci_mode = settings.uci_mode;
inline constexpr auto& limit_strength = settings.limit_strength;
inline constexpr auto& strength_elo = settings.strength_elo;
inline constexpr auto& skill_level = settings.skill_level;
inline constexpr auto& move_overhead = settings.move_overhead;
inline constexpr auto& multi_pv = settings.multi_pv;
inline constexpr auto& ponder_enabled = settings.ponder_enabled;
inline constexpr auto& uci_analyse_mode = settings.uci_analyse_mode;
inline constexpr auto& uci_chess960 = settings.uci_chess960;
inline constexpr auto& search_kind = settings.search_kind;
inline constexpr auto& hash_megabytes = settings.hash_megabytes;

}  // namespace tavik
