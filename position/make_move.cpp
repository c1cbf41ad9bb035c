#include "position/make_move.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/message.h"
#include "base/routine_table.h"
#include "position/keys.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

namespace make_move_detail {

// The key change when the castling rights go from one word to another.
std::uint64_t castling_change(int changed) {
  constexpr int kRightBit[5] = {0, 1, 2, 4, 8};
  std::uint64_t change = 0;
  for (int right = 1; right <= 4; ++right)
    if ((changed & kRightBit[right]) != 0)
      change ^= key_bits(castle_keys[right][0]) ^ key_bits(castle_keys[right][1]);
  return change;
}

void report_empty_record() { print_message("   ERROR : There's no move to undo\n\n"); }

void report_nested_move() {
  std::fprintf(stderr,
               "\n   FATAL : nested make_move at search_ply %d: the move made before at this"
               " search ply is still made, and the halfmove clock it saved would be lost\n",
               game.search_ply);
  std::abort();
}

}  // namespace make_move_detail

void build_piece_lists() {
  build_piece_lists_unchecked();
  check_invariants_after("build_piece_lists");
}

void build_piece_lists_unchecked() {
  game.pieces_number[kBlack] = 0;
  game.pieces_number[kWhite] = 0;
  for (int rank = 8; rank >= 1; --rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square square = square_of(file, rank);
      const PieceCode piece = game.board[square];
      if (piece == kEmpty) {
        game.moved[square] = 1;
        continue;
      }
      if (piece == kOffBoard) continue;
      const int colour = color_of(piece);
      // A colour has at most 16 slots; set-up never places more pieces than that.
      if (game.pieces_number[colour] == 16) continue;
      const int number = ++game.pieces_number[colour];
      game.pieces[colour][number] = square;
      game.pieces_ptr[square] = piece_slot(colour, number);
    }
  }
  // The slots past the last used one hold no square, so that a walk over all 16 slots of a
  // list meets only real pieces and empty slots.
  for (int colour = kBlack; colour <= kWhite; ++colour)
    for (int slot = game.pieces_number[colour] + 1; slot <= 16; ++slot)
      game.pieces[colour][slot] = 0;
  rebuild_placement();
  if constexpr (kEngineChecksInvariants)
    std::memset(game.halfmove_stack_owner, 0, sizeof game.halfmove_stack_owner);
}

}  // namespace tavik
