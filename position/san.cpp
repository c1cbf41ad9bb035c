#include "position/san.h"

#include <cstring>

#include "position/legal_moves.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/position.h"

namespace tavik {

namespace {

// What a move text names, before it is matched against the moves of the position.
struct MovePattern {
  int kind = 0;       // kind of the moving piece; 0 for any (coordinates)
  int castling = 0;   // kKingsideCastling or kQueensideCastling, else 0
  int from_file = 0;  // 0 when not named
  int from_rank = 0;  // 0 when not named
  Square to = 0;
  int promotion_kind = 0;    // 0 when no new piece is named
  bool coordinates = false;  // both squares named: castling is the king's two-square move
};

bool is_file_letter(char c) { return c >= 'a' && c <= 'h'; }
bool is_rank_digit(char c) { return c >= '1' && c <= '8'; }

// The kind named by a piece letter of standard algebraic notation, 0 for other characters.
int kind_of_piece_letter(char c) {
  switch (c) {
    case 'P': return kPawn;
    case 'N': return kKnight;
    case 'B': return kBishop;
    case 'R': return kRook;
    case 'Q': return kQueen;
    case 'K': return kKing;
    default: return 0;
  }
}

// The kind a pawn becomes, named by a letter in either case, 0 for other characters.
int kind_of_promotion_letter(char c) {
  switch (c) {
    case 'N':
    case 'n': return kKnight;
    case 'B':
    case 'b': return kBishop;
    case 'R':
    case 'r': return kRook;
    case 'Q':
    case 'q': return kQueen;
    default: return 0;
  }
}

constexpr char kPieceLetters[8] = {' ', 'P', 'N', 'B', 'R', 'Q', 'K', ' '};

bool is_castling(const Move& move) {
  return move.type == kKingsideCastling || move.type == kQueensideCastling;
}

// True when the side to move has a legal move. The moves are tried one search ply deeper, so
// that the halfmove clock saved by the caller's move stays in place.
bool has_legal_move() {
  const NestedMoves nested;
  return for_each_legal_move([](const Move&) { return true; });
}

// Reads the text of [begin, end) into the pattern; false when it is not written as a move.
bool read_pattern(const char* begin, const char* end, MovePattern& pattern) {
  const std::size_t length = static_cast<std::size_t>(end - begin);
  auto body_is = [&](const char* word) {
    return length == std::strlen(word) && std::strncmp(begin, word, length) == 0;
  };
  if (body_is("O-O") || body_is("0-0")) {
    pattern.castling = kKingsideCastling;
    pattern.kind = kKing;
    return true;
  }
  if (body_is("O-O-O") || body_is("0-0-0")) {
    pattern.castling = kQueensideCastling;
    pattern.kind = kKing;
    return true;
  }

  // The new piece of a promotion: "=Q", or the letter right after the target's rank.
  if (length >= 3 && kind_of_promotion_letter(end[-1]) != 0 &&
      (end[-2] == '=' || is_rank_digit(end[-2]))) {
    pattern.promotion_kind = kind_of_promotion_letter(end[-1]);
    end -= end[-2] == '=' ? 2 : 1;
  }
  if (end - begin < 2 || !is_file_letter(end[-2]) || !is_rank_digit(end[-1])) return false;
  pattern.to = square_of(end[-2] - 'a' + 1, end[-1] - '0');
  end -= 2;

  const char* cursor = begin;
  pattern.kind = kind_of_piece_letter(*cursor);
  if (pattern.kind != 0) ++cursor;
  // What stands between the piece letter and the target: origin file, rank or square, and
  // the capture mark ("-" too when a whole origin square is written).
  if (cursor < end && is_file_letter(*cursor)) pattern.from_file = *cursor++ - 'a' + 1;
  if (cursor < end && is_rank_digit(*cursor)) pattern.from_rank = *cursor++ - '0';
  const bool square_named = pattern.from_file != 0 && pattern.from_rank != 0;
  if (cursor < end && (*cursor == 'x' || (*cursor == '-' && square_named))) ++cursor;
  if (cursor != end) return false;

  if (pattern.kind == 0) {
    if (square_named) {
      pattern.coordinates = true;
    } else if (pattern.from_rank == 0) {
      // A pawn move: a push names only the target, a capture its file of origin.
      pattern.kind = kPawn;
      if (pattern.from_file == 0) pattern.from_file = file_of[pattern.to];
    } else {
      return false;
    }
  } else if (pattern.kind == kPawn && pattern.from_file == 0) {
    pattern.from_file = file_of[pattern.to];
  }
  // Only pawns promote, and a promotion is written after a pawn move or a pair of squares.
  if (pattern.promotion_kind != 0 && pattern.kind != kPawn && !pattern.coordinates) return false;
  return true;
}

// True when the move of the position is one the pattern names, the new piece aside.
bool fits(const MovePattern& pattern, const Move& move) {
  if (pattern.castling != 0) return move.type == pattern.castling;
  if (is_castling(move) && !pattern.coordinates) return false;
  if (written_target(move) != pattern.to) return false;
  if (pattern.kind != 0 && kind_of(game.board[move.from]) != pattern.kind) return false;
  if (pattern.from_file != 0 && file_of[move.from] != pattern.from_file) return false;
  if (pattern.from_rank != 0 && rank_of[move.from] != pattern.from_rank) return false;
  return true;
}

// The end of the text without the marks that may follow a move: "+", "#", "!" and "?".
const char* end_of_move(const char* text) {
  const char* end = text + std::strlen(text);
  while (end > text && (end[-1] == '+' || end[-1] == '#' || end[-1] == '!' || end[-1] == '?'))
    --end;
  return end;
}

}  // namespace

bool is_move_text(const char* text) {
  MovePattern pattern;
  return read_pattern(text, end_of_move(text), pattern);
}

MoveTextReading read_move_text(const char* text) {
  MoveTextReading reading;
  MovePattern pattern;
  if (!read_pattern(text, end_of_move(text), pattern)) return reading;
  reading.kind = pattern.kind;
  reading.castling = pattern.castling;
  reading.to = pattern.to;
  if (pattern.coordinates) reading.from = square_of(pattern.from_file, pattern.from_rank);

  MoveList list;
  const int count = generate_moves(list, false);
  int legal_count = 0;
  bool unsafe = false;
  bool promotes = false;
  for (int index = 1; index <= count; ++index) {
    const Move& move = list[index];
    if (!fits(pattern, move)) continue;
    const int promotion_kind = move.type == kPromotion ? kind_of(move.promotion) : 0;
    const bool legal = legal_when_made(move);
    if (promotion_kind != pattern.promotion_kind) {
      if (pattern.promotion_kind == 0 && legal && promotion_kind == kQueen) {
        promotes = true;
        if (legal_count == 0) reading.move = move;
      }
      continue;
    }
    if (!legal) {
      unsafe = true;
      continue;
    }
    if (legal_count == 0) reading.move = move;
    if (legal_count == 1) reading.other = move;
    ++legal_count;
  }
  if (legal_count == 1)
    reading.verdict = MoveTextVerdict::kLegal;
  else if (legal_count > 1)
    reading.verdict = MoveTextVerdict::kAmbiguous;
  else if (promotes)
    reading.verdict = MoveTextVerdict::kNoPromotionPiece;
  else if (unsafe)
    reading.verdict = MoveTextVerdict::kLeavesKingInCheck;
  else
    reading.verdict = MoveTextVerdict::kNoSuchMove;
  return reading;
}

void move_to_san(const Move& move, char* text) {
  int length = 0;
  auto append = [&](char c) { text[length++] = c; };
  auto append_square = [&](Square square) {
    append(static_cast<char>('a' + file_of[square] - 1));
    append(static_cast<char>('0' + rank_of[square]));
  };

  if (move.type == kKingsideCastling || move.type == kQueensideCastling) {
    for (const char* c = move.type == kKingsideCastling ? "O-O" : "O-O-O"; *c != '\0'; ++c)
      append(*c);
  } else {
    const int kind = kind_of(game.board[move.from]);
    if (kind == kPawn) {
      if (file_of[move.from] != file_of[move.to]) {
        append(static_cast<char>('a' + file_of[move.from] - 1));
        append('x');
      }
    } else {
      append(kPieceLetters[kind]);
      // The origin is named as far as another legal move of the same kind of piece to the
      // same square needs it: its file if that tells them apart, else its rank, else both.
      bool shared = false;
      bool same_file = false;
      bool same_rank = false;
      MoveList list;
      const int count = generate_moves(list, false);
      for (int index = 1; index <= count; ++index) {
        const Move& rival = list[index];
        if (rival.to != move.to || rival.from == move.from || is_castling(rival) ||
            kind_of(game.board[rival.from]) != kind || !legal_when_made(rival))
          continue;
        shared = true;
        if (file_of[rival.from] == file_of[move.from]) same_file = true;
        if (rank_of[rival.from] == rank_of[move.from]) same_rank = true;
      }
      if (shared && (!same_file || same_rank))
        append(static_cast<char>('a' + file_of[move.from] - 1));
      if (shared && same_file) append(static_cast<char>('0' + rank_of[move.from]));
      if (move.captured != 0) append('x');
    }
    append_square(move.to);
    if (move.type == kPromotion) {
      append('=');
      append(kPieceLetters[kind_of(move.promotion)]);
    }
  }

  make_move(move);
  if (side_to_move_in_check()) append(has_legal_move() ? '+' : '#');
  unmake_move(move);
  text[length] = '\0';
}

}  // namespace tavik
