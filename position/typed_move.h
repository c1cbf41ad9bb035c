#pragma once
// Playing a move given as coordinate text (typed at the console or listed by "position") on
// the game position, after the checks every such move passes.

#include "position/game_move.h"

namespace tavik {

enum class TypedMove {
  kNotAMove,     // the text names no possible move
  kIllegal,      // a possible move, but not legal here
  kGameTooLong,  // the game record has no room for another move
  kPlayed,       // played in the game
};

// Plays the move of the text (e2e4, e7e8q) in the game when it is legal and the game has room
// for it, the piece lists after it as lists says.
TypedMove play_move_text(const char* text, ListsAfterMove lists);

}  // namespace tavik
