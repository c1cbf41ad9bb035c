#pragma once
// The static evaluation of the current position.

#include "evaluation/terms.h"
#include "position/game.h"

namespace tavik {

// The score of the current position in centipawns, positive when the side to move stands
// better.
int evaluate();

// The counts of every term of the current position in the phase in force, each worked out
// afresh (no cache or memo is read or changed): white's view of their sum (white_view_sum)
// is the score that evaluate() gives for white to move, its negation for black to move.
TermCounts count_terms();

// What the evaluation knows of the game's clock (the repetition term reads it), as the
// search under way gives it: the clock of the engine's opponent, the opponent's increment and
// the reference budget of the game, in milliseconds. All 0 when no clock was given, and
// outside a search.
struct EvaluationClock {
  int opponent_time = 0;
  int opponent_increment = 0;
  int base_time = 0;
};
extern EvaluationClock evaluation_clock;

}  // namespace tavik
