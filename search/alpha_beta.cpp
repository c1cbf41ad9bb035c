#include "search/alpha_beta.h"

#include <climits>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/routine_table.h"
#include "position/attack.h"
#include "position/draw_rules.h"
#include "position/legality.h"
#include "position/make_move.h"
#include "position/position.h"
#include "search/move_ordering.h"
#include "search/node_check.h"
#include "search/quiescence.h"
#include "search/search_control.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// The node time check runs when the low 14 bits of nodes are zero.
constexpr std::int64_t kTimeCheckMask = 16384 - 1;
constexpr int kMateInOne = kMateScore - 2;
constexpr int kScoreDropMargin = 50;

// Searches one node of the game tree with fail-hard bounds; check tells how the node learns
// whether its side to move is in check. Flattened: the routines it calls (but the searches
// themselves) are inlined into it, so that a node does its work without calls.
[[gnu::flatten]] int search_node(int depth_left, int alpha, int beta, NodeCheck check) {
  const int ply = search_ply;
  const bool root = ply == 1;

  // The hard bound, the node limit and the input: looked at every few thousand nodes.
  if (!root && nodes >= next_poll_nodes && poll_search()) {
    time_is_up = true;
    return 0;
  }

  if (!root && (nodes & kTimeCheckMask) == 0 && depth > search_minimum_depth() && budget_applies &&
      elapsed_ms() > time_for_move) {
    const int own = computer_color == kWhite ? wtime : btime;
    if (score_dropped && extension_allowed && own > 5LL * time_for_move) {
      extension_allowed = false;
      time_for_move *= 2;
    } else {
      time_is_up = true;
      return 0;
    }
  }

  // A root drawn by repetition is still searched for a move to answer when the position is
  // kept (the interface is told the draw); otherwise the game is over there.
  bool root_repeated = false;
  if (is_repetition()) {
    if (!root) return 0;
    result = kRepetitionDraw;
    if (!search_limits.keep_position) {
      pv_table[1][1] = empty_move;
      pv_length[1] = 0;
      return 0;
    }
    root_repeated = true;
  }

  pv_length[ply] = ply;
  if (ply > pv_extent) pv_extent = ply;

  const int side = active_color;
  const bool in_check = check.in_check();
  const int extension = in_check && ply <= maximum_depth ? 1 : 0;
  const int child_depth = depth_left + extension - 1;

  if (!root && depth_left + extension == 0)
    return quiescence_node(maximum_quiet_depth, alpha, beta, check);

  MoveList list;
  int first = 0;
  const int n = generate_scored_moves(list, false, first);

  int legal_moves = 0;
  int last_score = -kInfinity;
  // Full-width nodes scan for the second move too; below that the rest is ordered.
  MoveSelector selector(list, n, first, 2);
  while (Move* move = selector.next()) {
    // An illegal move is only made and taken back: when the quick test settles it, neither
    // is needed.
    const QuickLegality quick = quick_legality(*move, in_check);
    if (quick == QuickLegality::kIllegal) {
      leave_unmade_traces(*move);
      continue;
    }
    make_move(*move);
    if (quick == QuickLegality::kUnknown && !king_safe_after(*move)) {
      unmake_move(*move);
      continue;
    }
    search_ply = ply + 1;
    ++nodes;
    const int score = -search_node(child_depth, -beta, -alpha, check.child(*move));
    if (root && time_is_up && legal_moves == 0) iteration_aborted = true;
    ++legal_moves;
    last_score = score;
    search_ply = ply;
    unmake_move(*move);

    if (time_is_up) return root ? alpha : 0;

    if (score > alpha) {
      int& history = history_table[move->from][move->to];
      history = history > INT_MAX - depth_left ? INT_MAX : history + depth_left;
      if (root && score < last_iteration_score - kScoreDropMargin) score_dropped = true;
      update_killers(ply, score, move->code);
      if (!root && score >= beta) return beta;
      alpha = score;
      pv_table[ply][ply] = *move;
      copy_child_line(ply);
      if (root && depth >= search_minimum_depth()) routines.report_search(score);
    }
  }

  int value = alpha;
  if (legal_moves == 0) {
    if (in_check) {
      if (root) result = side == kBlack ? kWhiteMates : kBlackMates;
      value = ply - kMateScore;
    } else {
      if (root) result = kStalemate;
      value = 0;
    }
  } else if (root_repeated) {
    pv_length[1] = 0;
    value = 0;
  } else if (root && halfmove >= 100 && alpha == kMateInOne) {
    // A move that mates ends the game before the fifty-move rule can: the mate stands.
    result = side == kWhite ? kWhiteMates : kBlackMates;
  } else if (halfmove >= 100) {
    if (root) {
      result = kFiftyMoveDraw;
      pv_length[1] = 0;
    }
    value = 0;
  }

  if (root && !root_repeated && last_score == kMateInOne) result = side == kWhite ? kWhiteMates : kBlackMates;
  return value;
}

}  // namespace

// Searches one node of the game tree with fail-hard bounds.
int alpha_beta(int depth_left, int alpha, int beta) {
  return search_node(depth_left, alpha, beta, NodeCheck::unknown());
}

}  // namespace tavik
