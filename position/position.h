#pragma once
// The one game position and the record of the game that led to it. All of it is process-wide:
// every module reads it directly, and the search plays its trial moves on these very arrays.

#include "base/types.h"
#include "position/tables.h"

namespace tavik {

// Board and piece lists.
extern PieceCode board[kBoardCells];
extern Square pieces[2][17];  // per colour, slots 1..16; 0 = captured during the search
extern int pieces_number[2];
extern PieceSlot pieces_ptr[kBoardCells];  // slot of the piece on each occupied square
extern int moved[kBoardCells];             // per-square disturbance counter
extern Square king_position[2];
extern int piece_count;  // knights, bishops, rooks and queens of both colours

// Game state.
extern int active_color;
extern int computer_color;
extern int game_ply;
// The most half-moves a game holds, whoever plays them: typed, "position" list or engine moves.
constexpr int kLongestGame = kMaxGamePly - 1;
// True when the game holds kLongestGame half-moves, so that no move may be added.
inline bool game_is_full() { return game_ply >= kLongestGame; }
extern Move move_history[kGameRecordSize];
extern int castle_status[kGameRecordSize];
extern Square ep_square[kGameRecordSize];
extern HashKey h_position;
extern HashKey h_position_history[kGameRecordSize];
extern int halfmove;
extern int fullmove;
extern int search_ply;  // ply of the node being searched, 1 at the root of a search
extern int halfmove_stack[kMaxSearchPly + 1];  // indexed by search_ply
// Per search_ply, the move whose clock halfmove_stack holds there and that is still to be
// taken back: its game ply + 1, 0 for none. Kept by Debug builds alone, to catch nested moves
// made at one search_ply (make_move.h).
extern int halfmove_stack_owner[kMaxSearchPly + 1];
extern int result;  // 0 none, 1 white mates, 2 black mates, 3 fifty moves, 4 repetition,
                    // 5 stalemate, 6 insufficient material
extern int repetition_count;

// Game results.
constexpr int kNoResult = 0;
constexpr int kWhiteMates = 1;
constexpr int kBlackMates = 2;
constexpr int kFiftyMoveDraw = 3;
constexpr int kRepetitionDraw = 4;
constexpr int kStalemate = 5;
constexpr int kInsufficientMaterial = 6;

// The square held by a slot of the piece lists.
inline Square& slot_square(PieceSlot slot) { return pieces[slot_color(slot)][slot_number(slot)]; }

}  // namespace tavik
