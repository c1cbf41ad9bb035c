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

}  // namespace tavik
