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

// A clock that adds time (an increment, or a refill after "movestogo") is planned over the
// moves to the refill, but never over more than this many...
constexpr std::int64_t kPlannedMovesToRefill = 40;
// ...and an increment over this many, the moves a game may still last: over fewer, the
// first moves after the opening took the time that the middle game lacked (at 3 minutes and
// 2 seconds a move, three times what the moves of the middle game were given).
constexpr std::int64_t kPlannedMovesOnIncrement = 50;
// The search stops inside the tree only at this many tenths of the planned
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
// Before a refill no move may take more than this many even shares of what is left (with the
// increments to come), shared out over the planned moves and one more, so that the last moves
// before the refill keep their time.
constexpr std::int64_t kRefillBoundShares = 2;
// A sudden-death clock is planned over the moves the game may still last: this many (those an
// increment is spread over) for its first kPliesBeforeShrinking plies, then one fewer for every
// kPliesPerMovePlanned plies (every two moves), but never fewer than kLeastMovesPlanned, about
// the moves that a game still lasts once it is past its 65th move. Planned over fewer at the
// start (35, one fewer every five moves, never fewer than 20), the opening took twice the time
// of the old rules and the endgame half of it, and the long games were lost; planned over 50
// for the whole game, a quarter of the clock was left unused.
constexpr std::int64_t kMostMovesPlanned = kPlannedMovesOnIncrement;
constexpr std::int64_t kPliesBeforeShrinking = 30;
constexpr std::int64_t kPliesPerMovePlanned = 4;
constexpr std::int64_t kLeastMovesPlanned = 25;

// A real number truncated toward zero, held inside the int range.
int truncate_to_int(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

// The engine's own clock and increment, as the turn's "go" gave them.
std::int64_t own_clock() {
  return game.computer_color == kWhite ? search_limits.wtime : search_limits.btime;
}
std::int64_t own_increment() {
  return game.computer_color == kWhite ? search_limits.winc : search_limits.binc;
}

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

// The moves a sudden-death clock is planned over, from the plies the game has had.
std::int64_t sudden_death_moves() {
  const std::int64_t past =
      game.game_ply > kPliesBeforeShrinking ? game.game_ply - kPliesBeforeShrinking : 0;
  const std::int64_t moves = kMostMovesPlanned - past / kPliesPerMovePlanned;
  return moves > kLeastMovesPlanned ? moves : kLeastMovesPlanned;
}

// The moves a clock is planned over: those to the refill (within a limit), those an
// increment is spread over, or those a sudden-death game may still last. An increment that
// the reserve takes whole (0.1 s with a Move Overhead of 100 ms) adds nothing to spend, so
// that clock is planned as sudden death: over a fixed 50 moves it ended the games with three
// quarters of it unused.
std::int64_t planned_moves(int movestogo) {
  if (movestogo > 0) return movestogo < kPlannedMovesToRefill ? movestogo : kPlannedMovesToRefill;
  return increment_gain() > 0 ? kPlannedMovesOnIncrement : sudden_death_moves();
}

// The planned share of a move: an even share, over the planned moves, of what is left after
// the reserve together with the increments still to come before the refill (each less the
// reserve its own move keeps); never more than half of what is left, so that the move after
// it always has time too, but the whole of it for the last move before a refill.
std::int64_t planned_share(int movestogo) {
  const std::int64_t left = clock_left();
  if (movestogo == 1) return left;
  const std::int64_t moves = planned_moves(movestogo);
  const std::int64_t gain = increment_gain();
  const std::int64_t share = (left + (moves - 1) * gain) / moves;
  return share < left / 2 ? share : left / 2;
}

// The hard bound of a clock: a few planned shares (fewer for a short share), within three
// quarters of what is left, and before a refill within two even shares of it.
std::int64_t planned_bound(int movestogo) {
  const std::int64_t left = clock_left();
  const std::int64_t share = planned_share(movestogo);
  const std::int64_t shares = share >= kAmpleShare
                                  ? kBoundInBudgets * share
                                  : share + (kBoundInBudgets - 1) * share * share / kAmpleShare;
  std::int64_t most = left * kBoundQuarters / 4;
  if (movestogo > 1) {
    const std::int64_t moves = planned_moves(movestogo);
    const std::int64_t even =
        kRefillBoundShares * (left + (moves - 1) * increment_gain()) / (moves + 1);
    if (even < most) most = even;
  }
  return shares < most ? shares : most;
}

// The most that a move may take before the search stops inside the tree: a few planned
// shares, within half of what is left (three quarters before a refill) and within the hard
// bound.
std::int64_t planned_budget(int movestogo) {
  const std::int64_t left = clock_left();
  std::int64_t budget = planned_share(movestogo) * kLongestShareTenths / 10;
  const std::int64_t most = movestogo == 1 ? left * kBoundQuarters / 4 : left / 2;
  if (budget > most) budget = most;
  const std::int64_t bound = planned_bound(movestogo);
  return budget < bound ? budget : bound;
}

// The time after which no new iteration begins: a small part of the planned share, but never
// before the increment (less its reserve) is spent, which the clock gets back at once; within
// the budget.
std::int64_t planned_last_iteration(int movestogo) {
  const std::int64_t gain = increment_gain();
  std::int64_t limit = planned_share(movestogo) * kLastIterationShareTenths / 10;
  if (limit < gain) limit = gain;
  const std::int64_t budget = planned_budget(movestogo);
  return limit < budget ? limit : budget;
}

}  // namespace

