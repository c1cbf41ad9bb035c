#include "search/time_management.h"

#include <climits>

#include "base/config.h"
#include "base/game_clock.h"
#include "position/position.h"
#include "search/search_hooks.h"
#include "search/search_state.h"
#include "search/turn.h"

namespace tavik {

namespace {

// From this clock on (in milliseconds) the budget rules set no limit of their own.
constexpr std::int64_t kAmpleClock = 60000;
// Below it, the share of the clock one move may take at most.
constexpr std::int64_t kLowClockShare = 40;
// A clock that adds time (an increment, or a refill after "movestogo") is planned over the
// moves to the refill, but never over more than this many...
constexpr std::int64_t kPlannedMovesToRefill = 40;
// ...and an increment over this many, the moves a game may still last: over fewer, the
// first moves after the opening took the time that the middle game lacked (at 3 minutes and
// 2 seconds a move, three times what the moves of the middle game were given).
constexpr std::int64_t kPlannedMovesOnIncrement = 50;
// On such a clock the search stops inside the tree only at this many tenths of the planned
// share, so that an iteration begun in time mostly ends; but no new iteration begins after
// this many tenths of it, since it would seldom end: the time a search leaves unused stays
// on the clock for the moves after it, where a search cut short would waste it.
constexpr std::int64_t kLongestShareTenths = 25;
constexpr std::int64_t kLastIterationShareTenths = 4;
// The hard bound is this many shares, room for the one doubling on a falling score...
constexpr std::int64_t kBoundInBudgets = 4;
// ...once a share is this long (in milliseconds); below it, where the first iterations (which
// always run, whatever the budget) may take longer than the share itself, the bound comes
// down toward the share, so that a low clock is not spent on the first moves.
constexpr std::int64_t kAmpleShare = 1000;
// ...but never more than this share of what is left after the reserve (in quarters).
constexpr std::int64_t kBoundQuarters = 3;

// A real number truncated toward zero, held inside the int range.
int truncate_to_int(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

std::int64_t own_clock() { return computer_color == kWhite ? wtime : btime; }
std::int64_t own_increment() { return computer_color == kWhite ? winc : binc; }

// True when the engine's clock gains time during the game: an increment for its side, or a
// refill once "movestogo" moves are played. Otherwise the clock is sudden death.
bool clock_adds_time(int movestogo) { return own_increment() > 0 || movestogo > 0; }

// What is left of the engine's clock after the reserve, never below zero.
std::int64_t clock_left() {
  const std::int64_t left = own_clock() - move_overhead;
  return left > 0 ? left : 0;
}

// The engine's increment less the reserve that its own move keeps, never below zero.
std::int64_t increment_gain() {
  const std::int64_t increment = own_increment();
  return increment > move_overhead ? increment - move_overhead : 0;
}

// The planned share of a move on a clock that adds time: an even share, over the planned
// moves, of what is left after the reserve together with the increments still to come before
// the refill (each less the reserve its own move keeps); never more than half of what is
// left, so that the move after it always has time too, but the whole of it for the last move
// before a refill.
std::int64_t planned_share(int movestogo) {
  const std::int64_t left = clock_left();
  if (movestogo == 1) return left;
  const std::int64_t moves =
      movestogo <= 0 ? kPlannedMovesOnIncrement
                     : (movestogo < kPlannedMovesToRefill ? movestogo : kPlannedMovesToRefill);
  const std::int64_t gain = increment_gain();
  const std::int64_t share = (left + (moves - 1) * gain) / moves;
  return share < left / 2 ? share : left / 2;
}

// The hard bound on a clock that adds time: a few planned shares (fewer for a short share),
// within three quarters of what is left.
std::int64_t added_time_bound(int movestogo) {
  const std::int64_t share = planned_share(movestogo);
  const std::int64_t shares = share >= kAmpleShare
                                  ? kBoundInBudgets * share
                                  : share + (kBoundInBudgets - 1) * share * share / kAmpleShare;
  const std::int64_t most = clock_left() * kBoundQuarters / 4;
  return shares < most ? shares : most;
}

// The most that a move may take on a clock that adds time before the search stops inside the
// tree: a few planned shares, within half of what is left (three quarters before a refill)
// and within the hard bound.
std::int64_t added_time_budget(int movestogo) {
  const std::int64_t left = clock_left();
  std::int64_t budget = planned_share(movestogo) * kLongestShareTenths / 10;
  const std::int64_t most = movestogo == 1 ? left * kBoundQuarters / 4 : left / 2;
  if (budget > most) budget = most;
  const std::int64_t bound = added_time_bound(movestogo);
  return budget < bound ? budget : bound;
}

// The time after which no new iteration begins on a clock that adds time: a small part of
// the planned share, but never before the increment (less its reserve) is spent, which the
// clock gets back at once; within the budget.
std::int64_t added_time_last_iteration(int movestogo) {
  const std::int64_t gain = increment_gain();
  std::int64_t limit = planned_share(movestogo) * kLastIterationShareTenths / 10;
  if (limit < gain) limit = gain;
  const std::int64_t budget = added_time_budget(movestogo);
  return limit < budget ? limit : budget;
}

// Today's rules for a sudden-death clock: the budget carried over from the last move, scaled
// by how the engine stands on the clock against its opponent, capped below a minute. Sets
// the notes that the time line reports.
void scale_sudden_death_budget(bool& limited, bool& minimum) {
  const int own = static_cast<int>(own_clock());
  const int opp = computer_color == kWhite ? btime : wtime;
  if (own > opp) {
    if (static_cast<std::int64_t>(own) - opp > base_time) {
      const int scaled = truncate_to_int(time_for_move * 1.1);
      if (static_cast<std::int64_t>(scaled) > 2LL * base_time) {
        time_for_move = 2 * base_time;
        limited = true;
      } else {
        time_for_move = scaled;
      }
    }
  } else {
    const int scaled = truncate_to_int(time_for_move * 0.8);
    if (scaled < base_time / 2.5) {
      time_for_move = truncate_to_int(base_time / 2.5);
      minimum = true;
    } else {
      time_for_move = scaled;
    }
  }
  if (own < kAmpleClock && own / 10.0 < time_for_move) {
    time_for_move = truncate_to_int(own / 10.0);
    limited = true;
  }
}

}  // namespace

// Whole milliseconds of wall time since the engine's turn began.
std::int64_t elapsed_ms() { return (clock_now() - start_clock) / 1000; }

// True while a new iteration may begin: the budget is not spent, nor (on a clock that adds
// time) the part of it after which an iteration would seldom end.
bool new_iteration_in_time() {
  const std::int64_t elapsed = elapsed_ms();
  if (iteration_time > 0 && iteration_time < time_for_move && elapsed > iteration_time)
    return false;
  return elapsed <= time_for_move;
}

// True when iteration d may begin: the iterations up to the minimum depth always run, those
// after it only while the budget allows a new one; none passes the hard bound.
bool iteration_may_begin(int d) {
  if (d > search_minimum_depth() && budget_applies && !new_iteration_in_time()) return false;
  return !hard_bound_reached();
}

bool hard_bound_reached() {
  return !pondering && hard_limit_ms != kNoHardLimit && elapsed_ms() >= hard_limit_ms;
}

// The time check inside the tree, in iterations deeper than the minimum depth: once the budget
// is spent, a score that fell in this iteration gets the budget doubled once, while the
// engine's clock holds more than five budgets; otherwise the search stops.
bool budget_spent_in_tree() {
  if (depth <= search_minimum_depth() || !budget_applies || elapsed_ms() <= time_for_move)
    return false;
  const int own = computer_color == kWhite ? wtime : btime;
  if (score_dropped && extension_allowed && own > 5LL * time_for_move) {
    extension_allowed = false;
    time_for_move *= 2;
    return false;
  }
  return true;
}

namespace {

// The budget and the minimum depth of a search on the clock, as without any other limit.
void apply_clock_rules() {
  budget_applies = true;
  minimum_depth_overridden = false;
  hard_limit_ms =
      hard_time_limit(search_limits.clock, search_limits.movetime, search_limits.movestogo);
}

// The limits a search runs under once it is no longer pondering.
void apply_limits() {
  const SearchLimits& limits = search_limits;
  apply_clock_rules();
  if (limits.overrides_minimum_depth()) {
    minimum_depth_overridden = true;
    // The clock applies when it was given; a move time sets the budget itself.
    budget_applies = limits.clock || limits.movetime >= 0;
    if (limits.movetime >= 0) time_for_move = static_cast<int>(hard_limit_ms);
  }
  if (limits.infinite) {
    budget_applies = false;
    hard_limit_ms = kNoHardLimit;
  }
}

}  // namespace

void apply_time_rules() {
  apply_limits();
  if (pondering) {
    budget_applies = false;
    hard_limit_ms = kNoHardLimit;
  }
}

void apply_time_rules_after_ponder_hit() {
  start_clock = clock_now();
  apply_limits();
  const SearchLimits& limits = search_limits;
  if (limits.movetime < 0 && limits.depth == 0 && limits.nodes == 0 && limits.mate == 0 &&
      !limits.infinite) {
    budget_applies = true;
    minimum_depth_overridden = false;
  }
}

// Fixes the budget of the move about to be searched.
void allocate_time() {
  iteration_time = 0;
  if (!search_hooks.clock_from_interface()) {
    time_for_move = search_on_depth_limit ? maximum_search_time : time_in_console_mode;
    return;
  }

  const int movestogo = search_limits.movestogo;
  bool limited = false;
  bool minimum = false;

  if (base_time == 0) {
    base_time = truncate_to_int(own_clock() / 60.0);
    time_for_move = base_time;
  }
  if (clock_adds_time(movestogo)) {
    const std::int64_t budget = added_time_budget(movestogo);
    time_for_move = static_cast<int>(budget);
    if (search_limits.movetime < 0)
      iteration_time = static_cast<int>(added_time_last_iteration(movestogo));
    limited = budget >= clock_left() / 2;
  } else {
    scale_sudden_death_budget(limited, minimum);
  }

  if (!test_mode) {
    // The line tells the time the move may really take: the hard bound when it is the lower,
    // and a move time, which becomes the budget itself.
    std::int64_t shown = time_for_move;
    const std::int64_t bound =
        hard_time_limit(search_limits.clock, search_limits.movetime, movestogo);
    if (search_limits.movetime >= 0) {
      shown = bound;
    } else if (bound < shown) {
      shown = bound;
      limited = true;
    }
    search_hooks.report_budget(shown, base_time,
                               limited   ? BudgetNote::kTimeIsLimited
                               : minimum ? BudgetNote::kMinimumTime
                                         : BudgetNote::kNone);
  }
}

// The hard bound. On a sudden-death clock: while the clock is ample (a minute or more, where
// the budget rules set no limit of their own) it is half of what is left after the reserve,
// far beyond any budget, so that it never cuts a search short there; on a lower clock it is a
// fortieth of what is left after the reserve, so that every move leaves nearly all of the
// clock to the moves after it, however long the game and however slow the first iterations.
// On a clock that adds time it is a few planned shares (fewer for a share below a second),
// within three quarters of what is left.
std::int64_t hard_time_limit(bool clock_given, int movetime, int movestogo) {
  std::int64_t limit = kNoHardLimit;
  if (clock_given) {
    const std::int64_t own = own_clock();
    const std::int64_t left = own - move_overhead;
    if (left <= 0) {
      limit = 0;
    } else if (clock_adds_time(movestogo)) {
      limit = added_time_bound(movestogo);
    } else {
      limit = own >= kAmpleClock ? left / 2 : left / kLowClockShare;
    }
  }
  if (movetime >= 0) {
    // The reserve, but never more than half of the time given.
    const std::int64_t reserve = move_overhead < movetime / 2 ? move_overhead : movetime / 2;
    if (movetime - reserve < limit) limit = movetime - reserve;
  }
  return limit;
}

}  // namespace tavik
