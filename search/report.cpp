#include "search/report.h"

#include "base/game_clock.h"
#include "search/helper_threads.h"
#include "search/root_lines.h"
#include "search/search_hooks.h"
#include "search/search_state.h"
#include "search/strong_search.h"
#include "search/turn.h"

namespace tavik {

namespace {

// The longest part of the principal variation a report shows.
constexpr int kReportedMoves = 7;
static_assert(kRootLineMoves >= kReportedMoves, "a root line keeps every move it reports");

// Seconds since the engine's turn began.
double seconds_since_start() { return static_cast<double>(clock_now() - start_clock) / 1000000.0; }

// Hands one report line to the front end: a line of the search with its score, its place
// among several (0 for the one line), at the time given.
void hand_over(int rank, int score, const Move* moves, int length, double seconds) {
  const int shown = length < kReportedMoves ? length : kReportedMoves;
  const bool strong = strong_search_chosen();
  const int hashfull = strong ? strong_search.table.hashfull() : -1;
  const int seldepth = strong ? search.deepest_ply - 1 : -1;
  search.hooks.report_line({search.depth, rank, score, moves, shown, seconds, searched_nodes(),
                            search.qnodes, hashfull, seldepth});
}

}  // namespace

// Reports one line about the search in progress (a UCI "info" line or a console row).
void report_search(int score) {
  hand_over(0, score, &search.principal_variations.rows[1][1], search.pv_length[1] - 1,
            seconds_since_start());
}

void report_progress() {
  search.hooks.report_progress({search.depth, game.move_history[search.root_game_ply],
                                search.root_moves_searched + 1, searched_nodes(),
                                seconds_since_start()});
}

void report_root_lines() {
  const double seconds = seconds_since_start();
  const int count = search.root_line_count < search.lines_reported ? search.root_line_count
                                                                   : search.lines_reported;
  for (int i = 0; i < count; ++i) {
    const RootLine& line = search.root_lines[i];
    hand_over(i + 1, line.score, line.moves, line.length, seconds);
  }
}

}  // namespace tavik
