#pragma once
// The clock of a move, in one place: the budget, the gate before a new iteration, the stop
// inside the tree (with its one doubling on a falling score) and the hard bound, all of them
// read from the same inputs: the turn (its limits and the clocks of "go"), the reserve, and
// the wall time since the turn began. In milliseconds of wall time.

#include <cstdint>

#include "base/game_clock.h"
#include "base/settings.h"
#include "evaluation/evaluate.h"
#include "search/search_state.h"
#include "search/turn.h"

namespace tavik {

// Milliseconds kept in reserve on the interface's clock for its own lag ("Move Overhead"):
// move_overhead, base/settings.h.

// Milliseconds of wall time of the budget: since start_clock, less the time pondered.
std::int64_t elapsed_ms();
// Fixes time_for_move and iteration_time for the search about to start (and reports them
// when the interface's clock sets them).
void allocate_time();
// Sets whether the budget ends the search and the hard bound, for the search about to start
// under the limits of the turn (none of them while pondering).
void apply_time_rules();
// "ponderhit": the clock runs from now, under the limits of the turn; with no limit but the
// clock, from here on the search is that of a plain "go".
void apply_time_rules_after_ponder_hit();

// True while a new iteration may begin in time (the budget alone).
bool new_iteration_in_time();
// True when iteration d of the search may begin: the budget is not spent (or iteration d is
// one of those that always run) and the hard bound is not reached.
bool iteration_may_begin(int d);
// True when the hard bound is reached (never while pondering).
bool hard_bound_reached();

// The clock as the evaluation reads it during the search: the opponent's clock and increment
// from the turn's "go", and base_time.
EvaluationClock clock_for_evaluation();

// The time check inside the tree runs when the low 14 bits of nodes are zero.
constexpr std::int64_t kTimeCheckMask = 16384 - 1;
// The time check inside the tree, once due: true when the budget is spent and the search
// must stop. On a falling score, with time in hand, the budget is doubled once instead.
bool budget_spent_in_tree();
// True when the time check inside the tree stops the search at the node being entered.
inline bool tree_time_is_up() {
  return (search.nodes & kTimeCheckMask) == 0 && budget_spent_in_tree();
}

// The bound that no iteration may pass, in milliseconds since start_clock: a share of the
// engine's own clock, less the reserve, when the clock was given; the given move time, less
// the reserve, for "movetime"; kNoHardLimit otherwise. movestogo is that of "go" (0: none).
std::int64_t hard_time_limit(bool clock_given, int movetime, int movestogo);

}  // namespace tavik
