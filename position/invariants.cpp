/*
 * Tests the global game object for contradictions between its redundant parts and names the first
 * one as a short text. Plain range and board checks come first, because later steps use those
 * values as indexes or piece codes. The piece lists are then compared with the board in both
 * directions, followed by castling rights, en passant, the key and the placement sums. The
 * reporting routine turns such a text into a message and ends the program.
 */
#include "position/invariants.h"

#include <cstdio>
#include <cstdlib>

#include "position/keys.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

const char* check_board_invariants() {
  // The ply indexes arrays of kGameRecordSize entries further down, so a value equal to that size
  // is already too large.
  if (game.game_ply < 0 || game.game_ply >= kGameRecordSize) return "game_ply out of range";
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const bool playable = rank_of[cell] != 0;
    if (!playable && game.board[cell] != kOffBoard) return "border cell not 15";
    if (playable && game.board[cell] == kOffBoard) return "playable square holds 15";
    // Black pieces are 1 to 6 and white pieces 9 to 14, which leaves 7 and 8 as gaps.
    if (playable && (game.board[cell] < 0 || game.board[cell] > 14 || game.board[cell] == 7 ||
                     game.board[cell] == 8))
      return "playable square holds no piece code";
  }

  for (int colour = kBlack; colour <= kWhite; ++colour) {
    if (game.pieces_number[colour] < 0 || game.pieces_number[colour] > 16)
      return "pieces_number out of range";
    for (int slot = 1; slot <= game.pieces_number[colour]; ++slot) {
      const Square square = game.pieces[colour][slot];
      // A piece captured during the search leaves a zero in its slot while the count still covers
      // it.
      if (square == 0) continue;
      if (square < 0 || square >= kBoardCells || rank_of[square] == 0)
        return "piece list slot holds no square";
      if (game.board[square] == kEmpty || color_of(game.board[square]) != colour)
        return "piece list slot names a square without a piece of its colour";
      // This also catches duplicates: if slots 3 and 5 name one square, its single pieces_ptr
      // entry can match only one of them.
      if (game.pieces_ptr[square] != piece_slot(colour, slot))
        return "pieces_ptr does not designate the slot of its square";
    }
  }
  int kings[2] = {0, 0};
  bool king_square_found[2] = {false, false};
  // The opposite direction finds pieces on the board that no list slot holds.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (rank_of[cell] == 0 || game.board[cell] == kEmpty) continue;
    const int colour = color_of(game.board[cell]);
    const PieceSlot slot = game.pieces_ptr[cell];
    if (slot_color(slot) != colour || slot_number(slot) < 1 ||
        slot_number(slot) > game.pieces_number[colour] || slot_square(slot) != cell)
      return "occupied square missing from the piece lists";
    if (kind_of(game.board[cell]) == kKing) {
      ++kings[colour];
      if (game.king_position[colour] == cell) king_square_found[colour] = true;
    }
  }
  // A colour without a king passes, and with several kings king_position may name any one of them.
  for (int colour = kBlack; colour <= kWhite; ++colour)
    if (kings[colour] > 0 && !king_square_found[colour])
      return "king_position is not a king square";

  const int castling = game.castle_status[game.game_ply];
  for (int index = 0; index < 4; ++index) {
    const CastlingSide& side = game.castling_setup.side[index];
    const int colour = index < 2 ? kBlack : kWhite;
    if ((castling & kCastlingRightBit[index]) != 0 &&
        (game.board[side.king_from] != piece_code(colour, kKing) ||
         game.board[side.rook_from] != piece_code(colour, kRook)))
      return "castling right without its king and rook at home";
  }
  const Square ep = game.ep_square[game.game_ply];
  if (ep != 0 && (ep < 0 || ep >= kBoardCells || (rank_of[ep] != 3 && rank_of[ep] != 6)))
    return "en-passant square not on rank 3 or 6";
  if (game.active_color != kBlack && game.active_color != kWhite) return "active_color not 0 or 1";

  // Only the entry of the current ply is compared; earlier entries are not examined.
  if (!(game.h_position_history[game.game_ply] == game.h_position))
    return "h_position_history differs from h_position";
  if (!(compute_hash() == game.h_position)) return "h_position differs from compute_hash";
  if (!placement_consistent()) return "piece sets or placement values differ from the board";
  return nullptr;
}

void report_broken_invariant(const char* routine, const char* fault) {
  std::fprintf(stderr, "\n   FATAL : board invariant broken after %s: %s\n", routine, fault);
  std::abort();
}

}  // namespace tavik
