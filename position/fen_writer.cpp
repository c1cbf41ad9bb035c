#include <cstdio>

#include "position/fen.h"
#include "position/position.h"

namespace tavik {

namespace {

// The FEN letter of each piece code; a blank for codes that are no piece.
constexpr char kFenLetters[16] = {' ', 'p', 'n', 'b', 'r', 'q', 'k', ' ',
                                  ' ', 'P', 'N', 'B', 'R', 'Q', 'K', ' '};

}  // namespace

void write_fen(char* text) {
  int length = 0;
  for (int rank = 8; rank >= 1; --rank) {
    int empty = 0;
    for (int file = 1; file <= 8; ++file) {
      const PieceCode piece = game.board[square_of(file, rank)];
      if (piece == kEmpty || piece == kOffBoard) {
        ++empty;
        continue;
      }
      if (empty > 0) text[length++] = static_cast<char>('0' + empty);
      empty = 0;
      text[length++] = kFenLetters[piece];
    }
    if (empty > 0) text[length++] = static_cast<char>('0' + empty);
    if (rank > 1) text[length++] = '/';
  }
  text[length++] = ' ';
  text[length++] = game.active_color == kWhite ? 'w' : 'b';
  text[length++] = ' ';
  const int castling = game.castle_status[game.game_ply];
  const int rights_start = length;
  // K, Q, k and q for the rights of standard chess, the rook's file (Shredder-FEN) for any
  // other, white's first and the kingside first.
  for (const int index : {2, 3, 0, 1}) {
    if ((castling & kCastlingRightBit[index]) == 0) continue;
    const CastlingSide& side = game.castling_setup.side[index];
    const char letter = side == kStandardCastling.side[index]
                            ? "KQ"[index & 1]
                            : static_cast<char>('A' + file_of[side.rook_from] - 1);
    text[length++] = index < 2 ? static_cast<char>(letter | 0x20) : letter;
  }
  if (length == rights_start) text[length++] = '-';
  text[length++] = ' ';
  const Square ep = game.ep_square[game.game_ply];
  if (ep != 0) {
    text[length++] = static_cast<char>('a' + file_of[ep] - 1);
    text[length++] = static_cast<char>('0' + rank_of[ep]);
  } else {
    text[length++] = '-';
  }
  std::snprintf(text + length, static_cast<std::size_t>(kFenBufferSize - length), " %d %d",
                game.halfmove, game.fullmove);
}

}  // namespace tavik
