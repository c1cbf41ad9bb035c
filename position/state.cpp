#include "position/position.h"

namespace tavik {

// The one game position: board and piece lists. The border holds its sentinel even before
// the first set-up, so that no walk over the board can leave it.
PieceCode board[kBoardCells] = {
    15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 0,  0,  0,
    0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,
    0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,
    0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,  0,  0,  0,  15, 15, 0,  0,  0,  0,  0,
    0,  0,  0,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
};
Square pieces[2][17];
int pieces_number[2];
PieceSlot pieces_ptr[kBoardCells];
int moved[kBoardCells];
Square king_position[2];
int piece_count;

// The game state and the record of the game that led to the position.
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
int search_ply = 0;
int halfmove_stack[kMaxSearchPly + 1];
int halfmove_stack_owner[kMaxSearchPly + 1];
int result;
int repetition_count;

}  // namespace tavik
