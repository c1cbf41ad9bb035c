#include "position/attack.h"

#include "position/position.h"

namespace tavik {

namespace {

// True for cells that are squares of the board (not the border, not outside the mailbox).
inline bool on_board(Square square) {
  return static_cast<unsigned>(square) < static_cast<unsigned>(kBoardCells) && rank_of[square] != 0;
}

// The legality of a castling move just made: the squares the king stood on, crossed and
// reached were not attacked before the move (the board as it was: the king and the rook on
// their squares), and the king is not attacked where it stands now.
bool castling_safe(const Move& move, int opponent) {
  const CastlingSide& side = game.castling_setup.side[castling_index(opponent ^ 1, move.type)];
  const SquareSet vacated = kPlacement.bit[side.king_to] | kPlacement.bit[side.rook_to];
  const SquareSet filled = kPlacement.bit[side.king_from] | kPlacement.bit[side.rook_from];
  for (SquareSet path = side.path; path != 0; path &= path - 1) {
    const Square square = kPlacement.square[__builtin_ctzll(path)];
    if (attacked_after(square, opponent, vacated, filled)) return false;
  }
  return !is_attacked(side.king_to, opponent);
}

}  // namespace

bool is_attacked(Square square, int colour) {
  // A missing king sits on square 0: nothing attacks a cell off the board.
  if (!on_board(square)) return false;
  return attacked_after(square, colour, 0, 0);
}

bool king_safe_after(const Move& move) {
  const int opponent = game.active_color;
  const int mover = opponent ^ 1;
  switch (move.type) {
    case kKingsideCastling:
    case kQueensideCastling: return castling_safe(move, opponent);
    default: return !is_attacked(game.king_position[mover], opponent);
  }
}

}  // namespace tavik
