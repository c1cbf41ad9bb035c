#pragma once
// Playing moves on the game position and taking them back.

#include <cstdint>
#include <cstring>

#include "base/types.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/keys.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

// The pieces that make_move and unmake_move are built from.
namespace make_move_detail {

// Keys are combined as one 64-bit word: exclusive-or acts on both halves at once.
inline std::uint64_t key_bits(const HashKey& key) {
  std::uint64_t bits;
  std::memcpy(&bits, &key, sizeof bits);
  return bits;
}
inline HashKey to_key(std::uint64_t bits) {
  HashKey key;
  std::memcpy(&key, &bits, sizeof key);
  return key;
}

// The key change when the castling rights go from one word to another.
std::uint64_t castling_change(int changed);

// Tells that unmake_move found no move to take back.
void report_empty_record();

// The square a slot of the piece lists holds (slot_square): a slot is the index of its entry
// in the two lists read as one array of 2 x 17 squares.
inline Square& slot_cell(PieceSlot slot) { return (&game.pieces[0][0])[slot]; }

// Tells the compiler that any memory may have changed here, so that it carries no value of
// the position across this point in a register or a stack slot. The search makes a move,
// searches the child and takes the move back: without it, values read or written by the make
// are kept alive for the take-back and spilled around the child's search, which costs more
// than reading them again.
inline void compiler_barrier() { asm volatile("" ::: "memory"); }

// The Debug builds' check after a move. In a position without one king of each colour (one
// that only the debug commands play) a king can be taken and leave its castling rights behind;
// the check covers playable positions.
inline void check_invariants_after_move(const char* routine) {
  if (game.kings_valid) check_invariants_after(routine);
}

// Stops the program with the fault of a move made at a search ply whose saved halfmove clock
// belongs to a move still made (see NestedMoves).
[[noreturn]] void report_nested_move();

// The Debug builds' check before a move saves the halfmove clock at search_ply: the clock
// saved there must not belong to a move still to be taken back (it would be lost, and taking
// that move back would restore the clock of this one). The move then owns the saved clock.
inline void claim_halfmove_slot(int ply) {
  if constexpr (kEngineChecksInvariants) {
    const int owner = game.halfmove_stack_owner[game.search_ply];
    if (owner != 0 && owner <= ply) report_nested_move();
    game.halfmove_stack_owner[game.search_ply] = ply + 1;
  }
}

// The same when the move of game ply ply is taken back: its saved clock is free again.
inline void release_halfmove_slot(int ply) {
  if constexpr (kEngineChecksInvariants) {
    if (game.halfmove_stack_owner[game.search_ply] == ply + 1)
      game.halfmove_stack_owner[game.search_ply] = 0;
  }
}

// Per piece code: whether its capture lowers piece_count (kinds 2..6).
constexpr int kCountedPiece[16] = {0, 0, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 0};

// Castling (kKingsideCastling or kQueensideCastling) is made and taken back first as the
// king's move alone; finish_castling and finish_castling_take_back then complete it with the
// squares of castling_setup. The king's move alone goes wrong where the king stays on its
// square or lands on its rook's (Chess960), and these put that right too; finish_castling
// returns the change of the key still to be made.

// The slot of colour's piece other than the one in slot `other` whose square is square: the
// rook whose slot pointer the king's move alone has overwritten.
inline PieceSlot slot_on(int colour, Square square, PieceSlot other) {
  for (int number = 1; number <= 16; ++number) {
    const PieceSlot slot = piece_slot(colour, number);
    if (slot != other && slot_cell(slot) == square) return slot;
  }
  return 0;
}

[[gnu::always_inline]] inline std::uint64_t finish_castling(const Move& move) {
  const Square king_to = move.to;
  const int colour = game.active_color;  // still the mover's
  const CastlingSide& side = game.castling_setup.side[castling_index(colour, move.type)];
  const Square rook_from = side.rook_from;
  const Square rook_to = side.rook_to;
  const PieceCode king = piece_code(colour, kKing);
  const PieceCode rook = piece_code(colour, kRook);
  // What stood on the king's target before the move: the king itself where it stays, its
  // rook where the king lands on the rook's square, else nothing. (Worked out here rather than
  // kept from the start of make_move, which would hold a register for it in every move.)
  const PieceCode target = king_to == move.from ? king : king_to == rook_from ? rook : kEmpty;
  // The king's move alone took target (the king itself, or its rook) off the king's target
  // square: the count and the key get it back.
  game.piece_count += kCountedPiece[target];
  const std::uint64_t change = key_bits(piece_keys[target][king_to]) ^
                               key_bits(piece_keys[rook][rook_from]) ^
                               key_bits(piece_keys[rook][rook_to]);
  game.board[king_to] = king;  // a king that stays was cleared as the square it left
  if (target == rook) {
    // The rook has been lifted from its square, which the king now holds; its slot pointer
    // is the king's.
    const PieceSlot rook_slot = slot_on(colour, rook_from, game.pieces_ptr[king_to]);
    game.board[rook_to] = rook;
    game.pieces_ptr[rook_to] = rook_slot;
    slot_cell(rook_slot) = rook_to;
    place_piece(rook, rook_to);
  } else if (rook_from != rook_to) {
    const PieceSlot rook_slot = game.pieces_ptr[rook_from];
    game.pieces_ptr[rook_to] = rook_slot;
    slot_cell(rook_slot) = rook_to;
    game.board[rook_from] = kEmpty;
    game.board[rook_to] = rook;
    shift_piece(rook, rook_from, rook_to);
  }
  return change;
}

[[gnu::always_inline]] inline void finish_castling_take_back(const Move& move) {
  const Square king_from = move.from;
  const Square king_to = move.to;
  const int colour = game.active_color ^ 1;  // the mover's, not yet given back the move
  const PieceCode king = piece_code(colour, kKing);
  const CastlingSide& side = game.castling_setup.side[castling_index(colour, move.type)];
  const Square rook_from = side.rook_from;
  const Square rook_to = side.rook_to;
  const PieceCode rook = piece_code(colour, kRook);
  const PieceSlot king_slot = game.pieces_ptr[king_from];
  // A rook that stood on the king's square has lost its slot pointer to the king.
  const PieceSlot rook_slot =
      rook_to == king_from ? slot_on(colour, rook_to, king_slot) : game.pieces_ptr[rook_to];
  // The king's move alone flipped its square once where the king stayed on it.
  if (king_from == king_to) flip_piece(king, king_from);
  flip_piece(rook, rook_to);
  flip_piece(rook, rook_from);
  game.board[king_to] = kEmpty;
  game.board[rook_to] = kEmpty;
  game.board[king_from] = king;
  game.board[rook_from] = rook;
  game.pieces_ptr[rook_from] = rook_slot;
  slot_cell(rook_slot) = rook_from;
}

}  // namespace make_move_detail

