#pragma once
// Threefold repetition and the game phase: the rules themselves, inline, so that the search
// (at every node) and the evaluation (at every call) use these very routines.

#include "position/position.h"

namespace tavik {

constexpr int kOpening = 0;
constexpr int kMiddleGame = 1;
constexpr int kEndGame = 2;

// True if the current position has occurred three times since the last pawn move or
// capture; otherwise stores in repetition_count how often it has occurred (1 or 2).
inline bool is_repetition() {
  if (halfmove < 6) {
    repetition_count = 1;
    return false;
  }
  int count = 1;
  // Only positions since the last pawn move or capture, and none from before the set-up.
  const int lowest = game_ply - halfmove < 0 ? 0 : game_ply - halfmove;
  for (int ply = game_ply - 2; ply >= lowest; ply -= 2) {
    if (h_position_history[ply] == h_position && ++count > 2) return true;
  }
  repetition_count = count;
  return false;
}

// The game phase of the current position: 0 opening, 1 middle of game, 2 end of game. Past
// the opening once either side has castled, after the twentieth half-move, or once a side
// without castling rights (and nobody castled) has disturbed three of the six back-rank
// squares between its rooks.
inline int game_phase() {
  if (piece_count < 5) return kEndGame;
  const int castling = castle_status[game_ply];
  if ((castling & (kWhiteCastled | kBlackCastled)) != 0 || game_ply > 20) return kMiddleGame;
  // Per colour (black first): its rights together with both castled flags.
  constexpr int kRightsOrCastled[2] = {60, 51};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    if ((castling & kRightsOrCastled[colour]) != 0) continue;
    const Square base = square_of(1, relative_rank[colour][1]);  // the a-file square
    const int disturbed = (moved[base + 1] != 0) + (moved[base + 2] != 0) +
                          (moved[base + 3] != 0) + (moved[base + 4] != 0) +
                          (moved[base + 5] != 0) + (moved[base + 6] != 0);
    if (disturbed >= 3) return kMiddleGame;
  }
  return kOpening;
}

}  // namespace tavik
