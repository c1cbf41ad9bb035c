#pragma once
// Moves in standard algebraic notation (Nf3, exd5, O-O, e8=Q, Qh4xe1+) and in the forms the
// game list prints (e2-e4, e4xd5, b7xa8q): the writer and the reader, both judged against the
// legal moves of the current position.

#include "base/types.h"

namespace tavik {

// A buffer for the text of one move in standard algebraic notation (the longest is 7
// characters, such as Qh4xe1#).
constexpr int kSanSize = 16;

// Writes the standard algebraic notation of a legal move of the current position, with "+"
// for check and "#" for mate, into text (kSanSize characters). The move must carry the fields
// generate_moves fills in. The position is unchanged on return.
void move_to_san(const Move& move, char* text);

// What reading a move text found.
enum class MoveTextVerdict {
  kLegal,              // exactly one legal move fits: it is in `move`
  kNotMoveText,        // the text is not written as a move
  kNoSuchMove,         // no move of the side to move fits the text
  kLeavesKingInCheck,  // only moves that leave the mover's king attacked fit
  kAmbiguous,          // several legal moves fit: `move` and `other` are two of them
  kNoPromotionPiece,   // a pawn move that promotes, written without the new piece
};

// The reading of a move text, with what the text named (for the messages that explain it).
struct MoveTextReading {
  MoveTextVerdict verdict = MoveTextVerdict::kNotMoveText;
  Move move{};       // the legal move (kLegal), the first fitting move (kAmbiguous), the
                     // promotion to a queen that fits (kNoPromotionPiece)
  Move other{};      // a second fitting move (kAmbiguous)
  int kind = 0;      // kind of the piece named (kPawn .. kKing); kKing for castling
  int castling = 0;  // kKingsideCastling or kQueensideCastling when the text castles, else 0
  Square from = 0;   // the origin square when the text names one, else 0
  Square to = 0;     // the target square named (0 for castling)
};

// Reads a move of the side to move written in standard algebraic notation, in the forms the
// game list prints, or in coordinates, each with optional "+", "#", "!" and "?" marks after
// it. The position is unchanged on return.
MoveTextReading read_move_text(const char* text);

// True when the text is written as a move in one of the forms read_move_text reads, whatever
// the position.
bool is_move_text(const char* text);

}  // namespace tavik
