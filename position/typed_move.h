#pragma once
// Moves as text typed at the console or listed by "position": the one reader of a typed move
// (coordinates first, then the written forms), which says which move the text is or why it is
// none, and the playing of a listed move in the game.

#include "position/game_move.h"
#include "position/san.h"

namespace tavik {

// What reading a typed move found, as coordinates.
enum class TypedMoveVerdict {
  kLegal,             // a legal move of the position: it is in `move`
  kNotAPossibleMove,  // the text does not begin with two squares
  kNotLegal,          // two squares that name no legal move, as typed or as written
  kNoPromotionPiece,  // the squares of a promotion without one of the pieces n, b, r, q
  kNotAPromotion,     // the squares of a legal move that does not promote, with a piece
  kTextAfterMove,     // a legal move followed by more text: `move_length` characters long
};

// The reading of a typed move.
struct TypedMoveReading {
  TypedMoveVerdict verdict = TypedMoveVerdict::kNotAPossibleMove;
  Move move{};              // the legal move (kLegal): as read from coordinates, or the
                            // generated move that the written forms name
  int move_length = 0;      // of the legal move the text begins with (kTextAfterMove)
  MoveTextReading written;  // the text read in the written forms (SAN, the game list's), when
                            // its coordinates are no legal move
};

// Reads a typed move on the current position (whose kings are both on the board): the exact
// coordinates of a legal move (e2e4, e7e8q) first, then the written forms (Nf3, e2-e4, O-O).
// When neither is legal, verdict tells what the coordinates were and written why the text is
// no written move. The position is unchanged on return.
TypedMoveReading read_typed_move(const char* text);

// What playing a move listed by "position" came to.
enum class TypedMove {
  kNotAMove,     // the text names no possible move
  kIllegal,      // a possible move, but not legal here
  kGameTooLong,  // the game record has no room for another move
  kPlayed,       // played in the game
};

// Plays the move of the coordinate text (e2e4, e7e8q) in the game when it is legal and the
// game has room for it, the piece lists after it as lists says.
TypedMove play_move_text(const char* text, ListsAfterMove lists);

}  // namespace tavik