// Whole milliseconds of wall time since the engine's turn began, or since "ponderhit".
std::int64_t elapsed_ms() { return (clock_now() - start_clock - pondered_us) / 1000; }

// True while a new iteration may begin: the budget is not spent, nor (on a clock) the part of
// it after which an iteration would seldom end.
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
  // A helper of the strong search stops when the engine's thread does.
  if (search.helper) return false;
  if (search.depth <= search_minimum_depth() || !budget_applies || elapsed_ms() <= time_for_move)
    return false;
  const std::int64_t own = own_clock();
  if (search.score_dropped && search.extension_allowed && own > 5LL * time_for_move) {
    search.extension_allowed = false;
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
  pondered_us = clock_now() - start_clock;
  apply_limits();
  const SearchLimits& limits = search_limits;
  if (limits.movetime < 0 && limits.depth == 0 && limits.nodes == 0 && limits.mate == 0 &&
      !limits.infinite) {
    budget_applies = true;
    minimum_depth_overridden = false;
  }
}

namespace {

// True when a clock sets the time of the move: the clocks or a move time were given, or no
// limit at all (the budget is then that of an empty clock). Not for "go infinite", nor when
// only other limits were given (depth, nodes, mate, ponder).
bool clock_applies() {
  const SearchLimits& limits = search_limits;
  if (limits.infinite) return false;
  return limits.clock || limits.movetime >= 0 || !limits.overrides_minimum_depth();
}

}  // namespace

EvaluationClock clock_for_evaluation() {
  const SearchLimits& limits = search_limits;
  const bool white = game.computer_color == kWhite;
  return {white ? limits.btime : limits.wtime, white ? limits.binc : limits.winc, base_time};
}

// Fixes the budget of the move about to be searched.
void allocate_time() {
  iteration_time = 0;
  if (!search.hooks.clock_from_interface()) {
    time_for_move = search_on_depth_limit ? maximum_search_time : time_in_console_mode;
    return;
  }

  const int movestogo = search_limits.movestogo;
  if (base_time == 0) base_time = truncate_to_int(own_clock() / 60.0);
  const std::int64_t budget = planned_budget(movestogo);
  time_for_move = static_cast<int>(budget);
  if (search_limits.movetime < 0)
    iteration_time = static_cast<int>(planned_last_iteration(movestogo));
  bool limited = search_limits.clock && budget >= clock_left() / 2;

  if (!test_mode && clock_applies()) {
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
    search.hooks.report_budget(shown, base_time,
                               limited ? BudgetNote::kTimeIsLimited : BudgetNote::kNone);
  }
}

// The hard bound: with a clock, a few planned shares (fewer for a short share), within three
// quarters of what is left and, before a refill, within two even shares of it; with a move
// time, that time less the reserve.
std::int64_t hard_time_limit(bool clock_given, int movetime, int movestogo) {
  std::int64_t limit = kNoHardLimit;
  if (clock_given) limit = planned_bound(movestogo);
  if (movetime >= 0) {
    // The reserve, but never more than half of the time given.
    const std::int64_t reserve = move_overhead < movetime / 2 ? move_overhead : movetime / 2;
    if (movetime - reserve < limit) limit = movetime - reserve;
  }
  return limit;
}

}  // namespace tavik
