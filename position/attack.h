#pragma once
// Attack detection and the legality test of a move just made.

#include "base/types.h"

namespace tavik {

// True if a piece of colour attacks square in the current position.
bool is_attacked(Square square, int colour);
// True if the move make_move has just played is legal (the mover's king is safe; for
// castling, the squares the king stands on, crosses and reaches are not attacked).
bool king_safe_after(const Move& move);

}  // namespace tavik
