#pragma once
// Moves typed at the console: playing them in the game, and the messages that tell why a typed
// text is no move (the text is read by read_typed_move, position/typed_move.h).

#include "base/types.h"
#include "position/typed_move.h"

namespace tavik {

// Plays a legal move in the game as a typed move is played, and shows the board; false (and
// the error said) when the game is too long.
bool play_typed_game_move(const Move& move);

// Plays the line when it is written as a move in one of the forms beyond coordinates (Nf3,
// exd5, O-O, e8=Q, e2-e4, e4xd5, b7xa8q), or tells why that move cannot be played, or what is
// wrong with a line written almost as a move (Nf9, Nf3q); false (and nothing said) when the
// line is not written like a move.
bool play_or_explain_written_move(const char* line);

// When the game is over (a result announced, or the side to move mated or stalemated), says
// so and how to go on, and returns true; false otherwise.
bool refuse_move_after_game_end();

// For a line typed as coordinates (it begins with a letter, a digit, a letter and a digit)
// that is no legal move, the error that the reading's verdict names.
void explain_coordinate_move(const char* line, const TypedMoveReading& reading);

}  // namespace tavik
