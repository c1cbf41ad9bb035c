#pragma once
// The static evaluation of the current position.

namespace tavik {

// The score of the current position in centipawns, positive when the side to move stands
// better.
int evaluate();

// piece_count as it was when the search under way started (set by the search).
extern int start_piece_count;

}  // namespace tavik
