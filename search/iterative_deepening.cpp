#include "search/iterative_deepening.h"

#include <cstring>

#include "base/config.h"
#include "base/routine_table.h"
#include "evaluation/evaluate.h"
#include "position/position.h"
#include "search/alpha_beta.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// Forgets the scores of every killer record; the killer codes stay.
void forget_killer_scores() {
  for (KillerRecord& record : killer_table) {
    record.best_score = -kInfinity;
    record.second_score = -kInfinity;
  }
}

}  // namespace

// Runs the engine's search for its move, one iteration per depth, within the budget.
void iterative_deepening(Move& best) {
  nodes = 0;
  extension_allowed = true;
  qnodes = 0;
  routines.allocate_time();

  clear_pv_table();
  std::memset(history_table, 0, sizeof history_table);
  for (KillerRecord& record : killer_table) record = {-kInfinity, -kInfinity, 0, 0, 0};
  start_piece_count = piece_count;
  depth = 1;

  if (maximum_depth < 1) return;

  for (int d = 1;;) {
    if (d > minimum_depth && elapsed_ms() > time_for_move) return;

    time_is_up = false;
    iteration_aborted = false;
    score_dropped = false;
    search_ply = 1;
    follow_pv = true;

    const int score = alpha_beta(d, -kInfinity, kInfinity);
    if (!iteration_aborted) {
      best = pv_table[1][1];
      last_iteration_score = score;
      if (depth >= minimum_depth) routines.report_search(score);
    }
    forget_killer_scores();

    ++d;
    depth = d;
    if (d > maximum_depth) return;
  }
}

}  // namespace tavik
