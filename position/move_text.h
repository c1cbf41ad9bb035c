#pragma once
// Coordinate move text: e2e4, e1g1 (e1h1 in Chess960), e7e8q.

#include "base/types.h"

namespace tavik {

// The target square a move's text names: for castling in a game of Chess960 the square of the
// king's own rook (the king takes its rook: e1h1), else the move's target.
Square written_target(const Move& move);
// Writes the move's text into text (at least 6 characters), zero-terminated.
void move_to_text(const Move& move, char* text);
// Fills move from text against the current position; true if the first four characters
// form two squares.
bool parse_move(const char* text, Move& move);
// Fills move with the legal move of the current position whose text is exactly text; false
// when there is none (move is then unchanged).
bool find_legal_move(const char* text, Move& move);
// True if text is exactly the text of a legal move in the current position.
bool is_legal_move(const char* text);

}  // namespace tavik
