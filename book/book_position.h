#pragma once
// The book by position, for a game that did not begin at the standard start: a line fits when
// one of its positions is the current one and the line goes on from there. The line's moves
// are replayed from the standard start on a board of the lookup's own (the game position is
// not touched), and each position reached is compared with the current one by its key: the
// pieces on their squares, the castling rights and the side to move. The en-passant part of
// the key is left out, since interfaces write a FEN's en-passant field either after every
// double step or only where a capture is possible; the move taken from the line is checked for
// legality before it is played.

#include "base/types.h"
#include "book/book_line.h"

namespace tavik {

// The current position as a book line must reach it.
struct BookTarget {
  HashKey key;  // its key without the en-passant part
  int pieces;   // its pieces, kings included: a line that has fewer never comes back to it
};

// The target of the current position.
BookTarget current_book_target();

// The index of the token that the line plays from the target: the first ply of the line whose
// position is the target and after which a token follows; -1 when there is none. Replaying
// stops at the first token that is no move of the position reached.
int token_after_position(const LineTokens& tokens, const BookTarget& target);

}  // namespace tavik
