#include "position/attack.h"

#include "position/position.h"

namespace tavik {

namespace {

// True for cells that are squares of the board (not the border, not outside the mailbox).
inline bool on_board(Square square) {
  return static_cast<unsigned>(square) < static_cast<unsigned>(kBoardCells) && rank_of[square] != 0;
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
  const Square from = move.from;
  switch (move.type) {
    case kKingsideCastling:
      return !(is_attacked(from, opponent) || is_attacked(from + 1, opponent) ||
               is_attacked(from + 2, opponent));
    case kQueensideCastling:
      return !(is_attacked(from, opponent) || is_attacked(from - 1, opponent) ||
               is_attacked(from - 2, opponent));
    default: return !is_attacked(game.king_position[mover], opponent);
  }
}

}  // namespace tavik
