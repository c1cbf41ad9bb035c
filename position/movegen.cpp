#include "position/movegen.h"

#include "position/position.h"

namespace tavik {

namespace {

// A piece's steps in the order of its direction slots, taken from the movement tables.
struct StepList {
  int count;
  int step[8];
};

constexpr StepList make_steps(PieceCode code) {
  StepList list{};
  for (int slot = 1; slot <= 8; ++slot) {
    const int direction = piece_moves[code].slot[slot];
    if (direction != 0) list.step[list.count++] = directions[direction];
  }
  return list;
}

constexpr StepList kind_steps[8] = {
    {},
    {},
    make_steps(piece_code(kBlack, kKnight)),
    make_steps(piece_code(kBlack, kBishop)),
    make_steps(piece_code(kBlack, kRook)),
    make_steps(piece_code(kBlack, kQueen)),
    make_steps(piece_code(kBlack, kKing)),
    {},
};

// The pieces a pawn promotes to, in the order they are listed: bishop, queen, rook, knight.
constexpr int kPromotionKinds[4] = {kBishop, kQueen, kRook, kKnight};

// Writes the fields of one entry; the ordering score is left as it was.
inline void put_move(Move& entry, Square from, Square to, int type, PieceCode captured,
                     PieceSlot captured_slot, PieceCode promotion) {
  entry.from = static_cast<std::uint8_t>(from);
  entry.to = static_cast<std::uint8_t>(to);
  entry.type = static_cast<std::uint8_t>(type);
  entry.captured = static_cast<std::uint8_t>(captured);
  entry.code = move_code(from, to, promotion);
  entry.promotion = static_cast<std::uint8_t>(promotion);
  entry.captured_slot = static_cast<std::uint8_t>(captured_slot);
}

// A pawn's move to target: four promotion entries on the last rank, otherwise one entry.
inline int put_pawn_move(Move* list, int count, int colour, Square from, Square to, int type,
                         PieceCode captured, PieceSlot captured_slot) {
  if (rank_of[to] == relative_rank[colour][8]) {
    for (int kind : kPromotionKinds)
      put_move(list[++count], from, to, kPromotion, captured, captured_slot,
               piece_code(colour, kind));
  } else {
    put_move(list[++count], from, to, type, captured, captured_slot, 0);
  }
  return count;
}

// The moves of the pawn of colour on from, in the order push, double push, captures.
inline int pawn_moves(Move* list, int count, int colour, Square from, bool captures_only) {
  const PieceCode* const cells = board;
  const int forward = colour == kWhite ? 10 : -10;
  const int last_rank = relative_rank[colour][8];

  // Push, and the double push from the pawn's start rank.
  const Square push = from + forward;
  if (cells[push] == kEmpty) {
    if (!captures_only || rank_of[push] == last_rank)
      count = put_pawn_move(list, count, colour, from, push, kNormalMove, 0, 0);
    const Square double_push = push + forward;
    if (!captures_only && rank_of[from] == relative_rank[colour][2] &&
        cells[double_push] == kEmpty)
      put_move(list[++count], from, double_push, kNormalMove, 0, 0, 0);
  }

  // Captures: white north-east then north-west, black south-east then south-west.
  const int first_capture = colour == kWhite ? 11 : -9;
  const int second_capture = colour == kWhite ? 9 : -11;
  const Square en_passant = ep_square[game_ply];
  for (const int step : {first_capture, second_capture}) {
    const Square to = from + step;
    const PieceCode target = cells[to];
    if (target == kOffBoard) continue;
    if (target != kEmpty) {
      if (color_of(target) != colour)
        count = put_pawn_move(list, count, colour, from, to, kNormalMove, target, pieces_ptr[to]);
    } else if (to == en_passant) {
      const Square victim = to - forward;
      put_move(list[++count], from, to, kEnPassant, piece_code(colour ^ 1, kPawn),
               pieces_ptr[victim], 0);
    }
  }
  return count;
}

}  // namespace

int generate_moves(Move* list, bool captures_only) {
  const PieceCode* const cells = board;
  const int colour = active_color;
  int count = 0;

  const int number = pieces_number[colour];
  for (int slot = 1; slot <= number; ++slot) {
    const Square from = pieces[colour][slot];
    if (from == 0) continue;
    const PieceCode piece = cells[from];
    const int kind = kind_of(piece);
    if (kind == kPawn) {
      count = pawn_moves(list, count, colour, from, captures_only);
      continue;
    }
    const StepList& steps = kind_steps[kind];
    const bool slider = kind == kBishop || kind == kRook || kind == kQueen;
    for (int d = 0; d < steps.count; ++d) {
      const int step = steps.step[d];
      Square to = from + step;
      for (;;) {
        const PieceCode target = cells[to];
        if (target == kEmpty) {
          if (!captures_only) put_move(list[++count], from, to, kNormalMove, 0, 0, 0);
        } else {
          // The border, an own piece or a king of either colour ends the ray.
          if (target != kOffBoard && color_of(target) != colour && kind_of(target) != kKing)
            put_move(list[++count], from, to, kNormalMove, target, pieces_ptr[to], 0);
          break;
        }
        if (!slider) break;
        to += step;
      }
    }
  }

  if (!captures_only) {
    const int castling = castle_status[game_ply];
    const Square home = colour == kWhite ? kE1 : kE8;
    const int kingside = colour == kWhite ? kWhiteKingside : kBlackKingside;
    const int queenside = colour == kWhite ? kWhiteQueenside : kBlackQueenside;
    if ((castling & kingside) != 0 && cells[home + 1] == kEmpty && cells[home + 2] == kEmpty)
      put_move(list[++count], home, home + 2, kKingsideCastling, 0, 0, 0);
    if ((castling & queenside) != 0 && cells[home - 1] == kEmpty && cells[home - 2] == kEmpty &&
        cells[home - 3] == kEmpty)
      put_move(list[++count], home, home - 2, kQueensideCastling, 0, 0, 0);
  }
  return count;
}

}  // namespace tavik
