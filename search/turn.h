#pragma once
// The engine's turn: the limits that "go" gave it, and the budget and control state of the
// search that answers it, in one object. Only data and what reads it directly: the time
// rules are in time_management, the control of the search in search_control.

#include <cstdint>

#include "base/config.h"

namespace tavik {

// The most root moves "go searchmoves" can name: more than any position has legal moves.
constexpr int kLargestSearchMoves = 256;

// No bound: the search may take as long as its budget and minimum depth make it.
constexpr std::int64_t kNoHardLimit = INT64_MAX;

// The limits of the next search, as "go" gives them; none at the console's "play".
struct SearchLimits {
  // The clocks of white and black and their increments, in milliseconds; 0 when not given.
  int wtime = 0;
  int btime = 0;
  int winc = 0;
  int binc = 0;
  bool clock = false;      // the engine's clock was given (wtime, btime)
  int movestogo = 0;       // moves to the next refill of the clocks; 0: none given
  int movetime = -1;       // answer within this many milliseconds; -1: no such limit
  int depth = 0;           // no iteration deeper; 0: no such limit
  std::int64_t nodes = 0;  // stop near this many nodes; 0: no such limit
  int mate = 0;            // stop at a mate found within this many moves; 0: no such limit
  bool infinite = false;   // search until "stop", and answer only then
  bool ponder = false;     // search on the opponent's time until "ponderhit" or "stop"
  bool no_book = false;    // analysis: the move is always searched, never taken from the book
  // The position and the game record stay as they are: the move is only answered, and a
  // position drawn by rule is still answered with a legal move.
  bool keep_position = false;
  // The root moves to search ("searchmoves"), by code, each a legal move of the position;
  // none: every move.
  int search_moves[kLargestSearchMoves] = {};
  int search_move_count = 0;
  int multi_pv = 1;  // the lines each iteration reports: the MultiPV option in force

  // True when a limit other than the clock was given: it then overrides minimum_depth.
  bool overrides_minimum_depth() const {
    return movetime >= 0 || depth > 0 || nodes > 0 || mate > 0 || infinite || ponder;
  }

  bool operator==(const SearchLimits&) const = default;
};

// The turn under way: its limits, its budget and what the front end asked of it meanwhile.
struct Turn {
  SearchLimits limits;  // cleared when the turn ends

  // The budget. start_clock is clock_now at the start of the engine's turn, time_for_move the
  // budget of this move: the search stops once it is spent.
  std::int64_t start_clock = 0;
  int time_for_move = 0;
  // On a clock that adds time, the milliseconds after which no new iteration begins (0: the
  // budget itself).
  int iteration_time = 0;
  // The interface's reference budget of the game (the engine's clock / 60), fixed at its
  // first move and kept until "ucinewgame"; 0 = not yet set.
  int base_time = 0;
  std::int64_t hard_limit_ms = kNoHardLimit;  // no iteration passes this (ms of the budget)
  // The microseconds pondered before "ponderhit": the budget's time runs from the hit, the
  // reports' from start_clock.
  std::int64_t pondered_us = 0;
  bool budget_applies = true;  // time_for_move ends the search (not while pondering...)

  // The search under way.
  bool minimum_depth_overridden = false;  // a limit of "go" overrides minimum_depth
  int search_maximum_depth = 0;           // the deepest iteration
  bool pondering = false;                 // searching on the opponent's time, before "ponderhit"
  bool search_stopped = false;            // the search must end now (stop, quit, a limit)
  bool quit_requested = false;            // "quit" came while thinking: end once the move is out
  // "stop" or "quit" came, or the interface moved on: a search held for them ("go infinite",
  // pondering) answers now.
  bool stop_received = false;
  // The clock reading at which the next progress line is due.
  std::int64_t next_progress_clock = 0;
};

extern Turn turn;

// The parts of the turn by their own names.
inline constexpr auto& search_limits = turn.limits;
inline constexpr auto& start_clock = turn.start_clock;
inline constexpr auto& time_for_move = turn.time_for_move;
inline constexpr auto& iteration_time = turn.iteration_time;
inline constexpr auto& base_time = turn.base_time;
inline constexpr auto& hard_limit_ms = turn.hard_limit_ms;
inline constexpr auto& budget_applies = turn.budget_applies;
inline constexpr auto& minimum_depth_overridden = turn.minimum_depth_overridden;
inline constexpr auto& search_maximum_depth = turn.search_maximum_depth;
inline constexpr auto& pondering = turn.pondering;
inline constexpr auto& search_stopped = turn.search_stopped;
inline constexpr auto& quit_requested = turn.quit_requested;
inline constexpr auto& stop_received = turn.stop_received;
inline constexpr auto& pondered_us = turn.pondered_us;

// Iterations 1 .. this run whatever the budget says, and report lines start at it:
// minimum_depth, or 1 when a limit of "go" overrides it.
inline int search_minimum_depth() { return minimum_depth_overridden ? 1 : minimum_depth; }

// True when the search may play the root move of this code: "go searchmoves" named it, or
// named none.
inline bool search_move_allowed(int code) {
  const SearchLimits& limits = search_limits;
  if (limits.search_move_count == 0) return true;
  for (int i = 0; i < limits.search_move_count; ++i)
    if (limits.search_moves[i] == code) return true;
  return false;
}

// True while the answer waits for "stop" (or "ponderhit"), whatever ended the search: in "go
// infinite" and while pondering.
inline bool answer_held() { return (search_limits.infinite || pondering) && !stop_received; }

// Puts the turn back as at start: no limits, nothing stopped or asked for. The budget
// carried from move to move (time_for_move, base_time) stays.
void reset_search_control();

}  // namespace tavik
