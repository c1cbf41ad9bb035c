#pragma once
// What ends a search besides its budget: the limits of "go", the hard time bound, and what
// the front end asks for while the engine thinks (stop, ponder hit, quit).

#include <cstdint>

#include "base/config.h"

namespace tavik {

// The most root moves "go searchmoves" can name: more than any position has legal moves.
constexpr int kLargestSearchMoves = 256;

// The limits of the next search, as "go" gives them; none at the console's "play".
struct SearchLimits {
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

  // True when a limit other than the clock was given: it then overrides minimum_depth.
  bool overrides_minimum_depth() const {
    return movetime >= 0 || depth > 0 || nodes > 0 || mate > 0 || infinite || ponder;
  }
};

// The Ponder option: bestmove also names the reply the engine expects ("ponder"), so that the
// interface can have it think on the opponent's time.
extern bool ponder_enabled;

// The limits of the next search; cleared when the engine's turn ends.
extern SearchLimits search_limits;

// True when the search may play the root move of this code: "go searchmoves" named it, or
// named none.
inline bool search_move_allowed(int code) {
  const SearchLimits& limits = search_limits;
  if (limits.search_move_count == 0) return true;
  for (int i = 0; i < limits.search_move_count; ++i)
    if (limits.search_moves[i] == code) return true;
  return false;
}

// Search-wide state of the search under way.
extern bool minimum_depth_overridden;  // a limit of "go" overrides minimum_depth
extern int search_maximum_depth;       // the deepest iteration
extern bool budget_applies;            // time_for_move ends the search (not while pondering...)
extern std::int64_t hard_limit_ms;     // no iteration passes this (ms since start_clock)
extern bool pondering;                 // searching on the opponent's time, before "ponderhit"
extern bool search_stopped;            // the search must end now (stop, quit, a limit)
extern bool quit_requested;            // "quit" came while thinking: end once the move is out
// The node count at which the search next looks at the clock, the node limit and the input.
extern std::int64_t next_poll_nodes;

// Starts the engine's turn under the limits of "go": nothing stopped yet, pondering when
// asked. Called before the book is asked, so that its move waits for "stop" as well.
void begin_turn_control();
// Iterations 1 .. this run whatever the budget says, and report lines start at it:
// minimum_depth, or 1 when a limit of "go" overrides it.
inline int search_minimum_depth() { return minimum_depth_overridden ? 1 : minimum_depth; }

// Sets the state above up for the search about to start, after allocate_time.
void begin_search_control();
// Looks at the hard bound, the node limit and the input that came in; called by alpha-beta
// once nodes reaches next_poll_nodes. True when the search must end.
bool poll_search();
// True when the score of an iteration ends the search: a mate found within "go mate".
bool mate_limit_reached(int score);
// Called once the move is known: after "go infinite", or while still pondering, waits for
// "stop" (or "ponderhit"), answering "isready" meanwhile.
void wait_before_answer();
// What the front end asks of the search while it thinks, for the lines that come in:
// the search ends now;
void stop_search();
// the move pondered on was played: the search goes on under the clock;
void hit_ponder();
// the run is to end once the move is out;
void quit_after_move();
// the interface has moved on: a search that only a stop ends ("go infinite", pondering) ends.
void stop_search_until_told();

// Ends the engine's turn: the limits are cleared, and a quit that came while it thought
// ends the process.
void end_search_control();
// Puts the state above back as at start: no limits, nothing stopped or asked for.
void reset_search_control();

}  // namespace tavik
