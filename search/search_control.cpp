#include "search/search_control.h"

#include <cstring>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/input.h"
#include "base/io.h"
#include "base/platform.h"
#include "base/routine_table.h"
#include "search/report.h"
#include "search/root_lines.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

SearchLimits search_limits;
bool ponder_enabled = false;
bool minimum_depth_overridden = false;
int search_maximum_depth = 0;
bool budget_applies = true;
std::int64_t hard_limit_ms = kNoHardLimit;
bool pondering = false;
bool search_stopped = false;
bool quit_requested = false;
std::int64_t next_poll_nodes = 0;

namespace {

// Nodes between two looks at the clock and the input: a few milliseconds of search, and
// far too rare for their cost to show.
constexpr std::int64_t kPollInterval = 4096;
// Microseconds between two progress lines; the first comes this long after the search began.
constexpr std::int64_t kProgressInterval = 1000000;
// The clock reading at which the next progress line is due.
std::int64_t next_progress_clock = 0;

// Prints a progress line once one is due.
void report_progress_when_due() {
  const std::int64_t now = clock_now();
  if (now < next_progress_clock) return;
  report_progress();
  while (next_progress_clock <= now) next_progress_clock += kProgressInterval;
}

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

// "ponderhit": the move pondered on was played, so the search goes on under the clock, which
// runs from now on. With no limit but the clock, it is from here the search of a plain "go".
void end_pondering() {
  pondering = false;
  start_clock = clock_now();
  apply_limits();
  const SearchLimits& limits = search_limits;
  if (limits.movetime < 0 && limits.depth == 0 && limits.nodes == 0 && limits.mate == 0 &&
      !limits.infinite) {
    budget_applies = true;
    minimum_depth_overridden = false;
  }
}

// True when the line is the whole word (the blanks around it already squeezed in UCI mode).
bool line_is(const char* line, const char* word) { return std::strcmp(line, word) == 0; }

bool line_starts_with(const char* line, const char* word) {
  const std::size_t length = std::strlen(word);
  return std::strncmp(line, word, length) == 0 && (line[length] == '\0' || line[length] == ' ');
}

// What becomes of a line that comes in while the engine thinks. "stop", "ponderhit",
// "isready" and "quit" are acted on at once, and so are "setoption" (the search under way
// keeps the settings it started with), "debug" and "register"; any other line waits, and the
// lines after it wait behind it, so that a script's commands keep their order. While the
// engine searches until told ("go infinite", pondering), such a line ends the search as
// "stop" would: the interface has moved on. Once the search is to end, every line waits.
LineUse look_at_line(char* line) {
  if (search_stopped) return LineUse::kHeld;
  if (uci_mode) squeeze_blanks(line);
  if (line_is(line, "stop")) {
    search_stopped = true;
  } else if (line_is(line, "ponderhit")) {
    if (pondering) end_pondering();
  } else if (line_is(line, "isready")) {
    routines.print_out(true, "readyok\n");
  } else if (line_is(line, "quit") || line_is(line, "q")) {
    quit_requested = true;
    search_stopped = true;
  } else if (line_starts_with(line, "setoption")) {
    routines.uci_setoption(line);
  } else if (!line_starts_with(line, "debug") && !line_starts_with(line, "register")) {
    if (search_limits.infinite || pondering) search_stopped = true;
    return LineUse::kHeld;
  }
  log_input_line(line);
  return LineUse::kTaken;
}

}  // namespace

void begin_turn_control() {
  pondering = search_limits.ponder;
  search_stopped = false;
  quit_requested = false;
}

void begin_search_control() {
  pondering = search_limits.ponder;
  search_stopped = false;
  apply_limits();
  if (pondering) {
    budget_applies = false;
    hard_limit_ms = kNoHardLimit;
  }
  lines_reported = multi_pv;
  lines_wanted = multi_pv < lines_for_choice ? lines_for_choice : multi_pv;
  first_lines.count = 0;
  deepest_lines.count = 0;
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
  if (search_stopped) return true;
  next_poll_nodes = nodes + kPollInterval;
  if (search_limits.nodes > 0) {
    if (nodes >= search_limits.nodes) search_stopped = true;
    if (search_limits.nodes < next_poll_nodes) next_poll_nodes = search_limits.nodes;
  }
  if (!pondering && hard_limit_ms != kNoHardLimit && elapsed_ms() >= hard_limit_ms)
    search_stopped = true;
  if (!search_stopped) report_progress_when_due();
  // SIGTERM and SIGHUP end the run as "quit" does.
  if (stop_requested()) quit_requested = search_stopped = true;
  // An interface's commands are taken while thinking. At the console lines wait for the move,
  // but for a search that only "stop" ends.
  if (!search_stopped && (uci_mode || search_limits.infinite || pondering)) {
    look_at_new_lines(look_at_line, false);
    // The end of the input, every line before it taken, ends the run as "quit" does.
    if (input_exhausted()) quit_requested = search_stopped = true;
  }
  // Once stopped, every node that follows looks again and returns at once.
  if (search_stopped) next_poll_nodes = 0;
  return search_stopped;
}

bool mate_limit_reached(int score) {
  return search_limits.mate > 0 && score >= kMateScore - 2LL * search_limits.mate;
}

void wait_before_answer() {
  while ((search_limits.infinite || pondering) && !search_stopped) {
    // The end of the input ends the run as "quit" does, once the move is out.
    if (!look_at_new_lines(look_at_line, true)) {
      quit_requested = true;
      return;
    }
  }
}

void end_search_control() {
  // Back to a search without limits, for whatever searches next (the bench, a direct call).
  const bool quit = quit_requested;
  reset_search_control();
  if (quit) quit_program(0);
}

void reset_search_control() {
  search_limits = SearchLimits{};
  pondering = false;
  search_stopped = false;
  quit_requested = false;
  minimum_depth_overridden = false;
  budget_applies = true;
  hard_limit_ms = kNoHardLimit;
  search_maximum_depth = 0;
  next_poll_nodes = 0;
  next_progress_clock = 0;
}

}  // namespace tavik
