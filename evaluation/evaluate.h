#pragma once
// The static evaluation of the current position.

namespace tavik {

// The score of the current position in centipawns, positive when the side to move stands
// better.
int evaluate();

}  // namespace tavik
