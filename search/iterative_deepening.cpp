#include "search/iterative_deepening.h"

#include <algorithm>
#include <cstring>

#include "base/config.h"
#include "base/routine_table.h"
#include "evaluation/evaluate.h"
#include "position/position.h"
#include "search/alpha_beta.h"
#include "search/helper_threads.h"
#include "search/report.h"
#include "search/root_lines.h"
#include "search/search_control.h"
#include "search/search_state.h"
#include "search/strong_search.h"
#include "search/time_management.h"

namespace tavik {

// Forgets the scores of every killer record; the killer codes stay.
void forget_killer_scores() {
  for (KillerRecord& record : search.killer_table) {
    record.best_score = -kInfinity;
    record.second_score = -kInfinity;
  }
}

namespace {

// The strong search's first window around the last iteration's score, in centipawns; it
// doubles on each side that the score falls outside.
constexpr int kAspirationWindow = 35;
constexpr int kFirstAspirationDepth = 5;

}  // namespace

// Searches the root to depth d in a window around the last iteration's score (one line
// wanted, from the fifth iteration on), widened until the score falls inside it.
int strong_iteration(int d) {
  if (d < kFirstAspirationDepth || search.lines_wanted > 1)
    return alpha_beta(d, -kInfinity, kInfinity);
  int delta = kAspirationWindow;
  int alpha = std::max(search.last_iteration_score - delta, -kInfinity);
  int beta = std::min(search.last_iteration_score + delta, kInfinity);
  for (;;) {
    const int score = alpha_beta(d, alpha, beta);
    if (search.time_is_up || search.iteration_aborted) return score;
    if (score <= alpha && alpha > -kInfinity) {
      alpha = std::max(alpha - delta, -kInfinity);
    } else if (score >= beta && beta < kInfinity) {
      beta = std::min(beta + delta, kInfinity);
    } else {
      return score;
    }
    delta *= 2;
    if (delta > 1000) alpha = -kInfinity, beta = kInfinity;
    game.search_ply = 1;
    search.follow_pv = true;
  }
}

// Runs the engine's search for its move, one iteration per depth, within the budget.
void iterative_deepening(Move& best) {
  search.nodes = 0;
  search.extension_allowed = true;
  search.qnodes = 0;
  routines.allocate_time();
  begin_search_control();
  evaluation_clock = clock_for_evaluation();

  clear_pv_table();
  std::memset(search.history_table, 0, sizeof search.history_table);
  for (KillerRecord& record : search.killer_table) record = {-kInfinity, -kInfinity, 0, 0, 0};
  game.start_piece_count = game.piece_count;
  search.depth = 1;
  search.expected_reply = Move{};
  if (strong_search_chosen()) {
    prepare_strong_search();
    strong_search.table.new_search();
  }

  if (search_maximum_depth < 1) return;

  // The helpers of a strong search, stopped whenever this search ends; the classic search
  // says once that it searches alone.
  struct HelpersStopAtEnd {
    HelpersStopAtEnd() { start_helper_search(); }
    ~HelpersStopAtEnd() { stop_helper_search(); }
  } helpers;
  if (!strong_search_chosen() && settings.threads > 1 && threads_notice_due()) {
    search.hooks.message(TurnMessage::kThreadsIgnored, settings.threads);
    said_threads_notice();
  }

  for (int d = 1;;) {
    if (!iteration_may_begin(d)) return;

    search.time_is_up = false;
    search.iteration_aborted = false;
    search.score_dropped = false;
    game.search_ply = 1;
    search.follow_pv = true;
    search.deepest_ply = 0;

    const int score =
        strong_search_chosen() ? strong_iteration(d) : alpha_beta(d, -kInfinity, kInfinity);
    if (!search.iteration_aborted) {
      best = search.principal_variations.rows[1][1];
      search.expected_reply =
          search.pv_length[1] > 2 ? search.principal_variations.rows[1][2] : Move{};
      search.last_iteration_score = score;
      if (!search.time_is_up) keep_finished_lines();
      if (search.depth >= search_minimum_depth()) {
        if (search.lines_reported > 1) {
          report_root_lines();
        } else {
          routines.report_search(score);
        }
      }
    }
    forget_killer_scores();
    if (search_stopped || (!search.iteration_aborted && mate_limit_reached(score))) return;

    ++d;
    search.depth = d;
    if (d > search_maximum_depth) return;
  }
}

}  // namespace tavik
