#pragma once
// Playing a move in the game: the one way a move joins the game record, whoever plays it
// (typed at the console, listed by "position", read from a PGN file, replayed, the engine's).

#include "base/types.h"

namespace tavik {

// What becomes of the piece lists after a move of the game.
enum class ListsAfterMove {
  kRebuilt,  // rebuilt from the board, in board order
  kAsMade,   // left as make_move leaves them
};

// Plays a legal move of the current position as a move of the game, which must have room for
// it (game_is_full). The move stays in the record: nothing takes it back with unmake_move
// (taking moves back replays the record), so the clock it saved at this search ply is free
// for the next move.
void play_game_move(const Move& move, ListsAfterMove lists);

}  // namespace tavik
