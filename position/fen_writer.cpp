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
  if ((castling & kWhiteKingside) != 0) text[length++] = 'K';
  if ((castling & kWhiteQueenside) != 0) text[length++] = 'Q';
  if ((castling & kBlackKingside) != 0) text[length++] = 'k';
  if ((castling & kBlackQueenside) != 0) text[length++] = 'q';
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