// Plays a pseudo-legal move and pushes it onto the game record, keeping the key up to date.
// Inlined into every caller: the search makes and takes back a move at every node.
[[gnu::always_inline]] inline void make_move(const Move& move) {
  using namespace make_move_detail;
  const Square from = move.from;
  const Square to = move.to;
  const PieceCode piece = game.board[from];
  const PieceCode target = game.board[to];
  const int colour = color_of(piece);
  const int kind = kind_of(piece);
  const int ply = game.game_ply;
  const int old_castling = game.castle_status[ply];

  claim_halfmove_slot(ply);
  game.move_history[ply] = move;
  std::memcpy(game.placement_history[ply], game.placement_value, sizeof game.placement_value);
  game.game_ply = ply + 1;
  game.halfmove_stack[game.search_ply] = game.halfmove;
  game.halfmove = kind == kPawn || move.captured != 0 ? 0 : game.halfmove + 1;
  game.piece_count -= kCountedPiece[target];

  std::uint64_t key = key_bits(game.h_position) ^ key_bits(piece_keys[piece][from]) ^
                      key_bits(piece_keys[target][to]) ^ key_bits(piece_keys[piece][to]) ^
                      key_bits(ep_keys[game.ep_square[ply]]) ^ key_bits(color_keys[0]) ^
                      key_bits(color_keys[1]);

  const PieceSlot slot = game.pieces_ptr[from];
  game.board[to] = piece;
  game.pieces_ptr[to] = slot;
  slot_cell(slot) = to;
  ++game.moved[to];
  shift_piece(piece, from, to);
  // A piece on the target square is the victim: it leaves its list (en passant below).
  if (target != kEmpty) {
    lift_piece(target, to);
    slot_cell(move.captured_slot) = 0;
  }
  game.board[from] = kEmpty;
  ++game.moved[from];

  int castling = old_castling & game.castling_setup.keep[from] & game.castling_setup.keep[to];
  Square new_ep = 0;
  const int type = move.type;
  if (kind == kPawn) {
    if (type == kPromotion) {
      game.board[to] = move.promotion;
      lift_piece(piece, to);
      place_piece(move.promotion, to);
      key ^= key_bits(piece_keys[piece][to]) ^ key_bits(piece_keys[move.promotion][to]);
    } else if (type == kEnPassant) {
      const Square victim = colour == kWhite ? to - 10 : to + 10;
      slot_cell(move.captured_slot) = 0;
      game.board[victim] = kEmpty;
      lift_piece(piece_code(colour ^ 1, kPawn), victim);
      key ^= key_bits(piece_keys[piece_code(colour ^ 1, kPawn)][victim]);
    } else if (to - from == 20 || to - from == -20) {
      // A double step leaves the square it passed as the en-passant square.
      new_ep = (from + to) >> 1;
      key ^= key_bits(ep_keys[new_ep]);
    }
  } else if (kind == kKing) {
    game.king_position[colour] = to;
    castling &= king_move_mask[colour];
    if (type == kKingsideCastling || type == kQueensideCastling) {
      castling |= castled_flag[colour];
      key ^= finish_castling(move);
    }
  }
  game.castle_status[ply + 1] = castling;
  game.ep_square[ply + 1] = new_ep;

  if (((old_castling ^ castling) & 15) != 0) key ^= castling_change(old_castling ^ castling);
  const HashKey new_key = to_key(key);
  game.h_position = new_key;
  game.h_position_history[ply + 1] = new_key;

  game.fullmove += game.active_color ^ 1;
  game.active_color ^= 1;
  compiler_barrier();
  check_invariants_after_move("make_move");
}

