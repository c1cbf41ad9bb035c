#pragma once
// Whether two copies of the game hold the same position: what a move made and taken back, or
// a command that only looks at the position, must leave as it was.

#include "position/game.h"

namespace tavik {

// True when a and b hold the same position: the board, the disturbance counters, the piece
// lists with the slot of each occupied square, the kings (on a playable position alone: on
// another one king_position names whichever king moved last), the placement, the side to
// move, the ply, the clocks, and the castling word, en-passant square and key of that ply. The
// record above the ply and the slots of empty squares are scratch, and are not compared.
bool same_position(const Game& a, const Game& b);

}  // namespace tavik
