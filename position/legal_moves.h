#pragma once
// The legal moves of the side to move, one at a time: each pseudo-legal move is made, kept when
// it leaves the mover's king safe, and taken back. Moves that the quick legality test settles
// as illegal are not made at all; they leave the traces that making and unmaking would.

#include "position/attack.h"
#include "position/legality.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"

namespace tavik {

// True when the side to move is in check.
inline bool side_to_move_in_check() {
  const int side = active_color;
  return is_attacked(king_position[side], side ^ 1);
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
    const QuickLegality quick = quick_legality(move, in_check);
    if (quick == QuickLegality::kIllegal) {
      leave_unmade_traces(move);
      continue;
    }
    make_move(move);
    const bool stop = (quick == QuickLegality::kLegal || king_safe_after(move)) && visit(move);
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
  for (int index = 1; index <= count; ++index) {
    const Move& move = list[index];
    const QuickLegality quick = quick_legality(move, in_check);
    if (quick != QuickLegality::kUnknown) {
      leave_unmade_traces(move);
      if (quick == QuickLegality::kLegal) ++legal;
      continue;
    }
    make_move(move);
    if (king_safe_after(move)) ++legal;
    unmake_move(move);
  }
  return legal;
}

// True when the pseudo-legal move is legal: it is made, tested and taken back.
inline bool legal_when_made(const Move& move) {
  make_move(move);
  const bool legal = king_safe_after(move);
  unmake_move(move);
  return legal;
}

}  // namespace tavik
