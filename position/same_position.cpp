/*
 * Compares two Game records group by group and returns at the first difference, going from board
 * and piece lists to the sums derived from them, then to the state of the current ply.
 */
#include "position/same_position.h"

#include <algorithm>
#include <iterator>

namespace tavik {

namespace {

// True when the two arrays hold equal entries.
template <typename T, std::size_t kSize>
bool equal_arrays(const T (&a)[kSize], const T (&b)[kSize]) {
  return std::equal(std::begin(a), std::end(a), std::begin(b));
}

// True when the occupied squares, the same in both, point to the same slots.
bool same_slots(const Game& a, const Game& b) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const bool occupied = a.board[cell] != kEmpty && a.board[cell] != kOffBoard;
    if (occupied && a.pieces_ptr[cell] != b.pieces_ptr[cell]) return false;
  }
  return true;
}

}  // namespace

bool same_position(const Game& a, const Game& b) {
  // same_slots comes last because it reads occupancy from a.board alone, which holds for b only
  // once the boards are equal.
  if (!equal_arrays(a.board, b.board) || !equal_arrays(a.moved, b.moved) ||
      !equal_arrays(a.pieces[0], b.pieces[0]) || !equal_arrays(a.pieces[1], b.pieces[1]) ||
      !equal_arrays(a.pieces_number, b.pieces_number) || !same_slots(a, b))
    return false;
  if (a.kings_valid != b.kings_valid || !(a.castling_setup == b.castling_setup) ||
      a.chess960 != b.chess960)
    return false;
  if (a.kings_valid && !equal_arrays(a.king_position, b.king_position)) return false;
  // Moves update these incrementally, so they can differ even where board and lists agree.
  if (a.piece_count != b.piece_count || !equal_arrays(a.piece_sets, b.piece_sets) ||
      !equal_arrays(a.placement_value, b.placement_value))
    return false;
  const int ply = a.game_ply;
  // Checked before ply indexes the per-ply arrays; an out-of-range ply gives false even when both
  // share it.
  if (ply != b.game_ply || ply < 0 || ply >= kGameRecordSize) return false;
  // Entries below ply are not compared, so equal positions may have different histories.
  return a.active_color == b.active_color && a.halfmove == b.halfmove && a.fullmove == b.fullmove &&
         a.castle_status[ply] == b.castle_status[ply] && a.ep_square[ply] == b.ep_square[ply] &&
         a.h_position == b.h_position;
}

}  // namespace tavik
