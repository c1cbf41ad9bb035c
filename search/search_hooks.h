#pragma once
// How the search speaks: through hooks that the front end installs. The search hands over its
// report lines, its progress, its time budget, its messages, its chosen move and the game's
// result as plain values, and asks the hooks whether a line has come in while it thinks; the
// front end alone knows the protocol, its words and the console's texts. Without a front end
// (the bench, tests of the search alone) the silent hooks print nothing and read nothing.

#include <cstdint>

#include "base/types.h"

namespace tavik {

// One report line: a line of the search with its score, and the figures at the time.
struct SearchLine {
  int depth;          // the iteration
  int rank;           // the line's place among several ("multipv"); 0 for the one line
  int score;          // from the engine's point of view (mates near kMateScore)
  const Move* moves;  // the line, first move first
  int length;         // moves in the line (0 or fewer: none)
  double seconds;     // since the engine's turn began
  std::int64_t nodes;
  std::int64_t qnodes;
  int hashfull;  // thousandths of the strong search's table in use; -1 without a table
  int seldepth;  // the plies below the root that the strong search's iteration reached; -1
                 // in the exact search
};

// How far the iteration under way has come.
struct SearchProgress {
  int depth;
  Move move;   // the root move being searched
  int number;  // its number among the root moves, 1 first
  std::int64_t nodes;
  double seconds;
};

// What limits the time budget of a move, as its notice tells.
enum class BudgetNote { kNone, kTimeIsLimited };

// The engine's move at the end of its turn.
struct TurnAnswer {
  const char* move;   // coordinate text; "0000" when there is no move
  const char* reply;  // the reply the engine expects (the Ponder option), or ""
  bool played;        // made on the game position (not only answered)
  bool from_book;     // taken from the book: the search's figures do not belong to it
  std::int64_t nodes;
  double seconds;  // since the engine's turn began
};

// A message of the engine's turn, as a code that the front end words; its value is told with
// each code.
enum class TurnMessage {
  kPhase,               // the game is in another phase than last announced: the phase
  kUnplayablePosition,  // the position is not playable, no move is played (value 0)
  kGameRecordFull,      // the game record is full, no move is played (value 0)
  kThreadsIgnored,      // the classic search searches on one thread: the Threads setting
};

struct SearchHooks {
  // A message of the engine's turn, with its value.
  void (*message)(TurnMessage message, int value);
  // The search for the move is about to start.
  void (*search_begins)();
  void (*report_line)(const SearchLine& line);
  void (*report_progress)(const SearchProgress& progress);
  // The budget of the move (milliseconds shown, the base time) when the interface's clock
  // sets it.
  void (*report_budget)(std::int64_t shown_ms, int base_time_ms, BudgetNote note);
  // The engine's answer: its move, or "0000".
  void (*answer)(const TurnAnswer& answer);
  // The game is over: result as in position.h.
  void (*announce_result)(int result);
  // True when the clocks of the game come from an interface (the budget follows them); false
  // at the console, where the settings give it.
  bool (*clock_from_interface)();
  // Takes the lines that have come in while the engine thinks, and with wait set waits for
  // one; true when the input has ended (every line before its end taken).
  bool (*take_input)(bool wait);

  bool operator==(const SearchHooks&) const = default;
};

// Hooks that print nothing, read nothing and keep the console's time rules. The hooks in
// force are a part of the search's state (search_hooks, search/search_state.h).
inline constexpr SearchHooks kSilentHooks = {
    [](TurnMessage, int) {},
    [] {},
    [](const SearchLine&) {},
    [](const SearchProgress&) {},
    [](std::int64_t, int, BudgetNote) {},
    [](const TurnAnswer&) {},
    [](int) {},
    [] { return false; },
    [](bool) { return false; },
};

}  // namespace tavik
