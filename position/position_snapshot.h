#pragma once
// A copy of the whole game position and its record, to put back exactly as it was: for the
// diagnostics that set up positions of their own (bench), for replays of the game, and for
// the tests.

#include "base/types.h"
#include "position/fen.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

// Everything the position layer holds about the game: board, piece lists, the placement sums,
// the game state and record, the set-up it started from. The key tables are not part of it:
// they are drawn once and never change.
struct PositionSnapshot {
  PieceCode board[kBoardCells];
  Square pieces[2][17];
  int pieces_number[2];
  PieceSlot pieces_ptr[kBoardCells];
  int moved[kBoardCells];
  Square king_position[2];
  int piece_count;
  int active_color;
  int computer_color;
  int game_ply;
  Move move_history[kGameRecordSize];
  int castle_status[kGameRecordSize];
  Square ep_square[kGameRecordSize];
  HashKey h_position;
  HashKey h_position_history[kGameRecordSize];
  int halfmove;
  int fullmove;
  int search_ply;
  int halfmove_stack[kMaxSearchPly + 1];
  int halfmove_stack_owner[kMaxSearchPly + 1];
  int result;
  int repetition_count;
  SquareSet piece_sets[16];
  int placement_value[2];
  int placement_history[kGameRecordSize][2];
  bool kings_valid;
  char setup_fen[kFenBufferSize];
};

// Copies the position and its record into snapshot.
void save_position(PositionSnapshot& snapshot);
// Puts the position and its record back as save_position found them.
void restore_position(const PositionSnapshot& snapshot);

}  // namespace tavik
