#pragma once
// Playing a move given as coordinate text (typed at the console or listed by "position") on
// the game position, after the checks every such move passes.

namespace tavik {

enum class TypedMove {
  kNotAMove,     // the text names no possible move
  kIllegal,      // a possible move, but not legal here
  kGameTooLong,  // the game record has no room for another move
  kPlayed,       // made on the game position (the piece lists are the caller's to rebuild)
};

// Plays the move of the text (e2e4, e7e8q) when it is legal and the game has room for it.
TypedMove play_move_text(const char* text);

}  // namespace tavik