// Takes back the last move made, which must be the move given.
[[gnu::always_inline]] inline void unmake_move(const Move& move) {
  using namespace make_move_detail;
  compiler_barrier();
  if (game.game_ply == 0) {
    report_empty_record();
    return;
  }
  const Square from = move.from;
  const Square to = move.to;
  const PieceCode piece = game.board[to];
  const PieceSlot slot = game.pieces_ptr[to];
  const int ply = --game.game_ply;
  game.h_position = game.h_position_history[ply];
  game.halfmove = game.halfmove_stack[game.search_ply];
  release_halfmove_slot(ply);

  game.board[from] = piece;
  slot_cell(slot) = from;
  game.pieces_ptr[from] = slot;
  --game.moved[from];
  --game.moved[to];
  flip_piece(piece, to, from);

  const PieceCode captured = move.captured;
  const PieceSlot captured_slot = move.captured_slot;
  const int type = move.type;
  if (type == kNormalMove) {
    // The victim, if any, returns to the target square and its slot; an empty target gets
    // the move's captured_slot, 0, as its slot pointer (stale, as for every empty square).
    game.board[to] = captured;
    game.pieces_ptr[to] = captured_slot;
    if (captured != 0) {
      slot_cell(captured_slot) = to;
      game.piece_count += kCountedPiece[captured];
      flip_piece(captured, to);
    }
    if (kind_of(piece) == kKing) game.king_position[color_of(piece)] = from;
  } else {
    const int colour = color_of(piece);
    if (type == kEnPassant) {
      game.board[to] = kEmpty;
      if (captured != 0) {
        const Square victim = colour == kWhite ? to - 10 : to + 10;
        slot_cell(captured_slot) = victim;
        game.pieces_ptr[victim] = captured_slot;
        game.board[victim] =
            colour == kWhite ? piece_code(kBlack, kPawn) : piece_code(kWhite, kPawn);
        flip_piece(game.board[victim], victim);
      }
    } else {
      game.board[to] = captured;
      if (captured != 0) {
        game.pieces_ptr[to] = captured_slot;
        slot_cell(captured_slot) = to;
        game.piece_count += kCountedPiece[captured];
        flip_piece(captured, to);
      }
    }
    if (kind_of(piece) == kKing) {
      game.king_position[colour] = from;
      if (type == kKingsideCastling || type == kQueensideCastling) finish_castling_take_back(move);
    } else if (type == kPromotion) {
      game.board[from] = piece_code(colour, kPawn);
      // The promoted piece went back as itself: it returns as the pawn it was.
      flip_piece(piece, from);
      flip_piece(game.board[from], from);
    }
  }

  game.fullmove -= game.active_color;
  game.active_color ^= 1;
  std::memcpy(game.placement_value, game.placement_history[ply], sizeof game.placement_value);
  check_invariants_after_move("unmake_move");
}

// The halfmove clock is saved per search ply: moves made inside a made move (a walk below a
// root move, a test of the reply) must be made one search ply deeper, so that taking the
// outer move back restores the clock it saved. A NestedMoves lives while such inner moves are
// made: it raises search_ply by one and lowers it again when it goes. Debug builds stop at a
// move made at the search ply of a move still made there (report_nested_move).
class NestedMoves {
 public:
  NestedMoves() { ++game.search_ply; }
  ~NestedMoves() { --game.search_ply; }
  NestedMoves(const NestedMoves&) = delete;
  NestedMoves& operator=(const NestedMoves&) = delete;
};

// Tells that the move just made stays in the game: nothing takes it back with unmake_move
// (the record of a game is cut back by replaying it), so the clock it saved at this search
// ply is free for the next move made there. For play_game_move (game_move.h) alone.
inline void keep_made_move() {
  if constexpr (kEngineChecksInvariants) game.halfmove_stack_owner[game.search_ply] = 0;
}

// Rebuilds the piece lists from the board (between moves of the game, never in a search): no
// move made before may be taken back afterwards, so every saved clock is free again.
void build_piece_lists();
// The same without the Debug builds' check of the board invariants: for set-up, which rebuilds
// the lists before the rest of the position is in place.
void build_piece_lists_unchecked();

}  // namespace tavik
