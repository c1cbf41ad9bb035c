#pragma once
// The legal moves of the side to move, one at a time: each pseudo-legal move is tried
// (position/try_move.h), visited while it is made when it is legal, and taken back.

#include "position/attack.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/try_move.h"

namespace tavik {

// True when the side to move is in check.
inline bool side_to_move_in_check() {
  const int side = game.active_color;
  return is_attacked(game.king_position[side], side ^ 1);
}

// Calls visit(move) for every legal move of the side to move, in generation order, while the
// move is made; visit returns true to end the walk. True when visit ended it. The position is
// as before afterwards.
template <typename Visit>
inline bool for_each_legal_move(Visit&& visit) {
  MoveList list;
  const int count = generate_moves(list, false);
  const bool in_check = side_to_move_in_check();
  for (int index = 1; index <= count; ++index) {
    const Move& move = list[index];
    if (!try_move(move, in_check)) continue;
    const bool stop = visit(move);
    unmake_move(move);
    if (stop) return true;
  }
  return false;
}

// The number of legal moves of the side to move; a move the quick test settles is not made.
inline int count_legal_moves() {
  MoveList list;
  const int count = generate_moves(list, false);
  const bool in_check = side_to_move_in_check();
  int legal = 0;
  for (int index = 1; index <= count; ++index) legal += is_legal(list[index], in_check) ? 1 : 0;
  return legal;
}

}  // namespace tavik
