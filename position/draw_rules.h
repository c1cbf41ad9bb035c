#pragma once
// Threefold repetition and the game phase.

namespace tavik {

constexpr int kOpening = 0;
constexpr int kMiddleGame = 1;
constexpr int kEndGame = 2;

// True if the current position has occurred three times since the last pawn move or
// capture; otherwise stores in repetition_count how often it has occurred (1 or 2).
bool is_repetition();
// The game phase of the current position: 0 opening, 1 middle of game, 2 end of game.
int game_phase();

}  // namespace tavik
