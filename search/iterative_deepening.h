#pragma once
// Iterative deepening: one search for the engine's move.

#include "base/types.h"

namespace tavik {

// Searches depth 1, 2, ... within the budget; best receives the root move of the last
// usable iteration (it is left alone when there was none).
void iterative_deepening(Move& best);

// One iteration of the strong search: the root searched to depth d in a window around the
// last iteration's score (one line wanted, from the fifth iteration on), widened until the
// score falls inside it.
int strong_iteration(int d);
// Forgets the scores of every killer record, after an iteration; the killer codes stay.
void forget_killer_scores();

}  // namespace tavik
