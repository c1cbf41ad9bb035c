#pragma once
// Pseudo-legal move generation.

#include "base/types.h"

namespace tavik {

// Lists the pseudo-legal moves of the side to move into entries 1..n of list and returns n;
// with captures_only, only captures (en passant included) and promotions.
int generate_moves(Move* list, bool captures_only);

}  // namespace tavik
