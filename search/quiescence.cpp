#include "search/quiescence.h"

#include "evaluation/evaluate.h"
#include "position/make_move.h"
#include "position/position.h"
#include "position/try_move.h"
#include "search/move_ordering.h"
#include "search/search_control.h"
#include "search/search_state.h"

namespace tavik {

// Searches captures and promotions below the horizon, letting the side to move stand pat.
// Flattened like the alpha-beta node: the evaluation, generation and ordering are inlined.
[[gnu::flatten]] int quiescence_node(int qdepth, int alpha, int beta, NodeCheck check) {
  const int ply = game.search_ply;
  // The hard bound, the node limit and the input: a capture sequence among many queens can
  // run long enough to need them too.
  if (search.nodes >= next_poll_nodes && poll_search()) {
    search.time_is_up = true;
    return 0;
  }
  const int stand_pat = evaluate();
  if (qdepth == 0 || stand_pat >= beta) return stand_pat;

  search.pv_length[ply] = ply;
  if (ply > search.principal_variations.extent) search.principal_variations.extent = ply;
  if (stand_pat >= alpha) alpha = stand_pat;

  MoveList list;
  int first = 0;
  const int n = generate_scored_moves(list, true, first);

  MoveSelector selector(list, n, first, 1);
  Move* move = selector.next();
  if (move == nullptr) return stand_pat;

  const bool in_check = check.in_check();
  int legal_moves = 0;
  for (; move != nullptr; move = selector.next()) {
    if (!try_move(*move, in_check)) continue;
    game.search_ply = ply + 1;
    ++search.nodes;
    ++search.qnodes;
    const int score = -quiescence_node(qdepth - 1, -beta, -alpha, check.child(*move));
    ++legal_moves;
    game.search_ply = ply;
    unmake_move(*move);

    if (score > alpha) {
      update_killers(ply, score, move->code);
      if (score >= beta) return beta;
      alpha = score;
      search.principal_variations.rows[ply][ply] = *move;
      copy_child_line(ply);
    }
  }
  return legal_moves == 0 ? stand_pat : alpha;
}

// Searches captures and promotions below the horizon, letting the side to move stand pat.
int quiescence(int qdepth, int alpha, int beta) {
  return quiescence_node(qdepth, alpha, beta, NodeCheck::unknown());
}

}  // namespace tavik
