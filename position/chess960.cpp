#include "position/chess960.h"

#include <cstdio>

namespace tavik {

namespace {

// The files (0 to 4) of the two knights among the five files left after the bishops and the
// queen, by the number's last digit.
constexpr int kKnightFiles[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                     {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};

// Puts piece on the index-th file (from 0) still free on the rank.
void put_on_free_file(char (&rank)[9], int index, char piece) {
  for (int file = 0; file < 8; ++file) {
    if (rank[file] != ' ') continue;
    if (index-- == 0) {
      rank[file] = piece;
      return;
    }
  }
}

}  // namespace

// The numbering of the set-ups: the light-squared bishop's file (b, d, f, h) is the number's
// remainder by 4, the dark-squared bishop's (a, c, e, g) the next remainder by 4, the
// queen's free file the next by 6, the knights' pair what is left (0 to 9); rook, king, rook
// take the three files left, in this order.
void chess960_start_fen(int number, char* text) {
  if (number < 0 || number >= kChess960Positions) number = 518;
  char rank[9] = "        ";
  int rest = number;
  rank[2 * (rest % 4) + 1] = 'B';
  rest /= 4;
  rank[2 * (rest % 4)] = 'B';
  rest /= 4;
  put_on_free_file(rank, rest % 6, 'Q');
  rest /= 6;
  // The second knight first: putting the first would shift the free files after it.
  put_on_free_file(rank, kKnightFiles[rest][1], 'N');
  put_on_free_file(rank, kKnightFiles[rest][0], 'N');
  put_on_free_file(rank, 0, 'R');
  put_on_free_file(rank, 0, 'K');
  put_on_free_file(rank, 0, 'R');
  char rook_files[2] = {};
  int rooks = 0;
  char black[9] = {};
  for (int file = 0; file < 8; ++file) {
    black[file] = static_cast<char>(rank[file] | 0x20);
    if (rank[file] == 'R') rook_files[rooks++] = static_cast<char>('A' + file);
  }
  std::snprintf(text, 64, "%s/pppppppp/8/8/8/8/PPPPPPPP/%s w %c%c%c%c - 0 1", black, rank,
                rook_files[1], rook_files[0], rook_files[1] | 0x20, rook_files[0] | 0x20);
}

}  // namespace tavik
