#include "search/quiescence.h"

#include "frontend/routine_table.h"
#include "position/attack.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/move_ordering.h"
#include "search/search_state.h"

namespace tavik {

// Searches captures and promotions below the horizon, letting the side to move stand pat.
int quiescence(int qdepth, int alpha, int beta) {
  const int ply = search_ply;
  const int stand_pat = routines.evaluate();
  if (qdepth == 0 || stand_pat >= beta) return stand_pat;

  pv_length[ply] = ply;
  if (ply > pv_extent) pv_extent = ply;
  if (stand_pat >= alpha) alpha = stand_pat;

  MoveList list;
  const int n = generate_moves(list, true);
  score_moves(list, n);

  Move* move = select_next_move(list, n);
  if (move == nullptr) return stand_pat;

  int legal_moves = 0;
  for (; move != nullptr; move = select_next_move(list, n)) {
    make_move(*move);
    search_ply = ply + 1;
    const int mover = active_color ^ 1;
    const bool legal = !is_attacked(king_position[mover], active_color);
    int score = 0;
    if (legal) {
      ++nodes;
      ++qnodes;
      score = -quiescence(qdepth - 1, -beta, -alpha);
      ++legal_moves;
    }
    search_ply = ply;
    unmake_move(*move);

    if (legal && score > alpha) {
      update_killers(ply, score, move->code);
      if (score >= beta) return beta;
      alpha = score;
      pv_table[ply][ply] = *move;
      const int end = pv_length[ply + 1];
      for (int column = ply + 1; column < end; ++column) {
        pv_table[ply][column] = pv_table[ply + 1][column];
      }
      pv_length[ply] = end;
    }
  }
  return legal_moves == 0 ? stand_pat : alpha;
}

}  // namespace tavik
