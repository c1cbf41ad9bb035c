/*
 * Carries out console commands that take moves back, set up positions, limit the engine's thinking
 * and hand games to the PGN code. A handler cuts its argument out of the typed line, checks it,
 * and only then changes the shared game or search settings, so a refused argument leaves them as
 * they were. After taking back moves or setting up a position the board is shown again. The
 * settings made here stay in globals that outlive the command.
 */
#include "frontend/play_commands.h"

#include <cstring>
#include <ctime>

#include "base/config.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "base/strength_setting.h"
#include "frontend/board_display.h"
#include "frontend/pgn_export.h"
#include "frontend/pgn_import.h"
#include "frontend/uci.h"
#include "position/chess960.h"
#include "position/fen.h"
#include "position/game_replay.h"
#include "position/position.h"
#include "search/strong_search.h"

namespace tavik {

namespace {

// The longest thinking time "st" takes: a day.
constexpr int kLongestThinkingSeconds = 86400;

// The text after the command word, without the blanks around it (in a buffer of its own).
struct Argument {
  char text[kLineSize];
  bool empty() const { return text[0] == '\0'; }
};
Argument argument_of(const char* line) {
  Argument argument{};
  const char* begin = line;
  while (*begin != '\0' && *begin != ' ') ++begin;  // the command word
  while (*begin == ' ') ++begin;
  // Only spaces are trimmed, and those inside the argument stay, which a FEN needs: "setboard
  // 4k3/8 w  " gives "4k3/8 w".
  std::size_t length = std::strlen(begin);
  while (length > 0 && begin[length - 1] == ' ') --length;
  if (length >= sizeof argument.text) length = sizeof argument.text - 1;
  std::memcpy(argument.text, begin, length);
  argument.text[length] = '\0';
  return argument;
}

// The whole number the text holds, when it is one from low to high; false otherwise.
bool read_number(const char* text, int low, int high, int& value) {
  // On failure value is left untouched. A sign, a blank or a decimal point is refused, while
  // leading zeros pass: "007" gives 7.
  if (*text == '\0') return false;
  long long number = 0;
  for (const char* c = text; *c != '\0'; ++c) {
    if (*c < '0' || *c > '9') return false;
    number = number * 10 + (*c - '0');
    // Checking after each digit keeps a long string of digits from overflowing. With high 86400,
    // "864010" stops at 86401, before its last digit is read.
    if (number > high) return false;
  }
  // The lower bound has to wait for the last digit, since the beginning of a valid number may lie
  // below it.
  if (number < low) return false;
  value = static_cast<int>(number);
  return true;
}

// Takes back the last count half-moves, or says why it cannot.
void take_back(int count) {
  if (game.game_ply < count) {
    print_message(count == 1 ? "\n   ERROR : There is no move to take back.\n"
                             : "\n   ERROR : There are not two moves to take back.\n");
    return;
  }
  // Moves are not undone one by one: the game is replayed to a shorter length. With 7 half-moves
  // played and count 2, it is replayed up to half-move 5.
  if (!replay_game(game.game_ply - count, nullptr, nullptr)) {
    print_message("\n   ERROR : The game could not be replayed; it goes on from move %d.\n",
                  game.game_ply);
  } else {
    print_message(
        count == 1 ? "\n   %s took back one half-move.\n" : "\n   %s took back two half-moves.\n",
        kProgramName);
  }
  // The user moves next.
  game.computer_color = game.active_color ^ 1;
  show_board_on_streams();
}

// The deepest search "sd" allows: the configured limits of the per-ply tables.
int deepest_allowed_search() {
  // Solves 2 * depth + maximum_quiet_depth + 2 <= kMaxSearchPly for depth, rounding down. If the
  // table size were 128 and the quiet depth 26, the limit would be (128 - 2 - 26) / 2 = 50.
  const int by_tables = (kMaxSearchPly - 2 - maximum_quiet_depth) / 2;
  return by_tables < kDeepestIteration ? by_tables : kDeepestIteration;
}

}  // namespace

// One half-move changes the side to move, so a user about to move as White goes on as Black;
// taking back two keeps the colour.
void undo_command(const char*) { take_back(1); }

void remove_command(const char*) { take_back(2); }

void setboard_command(const char* line) {
  const Argument fen = argument_of(line);
  if (fen.empty()) {
    print_message(
        "\n   ERROR : setboard needs a position in FEN, as in setboard"
        " 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\n");
    return;
  }
  // A refused FEN is explained by set_up_position itself, so nothing is added here.
  if (set_up_position(fen.text)) show_board_on_streams();
}

void chess960_command(const char* line) {
  const Argument argument = argument_of(line);
  int number = 0;
  if (argument.empty()) {
    // Any of the 960, drawn from the clocks: the engine's own generator is left alone.
    number = static_cast<int>((static_cast<unsigned long long>(std::time(nullptr)) * 2654435761u +
                               static_cast<unsigned long long>(std::clock())) %
                              kChess960Positions);
  } else if (!read_number(argument.text, 0, kChess960Positions - 1, number)) {
    print_message(
        "\n   ERROR : chess960 needs a start position from 0 to %d, as in chess960 518, or none"
        " for one at random\n",
        kChess960Positions - 1);
    return;
  }
  // Comes after the number is checked, so a mistyped one does not end the current game.
  uci_newgame();
  char fen[kFenBufferSize];
  chess960_start_fen(number, fen);
  game.chess960 = true;
  routines.set_position(fen);
  print_message("\n   %s will play a new game of Chess960 from start position %d.\n", kProgramName,
                number);
  show_board_on_streams();
}

void st_command(const char* line) {
  int seconds = 0;
  // The temporary Argument lives until the whole condition is evaluated, so its text is valid
  // throughout read_number.
  if (!read_number(argument_of(line).text, 1, kLongestThinkingSeconds, seconds)) {
    print_message("\n   ERROR : st needs a whole number of seconds from 1 to %d, as in st 10\n",
                  kLongestThinkingSeconds);
    return;
  }
  // Kept in milliseconds; the longest time, 86400 seconds, gives 86400000, which fits a 32-bit
  // int.
  time_in_console_mode = seconds * 1000;
  search_on_depth_limit = false;
  print_message(seconds == 1 ? "\n   %s will think %d second per move.\n"
                             : "\n   %s will think %d seconds per move.\n",
                kProgramName, seconds);
}

void sd_command(const char* line) {
  const int deepest = deepest_allowed_search();
  int plies = 0;
  if (!read_number(argument_of(line).text, 1, deepest, plies)) {
    print_message("\n   ERROR : sd needs a whole number of plies from 1 to %d, as in sd 6\n",
                  deepest);
    return;
  }
  // Only the depth changes, so a time set with st stays in place.
  maximum_depth = plies;
  print_message(plies == 1 ? "\n   %s will search at most %d ply.\n"
                           : "\n   %s will search at most %d plies.\n",
                kProgramName, plies);
}

void level_command(const char* line) {
  const Argument argument = argument_of(line);
  int elo = 0;
  // An empty argument passes through all three tests without changing anything, and the current
  // level is then reported.
  if (std::strcmp(argument.text, "off") == 0) {
    set_strength_level(0);
  } else if (read_number(argument.text, kWeakestLevelElo, kFullStrengthElo, elo)) {
    set_strength_level(elo);
  } else if (!argument.empty()) {
    print_message("\n   ERROR : level needs off or an Elo from %d to %d, as in level 1200\n",
                  kWeakestLevelElo, kFullStrengthElo);
    return;
  }
  const char* verb = argument.empty() ? "plays" : "will play";
  if (elo_in_force() == 0) {
    print_message("\n   %s %s at full strength.\n", kProgramName, verb);
  } else {
    print_message("\n   %s %s at the level of %d Elo.\n", kProgramName, verb, elo_in_force());
  }
}

void search_command(const char* line) {
  const Argument argument = argument_of(line);
  // The empty test comes first, so a bare "search" reports the current kind without trying to read
  // a new one.
  if (!argument.empty() && !search_kind_of(argument.text, search_kind)) {
    print_message("\n   ERROR : search needs classic or strong, as in search strong\n");
    return;
  }
  print_message("\n   %s %s the %s search.\n", kProgramName,
                argument.empty() ? "plays with" : "will play with", search_kind_name(search_kind));
  if (search_kind == kStrongSearch && elo_in_force() != 0)
    print_message("\n   The strength level plays with the classic search.\n");
}

void pgnsave_command(const char* line) { save_game_pgn(argument_of(line).text); }

void pgnload_command(const char* line) { load_game_pgn(argument_of(line).text); }

}  // namespace tavik
