#include "position/attack.h"

#include "position/position.h"

namespace tavik {

namespace {

constexpr int kKnightJumps[8] = {21, 12, -8, -19, -21, -12, 8, 19};
constexpr int kOrthogonalSteps[4] = {10, 1, -10, -1};
constexpr int kDiagonalSteps[4] = {11, -9, -11, 9};

// True for cells that are squares of the board (not the border, not outside the mailbox).
inline bool on_board(Square square) {
  return static_cast<unsigned>(square) < static_cast<unsigned>(kBoardCells) && rank_of[square] != 0;
}

}  // namespace

bool is_attacked(Square square, int colour) {
  // A missing king sits on square 0: nothing attacks a cell off the board.
  if (!on_board(square)) return false;
  const PieceCode* const cells = board;
  const PieceCode base = colour << 3;
  const PieceCode pawn = base | kPawn;
  const PieceCode knight = base | kKnight;
  const PieceCode bishop = base | kBishop;
  const PieceCode rook = base | kRook;
  const PieceCode queen = base | kQueen;
  const PieceCode king = base | kKing;

  // Knight jumps.
  for (int jump : kKnightJumps)
    if (cells[square + jump] == knight) return true;

  // Pawns: a white pawn attacks from the squares south-west and south-east of the square, a
  // black pawn from north-west and north-east.
  const int pawn_behind = colour == kWhite ? -10 : 10;
  if (cells[square + pawn_behind - 1] == pawn || cells[square + pawn_behind + 1] == pawn)
    return true;

  // Rooks, queens and the king along the ranks and files.
  for (int step : kOrthogonalSteps) {
    Square target = square + step;
    PieceCode piece = cells[target];
    if (piece == king) return true;
    while (piece == kEmpty) {
      target += step;
      piece = cells[target];
    }
    if (piece == rook || piece == queen) return true;
  }

  // Bishops, queens and the king along the diagonals.
  for (int step : kDiagonalSteps) {
    Square target = square + step;
    PieceCode piece = cells[target];
    if (piece == king) return true;
    while (piece == kEmpty) {
      target += step;
      piece = cells[target];
    }
    if (piece == bishop || piece == queen) return true;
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
