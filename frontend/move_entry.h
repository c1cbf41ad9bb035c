#pragma once
// Moves typed in the forms beyond coordinates: standard algebraic notation (Nf3, exd5, O-O,
// e8=Q) and the forms the game list prints (e2-e4, e4xd5, b7xa8q).

namespace tavik {

// Plays the line when it names exactly one legal move in one of these forms; true when it
// was played. Says nothing otherwise: the caller reports the coordinate reading's error.
bool play_written_move(const char* line);

// Plays the line when it is written as a move in one of these forms, or tells why that move
// cannot be played; false (and nothing said) when the line is not written as a move.
bool play_or_explain_written_move(const char* line);

// When the game is over (a result announced, or the side to move mated or stalemated), says
// so and how to go on, and returns true; false otherwise.
bool refuse_move_after_game_end();

// For a coordinate move (line begins with two squares) that is not legal as typed, prints the
// error that fits when the squares name a legal move but the rest does not (a promotion piece
// missing, another letter where one belongs, text after the move); true when it printed one.
bool explain_coordinate_move(const char* line);

}  // namespace tavik
