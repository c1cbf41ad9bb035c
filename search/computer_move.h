#pragma once
// The engine's turn.

#include "search/search_state.h"  // announced_phase: the game phase last announced
#include "search/turn.h"

namespace tavik {

// Chooses a move for the side to move (book or search) under the limits of "go", plays and
// reports it (or only answers it, as the limits say), and announces the result when the game
// is over.
void computer_move(const SearchLimits& limits);
// The same at the console: no limits but the settings' (and the MultiPV option's).
void computer_move();

}  // namespace tavik
