#pragma once
// Quick legality answers for the search and perft, before a move is made: most pseudo-legal
// moves can only expose their own king along the line through the square they leave, so a
// walk along that one line settles them without the full attack test; king moves and moves
// out of check take the attack test on the board as the move will leave it, which spares
// making and taking back the many illegal ones.

#include <array>

#include "position/attack.h"
#include "position/position.h"

namespace tavik {

namespace detail {

// Per colour and piece code: the directions along which that piece is a slider of the colour,
// bit d for queen_steps[d] (the odd entries are the diagonal steps): bishops the odd ones,
// rooks the even ones, queens all; 0 for every other code.
struct LineSliders {
  unsigned char directions[2][16];
};
constexpr LineSliders make_line_sliders() {
  LineSliders sliders{};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    sliders.directions[colour][piece_code(colour, kBishop)] = 0xaa;
    sliders.directions[colour][piece_code(colour, kRook)] = 0x55;
    sliders.directions[colour][piece_code(colour, kQueen)] = 0xff;
  }
  return sliders;
}
constexpr LineSliders kLineSliders = make_line_sliders();
static_assert(queen_steps[1] == 11 && queen_steps[3] == -9 && queen_steps[5] == -11 &&
              queen_steps[7] == 9);

// True when the piece code belongs to colour and slides along queen_steps[direction].
inline bool slides_for(int colour, PieceCode piece, int direction) {
  return ((kLineSliders.directions[colour][piece] >> direction) & 1) != 0;
}

// True when the piece code is an enemy of colour that slides along queen_steps[direction].
inline bool slides_against(int colour, PieceCode piece, int direction) {
  return slides_for(colour ^ 1, piece, direction);
}

// Per difference king - square: whether a piece that moves by these offsets attacks the
// king's square from the square.
constexpr std::array<bool, 239> make_reach(const int (&offsets)[8]) {
  std::array<bool, 239> reach{};
  for (const int offset : offsets) reach[static_cast<std::size_t>(offset + 119)] = true;
  return reach;
}
constexpr std::array<bool, 239> kKnightReach = make_reach(knight_jumps);
constexpr std::array<bool, 239> kKingReach = make_reach(queen_steps);

}  // namespace detail

// What a quick look tells about a move's legality.
enum class QuickLegality { kLegal, kIllegal, kUnknown };

// The legality of a pseudo-legal move of the side to move, before it is made; in_check tells
// whether its king is attacked now. A king move is legal when its target is not attacked once
// the king has left its square; any other move, when the mover's king is in check, is legal
// when the king is not attacked on the board as the move leaves it (the square left empty,
// the target occupied, a piece taken there gone); out of check, a move is illegal only if it
// uncovers a slider on the line from its king through the square it leaves. These are the
// answers of king_safe_after once the move is made. Castling and en passant, which move or
// take a second piece, get kUnknown: they must be made and tested with king_safe_after.
inline QuickLegality quick_legality(const Move& move, bool in_check) {
  // Castling and en passant are the types 1 to 3.
  static_assert(kKingsideCastling == 1 && kQueensideCastling == 2 && kEnPassant == 3);
  if (static_cast<unsigned>(move.type - 1) < 3) return QuickLegality::kUnknown;
  const int colour = game.active_color;
  const Square king = game.king_position[colour];
  const Square from = move.from;
  const Square to = move.to;
  if (from == king || in_check) {
    // The square to test is the king's after the move, as make_move leaves king_position.
    const Square tested = kind_of(game.board[from]) == kKing ? to : king;
    return attacked_after(tested, colour ^ 1, kPlacement.bit[from], kPlacement.bit[to])
               ? QuickLegality::kIllegal
               : QuickLegality::kLegal;
  }
  const int direction = kLineDirection[static_cast<std::size_t>(from - king + 119)];
  if (direction < 0) return QuickLegality::kLegal;
  // Only an enemy slider of the line's kind on the king's ray through the square left can be
  // uncovered (the odd entries of queen_steps are the diagonal steps).
  const SquareSet* const enemy = game.piece_sets + piece_code(colour ^ 1, 0);
  const SquareSet sliders = (direction & 1 ? enemy[kBishop] : enemy[kRook]) | enemy[kQueen];
  if ((kReach.ray[king][direction] & sliders) == 0) return QuickLegality::kLegal;
  // Walk from the king along the line on the board as it will be: the square left is empty,
  // the target holds the moved piece.
  const int step = queen_steps[direction];
  for (Square square = king + step;; square += step) {
    if (square == to) return QuickLegality::kLegal;
    if (square == from) continue;
    const PieceCode piece = game.board[square];
    if (piece == kEmpty) continue;
    return detail::slides_against(colour, piece, direction) ? QuickLegality::kIllegal
                                                            : QuickLegality::kLegal;
  }
}

// Whether the side to move is in check in the position that the move just made has reached,
// given that it was not in check before that move (its opponent moved legally, from a
// position where the side then not to move was not in check). Only the moved piece and the
// lines through the square it left can have changed; castling and en passant, which move or
// remove a second piece, take the full attack test.
inline bool gives_check(const Move& move) {
  const int defender = game.active_color;
  const int attacker = defender ^ 1;
  const Square king = game.king_position[defender];
  // Castling and en passant are the types 1 to 3.
  if (static_cast<unsigned>(move.type - 1) < 3) return is_attacked(king, attacker);
  if (king == 0) return false;  // no king: nothing is attacked off the board
  const Square to = move.to;
  const PieceCode piece = game.board[to];
  const int delta = king - to;
  switch (kind_of(piece)) {
    case kPawn:
      if (attacker == kWhite ? (delta == 9 || delta == 11) : (delta == -9 || delta == -11))
        return true;
      break;
    case kKnight:
      if (detail::kKnightReach[static_cast<std::size_t>(delta + 119)]) return true;
      break;
    case kKing:
      if (detail::kKingReach[static_cast<std::size_t>(delta + 119)]) return true;
      break;
    default: {
      const int direction = kLineDirection[static_cast<std::size_t>(delta + 119)];
      if (direction >= 0 && detail::slides_for(attacker, piece, direction)) {
        const int step = queen_steps[direction];
        Square square = to + step;
        while (square != king && game.board[square] == kEmpty) square += step;
        if (square == king) return true;
      }
      break;
    }
  }
  // A line from the king through the square the piece left, when a slider of the line's kind
  // stands on the king's ray along it.
  const int direction = kLineDirection[static_cast<std::size_t>(move.from - king + 119)];
  if (direction < 0) return false;
  const SquareSet* const own = game.piece_sets + piece_code(attacker, 0);
  const SquareSet sliders = (direction & 1 ? own[kBishop] : own[kRook]) | own[kQueen];
  if ((kReach.ray[king][direction] & sliders) == 0) return false;
  const int step = queen_steps[direction];
  Square square = king + step;
  while (game.board[square] == kEmpty) square += step;
  return detail::slides_for(attacker, game.board[square], direction);
}

// Leaves on the move's target square the slot pointer that making and unmaking the move
// would leave there, for a move that is settled without being made (not castling, not en
// passant): empty squares keep such stale pointers, and the state dump shows them.
inline void leave_unmade_traces(const Move& move) {
  game.pieces_ptr[move.to] = move.type == kPromotion && move.captured == 0
                                 ? game.pieces_ptr[move.from]
                                 : move.captured_slot;
}

}  // namespace tavik
