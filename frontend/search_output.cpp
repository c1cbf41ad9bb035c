#include "frontend/search_output.h"

#include <cstdint>
#include <cstdio>

#include "base/config.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "frontend/phase_names.h"
#include "frontend/thinking_input.h"
#include "position/fen.h"
#include "position/position.h"
#include "search/search_hooks.h"
#include "search/search_state.h"

namespace tavik {

namespace {

// Nodes per second, 0 while no time is measured.
long long per_second(std::int64_t nodes, double seconds) {
  return seconds > 0.0 ? static_cast<long long>(static_cast<double>(nodes) / seconds) : 0;
}

// A message of the engine's turn, worded here and printed through the one printer of
// messages (which gives it its UCI form).
void print_turn_message(TurnMessage message, int value) {
  switch (message) {
    case TurnMessage::kPhase: {
      const char* name = value >= 0 && value <= 2 ? kPhaseNames[value] : "?";
      print_message("\n   %s is in the %s.\n", kProgramName, name);
      return;
    }
    case TurnMessage::kUnplayablePosition: report_unplayable_position(); return;
    case TurnMessage::kThreadsIgnored:
      print_message("\n   Threads acts in the strong search only.\n");
      return;
    case TurnMessage::kGameRecordFull:
      print_message("\n   ERROR : %s can't play on: the game record is full\n", kProgramName);
      return;
  }
}

// At the console a line feed comes before the search's rows.
void begin_search_rows() {
  if (!uci_mode) routines.print_out(true, "\n");
}

// A report line: a UCI "info" line, or a console row of fixed-width fields.
void print_report_line(const SearchLine& line) {
  const long long node_count = static_cast<long long>(line.nodes);
  const int score = line.score;
  if (uci_mode) {
    routines.print_out(true, "info depth %d ", line.depth);
    if (line.seldepth >= 0) routines.print_out(true, "seldepth %d ", line.seldepth);
    if (line.rank > 0) routines.print_out(true, "multipv %d ", line.rank);
    // A mate is told in moves: positive when the engine mates, negative when it is mated.
    const bool mate = score >= kMateScore - kMaxSearchPly || score <= kMaxSearchPly - kMateScore;
    const int moves_to_mate =
        score > 0 ? (kMateScore - score + 1) / 2 : -((kMateScore + score) / 2);
    routines.print_out(true, "score %s %d time %lld nodes %lld nps %lld ", mate ? "mate" : "cp",
                       mate ? moves_to_mate : score, static_cast<long long>(line.seconds * 1000.0),
                       node_count, per_second(line.nodes, line.seconds));
    if (line.hashfull >= 0) routines.print_out(true, "hashfull %d ", line.hashfull);
    routines.print_out(true, "pv ");
  } else {
    routines.print_out(true, "   %2d %5.2f %3lld %8lld %8lld : ", line.depth, score / 100.0,
                       static_cast<long long>(line.seconds), node_count,
                       static_cast<long long>(line.qnodes));
  }
  char text[8];
  for (int i = 0; i < line.length; ++i) {
    routines.move_to_text(line.moves[i], text);
    routines.print_out(true, "%s ", text);
  }
  routines.print_out(true, "\n");
}

// In UCI mode, how far the iteration has come; the console shows no progress lines.
void print_progress(const SearchProgress& progress) {
  if (!uci_mode) return;
  char text[8];
  routines.move_to_text(progress.move, text);
  routines.print_out(true,
                     "info depth %d currmove %s currmovenumber %d nodes %lld nps %lld time %lld\n",
                     progress.depth, text, progress.number, static_cast<long long>(progress.nodes),
                     per_second(progress.nodes, progress.seconds),
                     static_cast<long long>(progress.seconds * 1000.0));
}

// Seconds of a time in milliseconds, never below zero: a clock below zero gives no time, and
// prints no "-0.0".
double seconds_of(std::int64_t milliseconds) {
  return milliseconds > 0 ? static_cast<double>(milliseconds) / 1000.0 : 0.0;
}

// The time the move may take, as the interface's clock sets it.
void print_budget(std::int64_t shown_ms, int base_time_ms, BudgetNote note) {
  const char* suffix = note == BudgetNote::kTimeIsLimited ? " - time is limited" : "";
  routines.print_out(true, "info string Time for move : %.1f s (base time %.1f%s)\n",
                     seconds_of(shown_ms), seconds_of(base_time_ms), suffix);
}

// The engine's answer: in UCI mode the bestmove line, with the move to ponder on when there
// is one (after the lines that name a book move); at the console the move played, the search's
// figures and the board.
void print_answer(const TurnAnswer& answer) {
  if (uci_mode) {
    // A book move is named, with a line of that move alone: no depth, no score.
    if (answer.from_book) {
      routines.print_out(true, "info string book move %s\n", answer.move);
      routines.print_out(true, "info time %lld nodes 0 pv %s\n",
                         static_cast<long long>(answer.seconds * 1000.0), answer.move);
    }
    if (*answer.reply != '\0') {
      routines.print_out(true, "bestmove %s ponder %s\n", answer.move, answer.reply);
    } else {
      routines.print_out(true, "bestmove %s\n", answer.move);
    }
    return;
  }
  if (!answer.played) return;
  routines.print_out(true, "\n   %s plays %s\n", kProgramName, answer.move);
  // A book move has no search figures (nodes still counts an earlier search).
  if (!answer.from_book && answer.nodes != 0) {
    routines.print_out(true, "\n   Elapsed time %.1f - ", answer.seconds);
    routines.print_out(true, "Nodes %lld (%lld nps)\n", static_cast<long long>(answer.nodes),
                       per_second(answer.nodes, answer.seconds));
  }
  if (show_board) routines.display_board(stdout);
  if (log_use && log_file != nullptr) routines.display_board(log_file);
}

// The text announced for a game result; null for a value that names none.
const char* result_text(int result) {
  switch (result) {
    case kWhiteMates: return "1-0 (white mates)\n";
    case kBlackMates: return "0-1 (black mates)\n";
    case kFiftyMoveDraw: return "1/2-1/2 (draw - fifty move)\n";
    case kRepetitionDraw: return "1/2-1/2 (draw - 3 repetitions)\n";
    case kStalemate: return "1/2-1/2 (draw - stalemate)\n";
    case kInsufficientMaterial: return "1/2-1/2 (draw - insufficient material)\n";
    default: return nullptr;
  }
}

// Announces the game's result.
void print_result(int result) {
  if (const char* text = result_text(result); text != nullptr) {
    print_message("\n   %s", text);
  } else {
    print_message("\n   Warning unknown result (%d)\n", result);
  }
}

// The clocks of "go" set the budget in UCI mode; the settings do at the console.
bool clock_from_interface() { return uci_mode; }

}  // namespace

void install_search_hooks() {
  search.hooks = {print_turn_message, begin_search_rows,    print_report_line,
                  print_progress,     print_budget,         print_answer,
                  print_result,       clock_from_interface, take_input_while_thinking};
}

}  // namespace tavik
