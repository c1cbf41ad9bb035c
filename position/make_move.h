#pragma once
// Playing moves on the game position and taking them back.

#include "base/types.h"

namespace tavik {

// Plays a pseudo-legal move and pushes it onto the game record, keeping the key up to date.
void make_move(const Move& move);
// Takes back the last move made, which must be the move given.
void unmake_move(const Move& move);
// Rebuilds the piece lists from the board (between moves of the game, never in a search).
void build_piece_lists();
// The same without the Debug builds' check of the board invariants: for set-up, which rebuilds
// the lists before the rest of the position is in place.
void build_piece_lists_unchecked();

}  // namespace tavik
