#pragma once
// The one game position and the record of the game that led to it (position/game.h), under
// the names every module reads it by.

#include "base/types.h"
#include "position/game.h"
#include "position/tables.h"

namespace tavik {

// The names every module reads the game's parts by: references to the members of game.
inline constexpr auto& board = game.board;
inline constexpr auto& pieces = game.pieces;
inline constexpr auto& pieces_number = game.pieces_number;
inline constexpr auto& pieces_ptr = game.pieces_ptr;
inline constexpr auto& moved = game.moved;
inline constexpr auto& king_position = game.king_position;
inline constexpr auto& piece_count = game.piece_count;
inline constexpr auto& active_color = game.active_color;
inline constexpr auto& computer_color = game.computer_color;
inline constexpr auto& game_ply = game.game_ply;
inline constexpr auto& move_history = game.move_history;
inline constexpr auto& castle_status = game.castle_status;
inline constexpr auto& ep_square = game.ep_square;
inline constexpr auto& h_position = game.h_position;
inline constexpr auto& h_position_history = game.h_position_history;
inline constexpr auto& halfmove = game.halfmove;
inline constexpr auto& fullmove = game.fullmove;
inline constexpr auto& search_ply = game.search_ply;
inline constexpr auto& halfmove_stack = game.halfmove_stack;
inline constexpr auto& halfmove_stack_owner = game.halfmove_stack_owner;
inline constexpr auto& result = game.result;
inline constexpr auto& repetition_count = game.repetition_count;

// The most half-moves a game holds, whoever plays them: typed, "position" list or engine moves.
constexpr int kLongestGame = kMaxGamePly - 1;
// True when the game holds kLongestGame half-moves, so that no move may be added.
inline bool game_is_full() { return game_ply >= kLongestGame; }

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
