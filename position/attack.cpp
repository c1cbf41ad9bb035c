#include "position/attack.h"

#include <cstdint>

#include "position/placement.h"
#include "position/position.h"
#include "position/reach.h"

namespace tavik {

namespace {

// True for cells that are squares of the board (not the border, not outside the mailbox).
inline bool on_board(Square square) {
  return static_cast<unsigned>(square) < static_cast<unsigned>(kBoardCells) && rank_of[square] != 0;
}

}  // namespace

// Read on the piece sets: a knight, pawn or king of the colour on a square from which it
// reaches this one, or a slider of the colour on a ray from this square whose first piece it
// is (the nearest occupied square of the ray). The same as walking each line from the square
// to its first piece and each jump and step to its square.
static_assert(queen_steps[1] == 11 && queen_steps[3] == -9 && queen_steps[5] == -11 &&
              queen_steps[7] == 9);
bool is_attacked(Square square, int colour) {
  // A missing king sits on square 0: nothing attacks a cell off the board.
  if (!on_board(square)) return false;
  const SquareSet* const sets = piece_sets + piece_code(colour, 0);
  // A pawn of the colour attacks the square from where a pawn of the other colour on the
  // square would capture.
  if ((kReach.knight[square] & sets[kKnight]) != 0 ||
      (kReach.pawn[colour ^ 1][square] & sets[kPawn]) != 0 ||
      (kReach.king[square] & sets[kKing]) != 0) {
    return true;
  }
  const SquareSet diagonal = (sets[kBishop] | sets[kQueen]) & kReach.diagonals[square];
  const SquareSet straight = (sets[kRook] | sets[kQueen]) & kReach.lines[square];
  if ((diagonal | straight) == 0) return false;
  const SquareSet occupied = colour_set(kBlack) | colour_set(kWhite);
  for (int d = 0; d < 8; ++d) {
    const SquareSet ray = kReach.ray[square][d];
    // The odd entries of queen_steps are the diagonal steps.
    const SquareSet sliders = ray & (d & 1 ? diagonal : straight);
    if (sliders != 0 && (kPlacement.bit[nearest_on_ray(d, ray & occupied)] & sliders) != 0)
      return true;
  }
  return false;
}

bool king_safe_after(const Move& move) {
  const int opponent = active_color;
  const int mover = opponent ^ 1;
  const Square from = move.from;
  switch (move.type) {
    case kKingsideCastling:
      return !(is_attacked(from, opponent) || is_attacked(from + 1, opponent) ||
               is_attacked(from + 2, opponent));
    case kQueensideCastling:
      return !(is_attacked(from, opponent) || is_attacked(from - 1, opponent) ||
               is_attacked(from - 2, opponent));
    default:
      return !is_attacked(king_position[mover], opponent);
  }
}

}  // namespace tavik
