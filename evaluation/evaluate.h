#pragma once
// The static evaluation of the current position.

namespace tavik {

// Working storage of the evaluation, cleared at every call and read by nothing else.
extern int bishop_count[2];
extern int weak_square_marks[10][10];  // [file 1..8][rank 1..8]

// The score of the current position in centipawns, positive when the side to move stands
// better.
int evaluate();

}  // namespace tavik
