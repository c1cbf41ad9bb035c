#include "position/attack.h"

#include <cstdint>

#include "position/position.h"

namespace tavik {

namespace {

// Per attacking colour and piece code: bit d set when that piece, standing on the first
// square in direction d from a square, attacks the square (near), or attacks it from any
// distance along an open line (far). Built from the movement tables: a pawn attacks when the
// opposite of d is one of its capture directions, the king from the first square only, a
// slider along its own directions.
struct AttackMasks {
  std::uint8_t near[2][16];
  std::uint8_t far[2][16];
};

constexpr AttackMasks make_attack_masks() {
  AttackMasks masks{};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    for (int kind = kPawn; kind <= kKing; ++kind) {
      if (kind == kKnight) continue;
      const PieceCode code = piece_code(colour, kind);
      const PieceMoves& moves = piece_moves[code];
      for (int d = 0; d < 8; ++d) {
        const int direction = d + 1;
        bool near = false;
        bool far = false;
        if (kind == kPawn) {
          near = moves.slot[3] == opposite_direction[direction] ||
                 moves.slot[4] == opposite_direction[direction];
        } else if (moves.slot[direction] == direction) {
          near = true;
          far = moves.slider != 0;
        }
        if (near) masks.near[colour][code] |= static_cast<std::uint8_t>(1u << d);
        if (far) masks.far[colour][code] |= static_cast<std::uint8_t>(1u << d);
      }
    }
  }
  return masks;
}

constexpr AttackMasks kAttackMasks = make_attack_masks();

// True for cells that are squares of the board (not the border, not outside the mailbox).
inline bool on_board(Square square) {
  return static_cast<unsigned>(square) < static_cast<unsigned>(kBoardCells) && rank_of[square] != 0;
}

}  // namespace

bool is_attacked(Square square, int colour) {
  // A missing king sits on square 0: nothing attacks a cell off the board.
  if (!on_board(square)) return false;
  const PieceCode* const cells = board + square;
  const std::uint8_t* const near = kAttackMasks.near[colour];
  const std::uint8_t* const far = kAttackMasks.far[colour];

  // Knight jumps, and every piece on a square next to this one, tested together; the empty
  // neighbours mark the lines that need walking.
  const PieceCode knight = piece_code(colour, kKnight);
  unsigned hit = (cells[knight_jumps[0]] == knight) | (cells[knight_jumps[1]] == knight) |
                 (cells[knight_jumps[2]] == knight) | (cells[knight_jumps[3]] == knight) |
                 (cells[knight_jumps[4]] == knight) | (cells[knight_jumps[5]] == knight) |
                 (cells[knight_jumps[6]] == knight) | (cells[knight_jumps[7]] == knight);
  unsigned open = 0;
  for (int d = 0; d < 8; ++d) {
    const PieceCode piece = cells[queen_steps[d]];
    hit |= near[piece] & (1u << d);
    open |= static_cast<unsigned>(piece == kEmpty) << d;
  }
  if (hit != 0) return true;

  // Sliders along the open lines: the first piece met decides.
  while (open != 0) {
    const int d = __builtin_ctz(open);
    open &= open - 1;
    const int step = queen_steps[d];
    const PieceCode* cell = cells + 2 * step;
    while (*cell == kEmpty) cell += step;
    if ((far[*cell] >> d) & 1u) return true;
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
