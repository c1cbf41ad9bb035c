#pragma once
// Texts written almost as a move (Nf9, Nf3q, Ng5x, nf3, O-O-O-O): what is wrong with them, so
// that the error can say it instead of taking them for an unknown command.

namespace tavik {

// What is wrong with a text written almost as a move.
enum class MoveTypo {
  kNone,            // the text is written as a move, or not written like one at all
  kTextAfterMove,   // a written move followed by more text: the move is `at` characters long
  kNotAFile,        // the letter at `at` stands where a file a..h belongs
  kNotARank,        // the digit at `at` stands where a rank 1..8 belongs
  kLowerCasePiece,  // the piece letter at the start is lower case (nf3 for Nf3)
  kCastling,        // a run of O, 0 and - that is no castling
  kMalformed,       // any other arrangement of the characters of a move
};

// The typo and where it is in the text.
struct MoveTypoReading {
  MoveTypo typo = MoveTypo::kNone;
  int at = 0;
};

// Reads the text (one line, without blanks) for a typo of a move in standard algebraic
// notation or in the game list's forms; whatever the position.
MoveTypoReading find_move_typo(const char* text);

}  // namespace tavik
