#pragma once
// Why the side to move cannot castle: the first rule of castling that the position breaks.

#include "base/types.h"

namespace tavik {

// A rule of castling that the position breaks, in the order they are looked at.
enum class CastlingObstacle {
  kNone,            // castling is possible and legal
  kKingNotHome,     // the king is not on its home square (`square`)
  kRookNotHome,     // no rook of the side on the corner square (`square`)
  kRightNotSetUp,   // the position was set up without the right
  kRightLost,       // the right was lost in the game: the king or the rook has moved
  kSquareOccupied,  // a square between the king and the rook (`square`) is occupied
  kKingInCheck,     // the king is in check
  kCrossesAttack,   // the square the king crosses (`square`) is attacked
  kLandsInAttack,   // the square the king lands on (`square`) is attacked
};

// The obstacle and the square it concerns (0 for none).
struct CastlingBar {
  CastlingObstacle obstacle = CastlingObstacle::kNone;
  Square square = 0;
};

// The first obstacle to castling of the side to move, on the side that castling (the move
// type kKingsideCastling or kQueensideCastling) names. The position is unchanged on return.
CastlingBar castling_bar(int castling);

}  // namespace tavik
