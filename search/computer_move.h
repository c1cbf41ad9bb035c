#pragma once
// The engine's turn.

namespace tavik {

extern int announced_phase;  // the game phase last announced; 3 at start

// Chooses a move for the side to move (book or search), plays and reports it, and
// announces the result when the game is over.
void computer_move();

}  // namespace tavik
