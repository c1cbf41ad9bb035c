#pragma once
// The one game position and the record of the game that led to it (position/game.h), with
// the results of a game and the piece lists' slots.

#include "base/types.h"
#include "position/game.h"
#include "position/tables.h"

namespace tavik {

// The most half-moves a game holds, whoever plays them: typed, "position" list or engine moves.
constexpr int kLongestGame = kMaxGamePly - 1;
// True when the game holds kLongestGame half-moves, so that no move may be added.
inline bool game_is_full() { return game.game_ply >= kLongestGame; }

// Game results.
constexpr int kNoResult = 0;
constexpr int kWhiteMates = 1;
constexpr int kBlackMates = 2;
constexpr int kFiftyMoveDraw = 3;
constexpr int kRepetitionDraw = 4;
constexpr int kStalemate = 5;
constexpr int kInsufficientMaterial = 6;

// The square held by a slot of the piece lists.
inline Square& slot_square(PieceSlot slot) {
  return game.pieces[slot_color(slot)][slot_number(slot)];
}

}  // namespace tavik
