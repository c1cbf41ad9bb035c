#include "position/placement.h"

#include "position/position.h"

namespace tavik {

namespace {

// The placement of the pieces in the lists' slots 1..16: an empty slot holds square 0, a
// border cell, which adds nothing.
void count_placement(SquareSet (&sets)[16], int (&values)[2]) {
  for (SquareSet& set : sets) set = 0;
  values[kBlack] = values[kWhite] = 0;
  for (int c = kBlack; c <= kWhite; ++c) {
    for (int k = 1; k <= 16; ++k) {
      const Square q = game.pieces[c][k];
      const PieceCode code = game.board[q];
      if (code == kEmpty || code == kOffBoard) continue;
      sets[code] |= kPlacement.bit[q];
      values[c] += fixed_value(code, q);
    }
  }
}

}  // namespace

void rebuild_placement() { count_placement(game.piece_sets, game.placement_value); }

bool placement_consistent() {
  SquareSet sets[16];
  int values[2];
  count_placement(sets, values);
  for (PieceCode code = 1; code < kOffBoard; ++code)
    if (sets[code] != game.piece_sets[code]) return false;
  return values[kBlack] == game.placement_value[kBlack] &&
         values[kWhite] == game.placement_value[kWhite];
}

}  // namespace tavik
