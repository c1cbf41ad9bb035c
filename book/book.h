#pragma once
// The opening book: lookup and builder.

#include "base/types.h"

namespace tavik {

// Fills move with a book move for the current game; true when one was found and is legal.
bool book_move(Move& move);
// Rebuilds etc/opening_book.txt from etc/games.txt.
void make_book();

}  // namespace tavik
