#include "search/report.h"

#include "base/config.h"
#include "base/routine_table.h"
#include "search/root_lines.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// The longest part of the principal variation a report shows.
constexpr int kReportedMoves = 7;
static_assert(kRootLineMoves >= kReportedMoves, "a root line keeps every move it reports");

// One report line: a line of the search with its score, at the time given.
struct ReportLine {
  int rank;           // the line's place among several ("multipv"); 0 for the one line
  int score;          // from the engine's point of view
  const Move* moves;  // the line, first move first
  int length;         // moves in the line (0 or fewer: none)
};

// Seconds since the engine's turn began.
double seconds_since_start() {
  return static_cast<double>(clock_now() - start_clock) / 1000000.0;
}

// Prints one report line: a UCI "info" line or a console row.
void print_report(const ReportLine& line, double seconds) {
  const long long node_count = static_cast<long long>(nodes);
  const long long per_second =
      seconds > 0.0 ? static_cast<long long>(static_cast<double>(nodes) / seconds) : 0;
  const int score = line.score;

  if (uci_mode) {
    if (line.rank > 0) {
      routines.print_out(true, "info depth %d multipv %d ", depth, line.rank);
    } else {
      routines.print_out(true, "info depth %d ", depth);
    }
    // A mate is told in moves: positive when the engine mates, negative when it is mated.
    const bool mate = score >= kMateScore - kMaxSearchPly || score <= kMaxSearchPly - kMateScore;
    const int moves_to_mate =
        score > 0 ? (kMateScore - score + 1) / 2 : -((kMateScore + score) / 2);
    routines.print_out(true, "score %s %d time %lld nodes %lld nps %lld pv ", mate ? "mate" : "cp",
                       mate ? moves_to_mate : score, static_cast<long long>(seconds * 1000.0),
                       node_count, per_second);
  } else {
    routines.print_out(true, "   %2d %5.2f %3lld %8lld %8lld : ", depth, score / 100.0,
                       static_cast<long long>(seconds), node_count, static_cast<long long>(qnodes));
  }

  char text[8];
  for (int i = 0; i < line.length && i < kReportedMoves; ++i) {
    routines.move_to_text(line.moves[i], text);
    routines.print_out(true, "%s ", text);
  }
  routines.print_out(true, "\n");
}

}  // namespace

// Prints one line about the search in progress (a UCI "info" line or a console row).
void report_search(int score) {
  print_report({0, score, &pv_table[1][1], pv_length[1] - 1}, seconds_since_start());
}

void report_progress() {
  if (!uci_mode) return;
  const double seconds = seconds_since_start();
  const long long per_second =
      seconds > 0.0 ? static_cast<long long>(static_cast<double>(nodes) / seconds) : 0;
  char text[8];
  routines.move_to_text(move_history[root_game_ply], text);
  routines.print_out(true, "info depth %d currmove %s currmovenumber %d nodes %lld nps %lld time %lld\n",
                     depth, text, root_moves_searched + 1, static_cast<long long>(nodes),
                     per_second, static_cast<long long>(seconds * 1000.0));
}

void report_root_lines() {
  const double seconds = seconds_since_start();
  const int count = root_line_count < lines_reported ? root_line_count : lines_reported;
  for (int i = 0; i < count; ++i) {
    const RootLine& line = root_lines[i];
    print_report({i + 1, line.score, line.moves, line.length}, seconds);
  }
}

}  // namespace tavik
