#pragma once
// Attack detection and the legality test of a move just made.

#include "base/types.h"
#include "position/placement.h"
#include "position/reach.h"

namespace tavik {

// True if a piece of colour attacks square in the current position.
bool is_attacked(Square square, int colour);
// True if the move make_move has just played is legal (the mover's king is safe; for
// castling, the squares the king stands on, crosses and reaches are not attacked).
bool king_safe_after(const Move& move);

// True if a piece of colour attacks square (a square of the board) in the current position
// changed by one move before it is made: the squares of vacated are empty, those of filled
// occupied, and a piece of the colour standing on filled is gone (taken). With both sets
// empty it is the attack test of the current position (is_attacked).
//
// Read on the piece sets: a knight, pawn or king of the colour on a square from which it
// reaches this one, or a slider of the colour on a ray from this square whose first piece it
// is (the nearest occupied square of the ray). The same as walking each line from the square
// to its first piece and each jump and step to its square.
inline bool attacked_after(Square square, int colour, SquareSet vacated, SquareSet filled) {
  const SquareSet* const sets = game.piece_sets + piece_code(colour, 0);
  const SquareSet kept = ~filled;
  // A pawn of the colour attacks the square from where a pawn of the other colour on the
  // square would capture.
  if ((kReach.knight[square] & sets[kKnight] & kept) != 0 ||
      (kReach.pawn[colour ^ 1][square] & sets[kPawn] & kept) != 0 ||
      (kReach.king[square] & sets[kKing] & kept) != 0) {
    return true;
  }
  const SquareSet diagonal = (sets[kBishop] | sets[kQueen]) & kept & kReach.diagonals[square];
  const SquareSet straight = (sets[kRook] | sets[kQueen]) & kept & kReach.lines[square];
  if ((diagonal | straight) == 0) return false;
  const SquareSet occupied = ((colour_set(kBlack) | colour_set(kWhite)) & ~vacated) | filled;
  // Each slider on a line through the square attacks it when it is the nearest piece on its
  // ray from the square.
  SquareSet sliders = diagonal | straight;
  do {
    const Square slider = kPlacement.square[__builtin_ctzll(sliders)];
    const int d = kLineDirection[static_cast<std::size_t>(slider - square + 119)];
    if (nearest_on_ray(d, kReach.ray[square][d] & occupied) == slider) return true;
    sliders &= sliders - 1;
  } while (sliders != 0);
  return false;
}

}  // namespace tavik
