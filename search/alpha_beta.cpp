#include "search/alpha_beta.h"

#include <climits>

#include "base/config.h"
#include "base/routine_table.h"
#include "position/draw_rules.h"
#include "position/make_move.h"
#include "position/position.h"
#include "position/try_move.h"
#include "search/move_ordering.h"
#include "search/node_check.h"
#include "search/quiescence.h"
#include "search/root_lines.h"
#include "search/search_control.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

constexpr int kMateInOne = kMateScore - 2;
constexpr int kScoreDropMargin = 50;

// The root's score: its alpha, or the best line's score when several lines are kept (alpha is
// then the score a move must beat to enter them).
inline int root_score(int alpha) {
  return lines_wanted > 1 && root_line_count > 0 ? root_lines[0].score : alpha;
}

// The root's value once its moves are searched, and the game's result when it is over there:
// mate, stalemate, a repetition (searched only for a move to answer), the fifty-move rule, or
// a mate in one by the side to move.
int finish_root(int alpha, int legal_moves, bool in_check, int last_score, bool repeated) {
  const int side = active_color;
  if (legal_moves == 0) {
    if (in_check) {
      result = side == kBlack ? kWhiteMates : kBlackMates;
      return 1 - kMateScore;
    }
    result = kStalemate;
    return 0;
  }
  if (repeated) {
    pv_length[1] = 0;
    return 0;
  }
  const int best_score = root_score(alpha);
  int value = best_score;
  if (halfmove >= 100) {
    if (best_score == kMateInOne) {
      // A move that mates ends the game before the fifty-move rule can: the mate stands.
      result = side == kWhite ? kWhiteMates : kBlackMates;
    } else {
      result = kFiftyMoveDraw;
      pv_length[1] = 0;
      value = 0;
    }
  }
  // With one line, every root move after a mate in one comes back with the mate's score; with
  // several, the best line tells it.
  if ((lines_wanted > 1 ? best_score : last_score) == kMateInOne)
    result = side == kWhite ? kWhiteMates : kBlackMates;
  return value;
}

// Keeps only the root moves that "go searchmoves" named, in their order; first becomes the one
// taken first. Returns how many are left.
int keep_search_moves(Move* list, int n, int& first) {
  int kept = 0;
  for (int i = 1; i <= n; ++i)
    if (search_move_allowed(list[i].code)) list[++kept] = list[i];
  first = 0;
  for (int i = 1; i <= kept; ++i)
    if (first == 0 || list[i].score > list[first].score) first = i;
  return kept;
}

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

  // The budget: looked at every 16384 nodes, in iterations deeper than the minimum depth.
  if (!root && tree_time_is_up()) {
    time_is_up = true;
    return 0;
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

  const bool in_check = check.in_check();
  const int extension = in_check && ply <= maximum_depth ? 1 : 0;
  const int child_depth = depth_left + extension - 1;

  if (!root && depth_left + extension == 0)
    return quiescence_node(maximum_quiet_depth, alpha, beta, check);

  MoveList list;
  int first = 0;
  int n = generate_scored_moves(list, false, first);
  // The root keeps the moves of "go searchmoves", and the best lines when several are wanted.
  if (root) {
    if (search_limits.search_move_count > 0) n = keep_search_moves(list, n, first);
    begin_root_lines();
    begin_root_moves();
  }

  int legal_moves = 0;
  int last_score = -kInfinity;
  // Full-width nodes scan for the second move too; below that the rest is ordered.
  MoveSelector selector(list, n, first, 2);
  while (Move* move = selector.next()) {
    if (!try_move(*move, in_check)) continue;
    if (root) root_moves_searched = legal_moves;
    search_ply = ply + 1;
    ++nodes;
    const int score = -search_node(child_depth, -beta, -alpha, check.child(*move));
    if (root && time_is_up && legal_moves == 0) iteration_aborted = true;
    ++legal_moves;
    last_score = score;
    search_ply = ply;
    unmake_move(*move);

    if (time_is_up) return root ? root_score(alpha) : 0;

    if (score > alpha) {
      int& history = history_table[move->from][move->to];
      history = history > INT_MAX - depth_left ? INT_MAX : history + depth_left;
      if (root && lines_wanted > 1) {
        // The move enters the best lines; alpha is the score the next one must beat.
        const bool best = root_line_count == 0 || score > root_lines[0].score;
        if (best && score < last_iteration_score - kScoreDropMargin) score_dropped = true;
        update_killers(ply, score, move->code);
        if (best) {
          pv_table[1][1] = *move;
          copy_child_line(1);
        }
        alpha = add_root_line(*move, score);
        continue;
      }
      if (root && score < last_iteration_score - kScoreDropMargin) score_dropped = true;
      update_killers(ply, score, move->code);
      if (!root && score >= beta) return beta;
      alpha = score;
      pv_table[ply][ply] = *move;
      copy_child_line(ply);
      if (root && depth >= search_minimum_depth()) routines.report_search(score);
    }
  }

  if (root) return finish_root(alpha, legal_moves, in_check, last_score, root_repeated);
  if (legal_moves == 0) return in_check ? ply - kMateScore : 0;
  return halfmove >= 100 ? 0 : alpha;
}

}  // namespace

// Searches one node of the game tree with fail-hard bounds.
int alpha_beta(int depth_left, int alpha, int beta) {
  return search_node(depth_left, alpha, beta, NodeCheck::unknown());
}

}  // namespace tavik
