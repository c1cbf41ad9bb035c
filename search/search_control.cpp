#include "search/search_control.h"

#include "base/config.h"
#include "base/game_clock.h"
#include "base/platform.h"
#include "base/routine_table.h"
#include "search/helper_control.h"
#include "search/helper_threads.h"
#include "search/report.h"
#include "search/root_lines.h"
#include "search/search_hooks.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// Nodes between two looks at the clock and the input: a few milliseconds of search, and
// far too rare for their cost to show.
constexpr std::int64_t kPollInterval = 4096;
// Microseconds between two progress lines; the first comes this long after the search began.
constexpr std::int64_t kProgressInterval = 1000000;
// The clock reading at which the next progress line is due.
constexpr auto& next_progress_clock = turn.next_progress_clock;

// Prints a progress line once one is due.
void report_progress_when_due() {
  const std::int64_t now = clock_now();
  if (now < next_progress_clock) return;
  report_progress();
  while (next_progress_clock <= now) next_progress_clock += kProgressInterval;
}

}  // namespace

void begin_turn_control() {
  pondering = search_limits.ponder;
  search_stopped = false;
  quit_requested = false;
  stop_received = false;
  pondered_us = 0;
}

void begin_search_control() {
  pondering = search_limits.ponder;
  search_stopped = false;
  apply_time_rules();
  const int lines = search_limits.multi_pv;
  search.lines_reported = lines;
  search.lines_wanted = lines < search.lines_for_choice ? search.lines_for_choice : lines;
  search.first_lines.count = 0;
  search.deepest_lines.count = 0;
  search_maximum_depth = maximum_depth;
  if (search_limits.depth > 0 && search_limits.depth < search_maximum_depth)
    search_maximum_depth = search_limits.depth;
  // A mate within N moves is found by iteration 2N - 1 at the latest.
  if (search_limits.mate > 0 && !search_limits.infinite && search_limits.depth == 0) {
    const std::int64_t mate_depth = 2LL * search_limits.mate - 1;
    if (mate_depth < search_maximum_depth) search_maximum_depth = static_cast<int>(mate_depth);
  }
  next_poll_nodes = kPollInterval;
  next_progress_clock = clock_now() + kProgressInterval;
  if (search_limits.nodes > 0 && search_limits.nodes < next_poll_nodes)
    next_poll_nodes = search_limits.nodes;
}

bool poll_search() {
  if (search.helper) return poll_helper_search();
  if (search_stopped) return true;
  next_poll_nodes = search.nodes + kPollInterval;
  if (search_limits.nodes > 0) {
    tell_engine_nodes();
    // Every thread's nodes count; the engine's thread looks again after its share of the
    // nodes left.
    const std::int64_t searched = searched_nodes();
    if (searched >= search_limits.nodes) search_stopped = true;
    const std::int64_t next = search.nodes + (search_limits.nodes - searched) / searching_threads();
    if (next < next_poll_nodes) next_poll_nodes = next;
  }
  if (hard_bound_reached()) search_stopped = true;
  if (!search_stopped) report_progress_when_due();
  // SIGTERM and SIGHUP end the run as "quit" does.
  if (stop_requested()) quit_requested = search_stopped = stop_received = true;
  // The front end takes the lines that came in meanwhile; the end of the input, every line
  // before it taken, ends the run as "quit" does.
  if (!search_stopped && search.hooks.take_input(false))
    quit_requested = search_stopped = stop_received = true;
  // Once stopped, every node that follows looks again and returns at once.
  if (search_stopped) next_poll_nodes = 0;
  return search_stopped;
}

bool mate_limit_reached(int score) {
  return search_limits.mate > 0 && score >= kMateScore - 2LL * search_limits.mate;
}

void wait_before_answer() {
  while (answer_held()) {
    // The end of the input ends the run as "quit" does, once the move is out.
    if (search.hooks.take_input(true)) {
      quit_requested = true;
      return;
    }
  }
}

void end_search_control() {
  // Back to a search without limits, for whatever searches next (the bench, a direct call).
  const bool quit = quit_requested;
  reset_search_control();
  next_poll_nodes = 0;
  if (quit) routines.quit_program(0);
}

void stop_search() { search_stopped = stop_received = true; }

void hit_ponder() {
  if (!pondering) return;
  pondering = false;
  apply_time_rules_after_ponder_hit();
}

void quit_after_move() { quit_requested = search_stopped = stop_received = true; }

void stop_search_until_told() {
  if (search_limits.infinite || pondering) search_stopped = stop_received = true;
}

}  // namespace tavik
