#pragma once
// The static evaluation of the current position.

#include "evaluation/terms.h"

namespace tavik {

// The score of the current position in centipawns, positive when the side to move stands
// better.
int evaluate();

// The counts of every term of the current position in the phase in force, each worked out
// afresh (no cache or memo is read or changed): white's view of their sum (white_view_sum)
// is the score that evaluate() gives for white to move, its negation for black to move.
TermCounts count_terms();

// piece_count as it was when the search under way started (set by the search).
extern int start_piece_count;

}  // namespace tavik
