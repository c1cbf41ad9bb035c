#include "search/report.h"

#include "base/config.h"
#include "base/routine_table.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// The longest part of the principal variation a report shows.
constexpr int kReportedMoves = 7;

}  // namespace

// Prints one line about the search in progress (a UCI "info" line or a console row).
void report_search(int score) {
  const double seconds = static_cast<double>(clock_now() - start_clock) / 1000000.0;
  const long long node_count = static_cast<long long>(nodes);
  const long long per_second =
      seconds > 0.0 ? static_cast<long long>(static_cast<double>(nodes) / seconds) : 0;

  if (uci_mode) {
    // A mate is told in moves: positive when the engine mates, negative when it is mated.
    const bool mate = score >= kMateScore - kMaxSearchPly || score <= kMaxSearchPly - kMateScore;
    const int moves_to_mate =
        score > 0 ? (kMateScore - score + 1) / 2 : -((kMateScore + score) / 2);
    routines.print_out(true, "info depth %d score %s %d time %lld nodes %lld nps %lld pv ", depth,
                       mate ? "mate" : "cp", mate ? moves_to_mate : score,
                       static_cast<long long>(seconds * 1000.0), node_count, per_second);
  } else {
    routines.print_out(true, "   %2d %5.2f %3lld %8lld %8lld : ", depth, score / 100.0,
                       static_cast<long long>(seconds), node_count, static_cast<long long>(qnodes));
  }

  char text[8];
  for (int i = 1; i < pv_length[1] && i <= kReportedMoves; ++i) {
    routines.move_to_text(pv_table[1][i], text);
    routines.print_out(true, "%s ", text);
  }
  routines.print_out(true, "\n");
}

}  // namespace tavik
