#include "position/castling_obstacle.h"

#include "position/attack.h"
#include "position/position.h"

namespace tavik {

// The rules are looked at in order: the pieces at home, the right, the squares between, then
// the attacks on the squares the king stands on, crosses and reaches.
CastlingBar castling_bar(int castling) {
  const int colour = game.active_color;
  const int enemy = colour ^ 1;
  const int index = castling_index(colour, castling);
  const CastlingSide& side = game.castling_setup.side[index];
  const int right = kCastlingRightBit[index];
  const Square home = side.king_from;
  const Square corner = side.rook_from;
  const Square landing = side.king_to;

  if (game.board[home] != piece_code(colour, kKing)) return {CastlingObstacle::kKingNotHome, home};
  if (game.board[corner] != piece_code(colour, kRook))
    return {CastlingObstacle::kRookNotHome, corner};
  if ((game.castle_status[game.game_ply] & right) == 0)
    return {(game.castle_status[0] & right) == 0 ? CastlingObstacle::kRightNotSetUp
                                                 : CastlingObstacle::kRightLost,
            0};
  // The squares that must be empty, nearest to the king first (the rook's side first).
  const int step = corner > home ? 1 : -1;
  for (int distance = 1; distance < 8; ++distance) {
    for (const Square square : {home + distance * step, home - distance * step}) {
      if (square < 0 || square >= kBoardCells || (kPlacement.bit[square] & side.empty) == 0)
        continue;
      if (game.board[square] != kEmpty) return {CastlingObstacle::kSquareOccupied, square};
    }
  }
  if (is_attacked(home, enemy)) return {CastlingObstacle::kKingInCheck, home};
  // The squares the king crosses, from its home on.
  const int walk = landing > home ? 1 : -1;
  for (Square square = home + walk; landing != home && square != landing; square += walk)
    if (is_attacked(square, enemy)) return {CastlingObstacle::kCrossesAttack, square};
  // The landing square is judged as the king would stand there, its home square left empty,
  // and on the board after the move (the rook moved beside it).
  if (landing != home &&
      (attacked_after(landing, enemy, kPlacement.bit[home], 0) ||
       attacked_after(landing, enemy, kPlacement.bit[home] | kPlacement.bit[corner],
                      kPlacement.bit[landing] | kPlacement.bit[side.rook_to])))
    return {CastlingObstacle::kLandsInAttack, landing};
  return {};
}

}  // namespace tavik
