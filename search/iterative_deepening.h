#pragma once
// Iterative deepening: one search for the engine's move.

#include "base/types.h"

namespace tavik {

// Searches depth 1, 2, ... within the budget; best receives the root move of the last
// usable iteration (it is left alone when there was none).
void iterative_deepening(Move& best);

}  // namespace tavik
