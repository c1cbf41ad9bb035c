/*
 * Checks the position's redundant records against the board and one another, returning the text of
 * the first fault. Order matters: game_ply is range-checked before it indexes the histories, and
 * cells are checked before their piece codes are interpreted. The lists are then matched with the
 * board in both directions, and the recomputed key and the placement come last.
 */
#include "position/invariants.h"

#include <cstdio>
#include <cstdlib>

#include "position/keys.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

const char* check_board_invariants() {
  if (game_ply < 0 || game_ply >= kGameRecordSize) return "game_ply out of range";
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const bool playable = rank_of[cell] != 0;
    if (!playable && board[cell] != kOffBoard) return "border cell not 15";
    if (playable && board[cell] == kOffBoard) return "playable square holds 15";
    // Codes 7 and 8 lie in the gap between the black pieces (1 to 6) and the white ones (9 to 14).
    if (playable && (board[cell] < 0 || board[cell] > 14 || board[cell] == 7 || board[cell] == 8))
      return "playable square holds no piece code";
  }

  for (int colour = kBlack; colour <= kWhite; ++colour) {
    if (pieces_number[colour] < 0 || pieces_number[colour] > 16)
      return "pieces_number out of range";
    for (int slot = 1; slot <= pieces_number[colour]; ++slot) {
      const Square square = pieces[colour][slot];
      // Zero marks a vacant slot, so pieces_number bounds the slots in use and may exceed the
      // number of pieces.
      if (square == 0) continue;
      if (square < 0 || square >= kBoardCells || rank_of[square] == 0)
        return "piece list slot holds no square";
      if (board[square] == kEmpty || color_of(board[square]) != colour)
        return "piece list slot names a square without a piece of its colour";
      // A square has a single pieces_ptr entry, so two slots naming the same square cannot both
      // pass.
      if (pieces_ptr[square] != piece_slot(colour, slot))
        return "pieces_ptr does not designate the slot of its square";
    }
  }
  int kings[2] = {0, 0};
  bool king_square_found[2] = {false, false};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (rank_of[cell] == 0 || board[cell] == kEmpty) continue;
    const int colour = color_of(board[cell]);
    const PieceSlot slot = pieces_ptr[cell];
    if (slot_color(slot) != colour || slot_number(slot) < 1 ||
        slot_number(slot) > pieces_number[colour] || slot_square(slot) != cell)
      return "occupied square missing from the piece lists";
    if (kind_of(board[cell]) == kKing) {
      ++kings[colour];
      if (king_position[colour] == cell) king_square_found[colour] = true;
    }
  }
  // A side without a king passes, as set_position can leave one; with two kings, king_position may
  // name either.
  for (int colour = kBlack; colour <= kWhite; ++colour)
    if (kings[colour] > 0 && !king_square_found[colour])
      return "king_position is not a king square";

  const int castling = castle_status[game_ply];
  // 14 and 12 are the white king and rook, 6 and 4 the black ones.
  if (((castling & kWhiteKingside) != 0 && (board[kE1] != 14 || board[kH1] != 12)) ||
      ((castling & kWhiteQueenside) != 0 && (board[kE1] != 14 || board[kA1] != 12)) ||
      ((castling & kBlackKingside) != 0 && (board[kE8] != 6 || board[kH8] != 4)) ||
      ((castling & kBlackQueenside) != 0 && (board[kE8] != 6 || board[kA8] != 4)))
    return "castling right without its king and rook at home";
  const Square ep = ep_square[game_ply];
  if (ep != 0 && (ep < 0 || ep >= kBoardCells || (rank_of[ep] != 3 && rank_of[ep] != 6)))
    return "en-passant square not on rank 3 or 6";
  if (active_color != kBlack && active_color != kWhite) return "active_color not 0 or 1";

  if (!(h_position_history[game_ply] == h_position))
    return "h_position_history differs from h_position";
  // Recomputing from scratch catches a wrong key that the comparison above misses when both copies
  // hold the same value.
  if (!(compute_hash() == h_position)) return "h_position differs from compute_hash";
  if (!placement_consistent()) return "piece sets or placement values differ from the board";
  return nullptr;
}

void report_broken_invariant(const char* routine, const char* fault) {
  std::fprintf(stderr, "\n   FATAL : board invariant broken after %s: %s\n", routine, fault);
  std::abort();
}

}  // namespace tavik
