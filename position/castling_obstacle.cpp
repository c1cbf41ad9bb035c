#include "position/castling_obstacle.h"

#include "position/attack.h"
#include "position/position.h"

namespace tavik {

// The rules are looked at in order: the pieces at home, the right, the squares between, then
// the attacks on the squares the king stands on, crosses and reaches.
CastlingBar castling_bar(int castling) {
  const int colour = game.active_color;
  const int enemy = colour ^ 1;
  const bool kingside = castling == kKingsideCastling;
  const Square home = colour == kWhite ? kE1 : kE8;
  const int step = kingside ? 1 : -1;
  const Square corner = kingside ? home + 3 : home - 4;
  int right = 0;
  if (colour == kWhite)
    right = kingside ? kWhiteKingside : kWhiteQueenside;
  else
    right = kingside ? kBlackKingside : kBlackQueenside;

  if (game.board[home] != piece_code(colour, kKing)) return {CastlingObstacle::kKingNotHome, home};
  if (game.board[corner] != piece_code(colour, kRook))
    return {CastlingObstacle::kRookNotHome, corner};
  if ((game.castle_status[game.game_ply] & right) == 0)
    return {(game.castle_status[0] & right) == 0 ? CastlingObstacle::kRightNotSetUp
                                                 : CastlingObstacle::kRightLost,
            0};
  // The squares between the king and the rook, from the king outward.
  for (Square square = home + step; square != corner; square += step)
    if (game.board[square] != kEmpty) return {CastlingObstacle::kSquareOccupied, square};
  if (is_attacked(home, enemy)) return {CastlingObstacle::kKingInCheck, home};
  if (is_attacked(home + step, enemy)) return {CastlingObstacle::kCrossesAttack, home + step};
  // The landing square is judged as the king would stand there, its home square left empty.
  const Square landing = home + 2 * step;
  if (attacked_after(landing, enemy, kPlacement.bit[home], 0))
    return {CastlingObstacle::kLandsInAttack, landing};
  return {};
}

}  // namespace tavik
