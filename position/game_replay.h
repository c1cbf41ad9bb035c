#pragma once
// Replaying the game record from the position it started from: for taking moves back, and
// for walking through the positions of the game (to write its moves down).

#include "base/types.h"

namespace tavik {

// Called with each recorded move of a replay, on the position before the move, with a
// generated move record; context is the caller's.
using ReplayVisit = void (*)(const Move& move, void* context);

// Sets the game back to its first plies half-moves: the position the game started from is
// set up again and the moves are played as game moves (the piece lists rebuilt after each).
// visit, when not null, is called before each move. False when a recorded move is not
// legal in the position it was played in (nothing can then be replayed after it).
bool replay_game(int plies, ReplayVisit visit, void* context);

// Calls visit before each move of the game, from the first to the last, then at_end (when not
// null) on the position after the last move, and leaves the position and the game record
// exactly as they were, stale slot pointers of empty squares included. False as replay_game
// (the position is then the one before the move that failed).
bool walk_game(ReplayVisit visit, void (*at_end)(void* context), void* context);

}  // namespace tavik
