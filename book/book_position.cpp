#include "book/book_position.h"

#include "base/config.h"
#include "position/keys.h"
#include "position/position.h"
#include "position/tables.h"

namespace tavik {

namespace {

// The castling rights by bit: white kingside 1, white queenside 2, black kingside 4, black
// queenside 8; the castled flags above them are not part of the key.
constexpr int kRightBits = 15;

// The board a book line is replayed on.
struct ReplayBoard {
  PieceCode cell[kBoardCells];  // 0 empty; only the 64 squares are used
  int side;                     // to move
  int castling;                 // rights, as the bits above
  int pieces;                   // on the board, kings included
  HashKey key;                  // without the en-passant part
};

// The key part of a castling word.
HashKey castling_key(int castling) {
  HashKey key{0, 0};
  for (int right = 1; right <= 4; ++right)
    xor_key(key, castle_keys[right][(castling >> (right - 1)) & 1]);
  return key;
}

// Puts a piece on an empty square, or lifts it from its square.
void toggle(ReplayBoard& board, Square square, PieceCode piece) {
  board.cell[square] = board.cell[square] == kEmpty ? piece : kEmpty;
  xor_key(board.key, piece_keys[piece][square]);
}

// The piece code of a FEN letter; 0 for any other character.
PieceCode piece_of_letter(char letter) {
  constexpr const char* kLetters = " pnbrqk";
  const bool white = letter >= 'A' && letter <= 'Z';
  const char lower = white ? static_cast<char>(letter - 'A' + 'a') : letter;
  for (int kind = kPawn; kind <= kKing; ++kind)
    if (kLetters[kind] == lower) return piece_code(white ? kWhite : kBlack, kind);
  return kEmpty;
}

// The standard start position, where every book line begins.
ReplayBoard standard_start() {
  ReplayBoard board{};
  int rank = 8;
  int file = 1;
  for (const char* at = kStandardStartPosition; *at != ' ' && *at != '\0'; ++at) {
    if (*at == '/') {
      --rank;
      file = 1;
    } else if (*at >= '1' && *at <= '8') {
      file += *at - '0';
    } else {
      toggle(board, square_of(file++, rank), piece_of_letter(*at));
      ++board.pieces;
    }
  }
  board.side = kWhite;
  board.castling = kRightBits;
  xor_key(board.key, castling_key(board.castling));
  xor_key(board.key, color_keys[kWhite]);
  return board;
}

// The square named at text (a file letter and a rank digit); 0 when it names none.
Square square_at(const char* text) {
  if (text[0] < 'a' || text[0] > 'h' || text[1] < '1' || text[1] > '8') return 0;
  return square_of(text[0] - 'a' + 1, text[1] - '0');
}

// The rights that a move from or to the square takes away.
int rights_lost_at(Square square) {
  if (square == square_of(1, 1)) return 2;
  if (square == square_of(8, 1)) return 1;
  if (square == square_of(1, 8)) return 8;
  if (square == square_of(8, 8)) return 4;
  return 0;
}

// Plays the move of text on the board: a piece of the side to move goes to a square that holds
// no piece of its own nor a king, with castling (the king two files aside: its rook follows),
// en passant (a pawn to the empty square beside: the pawn passed is taken) and promotion (a
// fifth letter, required on the last rank). False, with the board left as it may be, when the
// text is no such move.
bool replay_move(ReplayBoard& board, const char* text, int length) {
  if (length != 4 && length != 5) return false;
  const Square from = square_at(text);
  const Square to = square_at(text + 2);
  if (from == 0 || to == 0 || from == to) return false;
  const PieceCode piece = board.cell[from];
  const PieceCode target = board.cell[to];
  if (piece == kEmpty || color_of(piece) != board.side) return false;
  if (target != kEmpty && (color_of(target) == board.side || kind_of(target) == kKing))
    return false;
  const int kind = kind_of(piece);
  const int colour = board.side;
  const int last_rank = colour == kWhite ? 8 : 1;
  PieceCode arriving = piece;
  if (kind == kPawn && rank_of[to] == last_rank) {
    if (length != 5) return false;
    const PieceCode promoted = piece_of_letter(text[4]);
    const int promoted_kind = kind_of(promoted);
    if (promoted == kEmpty || promoted_kind == kPawn || promoted_kind == kKing) return false;
    arriving = piece_code(colour, promoted_kind);
  } else if (length != 4) {
    return false;
  }

  if (target != kEmpty) {
    toggle(board, to, target);
    --board.pieces;
  } else if (kind == kPawn && file_of[from] != file_of[to]) {
    const Square passed = square_of(file_of[to], rank_of[from]);
    if (board.cell[passed] != piece_code(colour ^ 1, kPawn)) return false;
    toggle(board, passed, board.cell[passed]);
    --board.pieces;
  }
  toggle(board, from, piece);
  toggle(board, to, arriving);

  int castling = board.castling & ~(rights_lost_at(from) | rights_lost_at(to));
  if (kind == kKing) {
    castling &= colour == kWhite ? ~3 : ~12;
    const int step = file_of[to] - file_of[from];
    if (step == 2 || step == -2) {
      const int rank = rank_of[from];
      const Square home = square_of(step > 0 ? 8 : 1, rank);
      const Square beside = square_of(file_of[from] + step / 2, rank);
      const PieceCode rook = piece_code(colour, kRook);
      if (board.cell[home] != rook || board.cell[beside] != kEmpty) return false;
      toggle(board, home, rook);
      toggle(board, beside, rook);
    }
  }
  xor_key(board.key, castling_key(board.castling));
  xor_key(board.key, castling_key(castling));
  board.castling = castling;
  board.side = colour ^ 1;
  xor_key(board.key, color_keys[kBlack]);
  xor_key(board.key, color_keys[kWhite]);
  return true;
}

}  // namespace

BookTarget current_book_target() {
  BookTarget target{game.h_position, 0};
  xor_key(target.key, ep_keys[game.ep_square[game.game_ply]]);
  for (int rank = 1; rank <= 8; ++rank)
    for (int file = 1; file <= 8; ++file)
      target.pieces += game.board[square_of(file, rank)] != kEmpty;
  return target;
}

int token_after_position(const LineTokens& tokens, const BookTarget& target) {
  ReplayBoard board = standard_start();
  for (int ply = 0; ply < tokens.count; ++ply) {
    if (board.pieces < target.pieces) return -1;
    if (board.key == target.key) return ply;
    if (!replay_move(board, tokens.start[ply], tokens.length[ply])) return -1;
  }
  return -1;
}

}  // namespace tavik
