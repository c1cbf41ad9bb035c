#include "position/make_move.h"

#include "frontend/routine_table.h"
#include "position/keys.h"
#include "position/position.h"
#include "search/search_state.h"

namespace tavik {

namespace {

inline void xor_into(HashKey& target, const HashKey& key) {
  target.low ^= key.low;
  target.high ^= key.high;
}

// The key change when the castling rights go from one word to another.
inline void xor_castling_change(HashKey& key, int before, int after) {
  const int changed = (before ^ after) & 15;
  if (changed == 0) return;
  constexpr int kRightBit[5] = {0, 1, 2, 4, 8};
  for (int right = 1; right <= 4; ++right) {
    if ((changed & kRightBit[right]) == 0) continue;
    xor_into(key, castle_keys[right][0]);
    xor_into(key, castle_keys[right][1]);
  }
}

// The rook's squares of a castling move of colour: its home corner and its square beside the
// king afterwards.
struct RookJump {
  Square home;
  Square beside;
};
constexpr RookJump kKingsideRook[2] = {{kH8, kF8}, {kH1, kF1}};
constexpr RookJump kQueensideRook[2] = {{kA8, kD8}, {kA1, kD1}};

// The castling rights that a move from or to each square clears (rook corners only).
constexpr int make_corner_mask(Square square) {
  switch (square) {
    case kA1: return ~kWhiteQueenside;
    case kA8: return ~kBlackQueenside;
    case kH1: return ~kWhiteKingside;
    case kH8: return ~kBlackKingside;
    default: return ~0;
  }
}
struct CornerMasks {
  int mask[kBoardCells];
};
constexpr CornerMasks make_corner_masks() {
  CornerMasks table{};
  for (int square = 0; square < kBoardCells; ++square) table.mask[square] = make_corner_mask(square);
  return table;
}
constexpr CornerMasks kCornerMasks = make_corner_masks();

}  // namespace

void make_move(const Move& move) {
  const Square from = move.from;
  const Square to = move.to;
  const PieceCode piece = board[from];
  const int colour = color_of(piece);
  const int old_castling = castle_status[game_ply];
  const Square old_ep = ep_square[game_ply];

  move_history[game_ply] = move;
  const int ply = ++game_ply;

  HashKey key = h_position;
  const PieceCode target = board[to];
  xor_into(key, piece_keys[piece][from]);
  xor_into(key, piece_keys[target][to]);
  xor_into(key, piece_keys[piece][to]);
  xor_into(key, ep_keys[old_ep]);
  xor_into(key, color_keys[0]);
  xor_into(key, color_keys[1]);

  halfmove_stack[search_ply] = halfmove;
  if (kind_of(piece) == kPawn || move.captured != 0)
    halfmove = 0;
  else
    ++halfmove;

  const int target_kind = kind_of(target);
  if (target_kind >= kKnight && target_kind <= kKing) --piece_count;

  board[to] = piece;
  const PieceSlot slot = pieces_ptr[from];
  pieces_ptr[to] = slot;
  slot_square(slot) = to;
  ++moved[to];
  if (move.captured != 0) slot_square(move.captured_slot) = 0;
  board[from] = kEmpty;
  ++moved[from];

  int castling = old_castling;
  Square new_ep = 0;
  switch (kind_of(piece)) {
    case kPawn:
      if (move.type == kPromotion) {
        xor_into(key, piece_keys[piece][to]);
        board[to] = move.promotion;
        xor_into(key, piece_keys[move.promotion][to]);
      } else if (move.type == kEnPassant) {
        const Square victim = colour == kWhite ? to - 10 : to + 10;
        board[victim] = kEmpty;
        xor_into(key, piece_keys[piece_code(colour ^ 1, kPawn)][victim]);
      } else if (to - from == 20 || from - to == 20) {
        new_ep = colour == kWhite ? from + 10 : from - 10;
        xor_into(key, ep_keys[new_ep]);
      }
      break;
    case kKing:
      king_position[colour] = to;
      castling &= king_move_mask[colour];
      if (move.type == kKingsideCastling || move.type == kQueensideCastling) {
        castling |= castled_flag[colour];
        const RookJump& rook_jump =
            move.type == kKingsideCastling ? kKingsideRook[colour] : kQueensideRook[colour];
        const PieceCode rook = piece_code(colour, kRook);
        const PieceSlot rook_slot = pieces_ptr[rook_jump.home];
        pieces_ptr[rook_jump.beside] = rook_slot;
        slot_square(rook_slot) = rook_jump.beside;
        board[rook_jump.beside] = rook;
        board[rook_jump.home] = kEmpty;
        xor_into(key, piece_keys[rook][rook_jump.home]);
        xor_into(key, piece_keys[rook][rook_jump.beside]);
      }
      break;
    default:
      break;
  }
  castling &= kCornerMasks.mask[from] & kCornerMasks.mask[to];
  castle_status[ply] = castling;
  ep_square[ply] = new_ep;

  xor_castling_change(key, old_castling, castling);
  h_position = key;
  h_position_history[ply] = key;

  if (active_color == kBlack) ++fullmove;
  active_color ^= 1;
}

void unmake_move(const Move& move) {
  if (game_ply == 0) {
    routines.print_out(true, "   ERROR : There's no move to undo\n\n");
    return;
  }
  const Square from = move.from;
  const Square to = move.to;
  const PieceCode piece = board[to];
  const int colour = color_of(piece);

  const PieceSlot slot = pieces_ptr[to];
  --game_ply;
  h_position = h_position_history[game_ply];
  halfmove = halfmove_stack[search_ply];

  board[from] = piece;
  slot_square(slot) = from;
  pieces_ptr[from] = slot;
  --moved[from];
  --moved[to];

  if (move.captured == 0) {
    board[to] = kEmpty;
  } else if (move.type == kEnPassant) {
    const Square victim = colour == kWhite ? to - 10 : to + 10;
    slot_square(move.captured_slot) = victim;
    board[to] = kEmpty;
    pieces_ptr[victim] = move.captured_slot;
    board[victim] = colour == kWhite ? piece_code(kBlack, kPawn) : piece_code(kWhite, kPawn);
  } else {
    board[to] = move.captured;
    pieces_ptr[to] = move.captured_slot;
    slot_square(move.captured_slot) = to;
    const int captured_kind = kind_of(move.captured);
    if (captured_kind >= kKnight && captured_kind <= kKing) ++piece_count;
  }

  if (kind_of(piece) == kKing) {
    king_position[colour] = from;
    if (move.type == kKingsideCastling || move.type == kQueensideCastling) {
      const RookJump& rook_jump =
          move.type == kKingsideCastling ? kKingsideRook[colour] : kQueensideRook[colour];
      moved[rook_jump.home] = 0;
      const PieceSlot rook_slot = pieces_ptr[rook_jump.beside];
      pieces_ptr[rook_jump.home] = rook_slot;
      slot_square(rook_slot) = rook_jump.home;
      board[rook_jump.home] = piece_code(colour, kRook);
      board[rook_jump.beside] = kEmpty;
    }
  } else if (move.type == kPromotion) {
    board[from] = piece_code(colour, kPawn);
  }

  if (active_color == kWhite) --fullmove;
  active_color ^= 1;
}

void build_piece_lists() {
  pieces_number[kBlack] = 0;
  pieces_number[kWhite] = 0;
  for (int rank = 8; rank >= 1; --rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square square = square_of(file, rank);
      const PieceCode piece = board[square];
      if (piece == kEmpty) {
        moved[square] = 1;
        continue;
      }
      if (piece == kOffBoard) continue;
      const int colour = color_of(piece);
      // A colour has at most 16 slots; set-up never places more pieces than that.
      if (pieces_number[colour] == 16) continue;
      const int number = ++pieces_number[colour];
      pieces[colour][number] = square;
      pieces_ptr[square] = piece_slot(colour, number);
    }
  }
}

}  // namespace tavik
