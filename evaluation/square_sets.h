#pragma once
// The square sets and per-square tables that the evaluation's terms are counted on: files,
// ranks, the fills towards either side, and per mailbox cell the values that a pawn's advance
// or the phase decides.

#include <cstdint>

#include "position/evaluation_weights.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik::eval {

constexpr SquareSet make_file_set(int file) {
  return file >= 1 && file <= 8 ? SquareSet{0x0101010101010101} << (file - 1) : 0;
}
// The squares of each file 0..9; files 0 and 9, beside the board, are empty.
constexpr SquareSet kFileSets[10] = {
    make_file_set(0), make_file_set(1), make_file_set(2), make_file_set(3), make_file_set(4),
    make_file_set(5), make_file_set(6), make_file_set(7), make_file_set(8), make_file_set(9)};
inline SquareSet file_set(int file) { return kFileSets[file]; }

// The squares of the files whose bits (bit f - 1 for file f) are set.
inline SquareSet files_set(unsigned files) { return files * SquareSet{0x0101010101010101}; }

// The ranks 1 and 8, where only a set-up position can have pawns.
constexpr SquareSet kEdgeRanks = SquareSet{0xff} | SquareSet{0xff} << 56;
// Per colour, its relative ranks 2 and 7.
constexpr SquareSet kRelativeRank2[2] = {SquareSet{0xff} << 48, SquareSet{0xff} << 8};
constexpr SquareSet kRelativeRank7[2] = {SquareSet{0xff} << 8, SquareSet{0xff} << 48};

// The squares of a set and every square beyond them towards rank 8 (north) or rank 1 (south).
constexpr SquareSet fill_north(SquareSet set) {
  set |= set << 8;
  set |= set << 16;
  return set | set << 32;
}
constexpr SquareSet fill_south(SquareSet set) {
  set |= set >> 8;
  set |= set >> 16;
  return set | set >> 32;
}
// The squares on the files beside those of a set, on the same ranks.
constexpr SquareSet beside(SquareSet set) {
  return ((set << 1) & ~make_file_set(1)) | ((set >> 1) & ~make_file_set(8));
}

// The mailbox square of the lowest square of a set.
inline Square first_square(SquareSet set) { return kPlacement.square[__builtin_ctzll(set)]; }

// The number of squares in a set that holds few of them.
inline int count_squares(SquareSet set) {
  int count = 0;
  for (; set != 0; set &= set - 1) ++count;
  return count;
}

// The number of squares of a set that lie on one file, the file's lowest square at bit
// `shift`.
inline int count_on_file(SquareSet set, int shift) {
  const SquareSet column = (set >> shift) & SquareSet{0x0101010101010101};
  return static_cast<int>((column * SquareSet{0x0101010101010101}) >> 56);
}

// The relative rank, seen from colour c, of c's pawn on a file that stands nearest c's own
// back rank, but at most 7: 7 when c has no pawn there (files 0 and 9 included) or only one
// on its relative rank 8. pawns_on_file holds c's pawns of that file.
template <int c>
constexpr int rear_pawn(SquareSet pawns_on_file) {
  if (pawns_on_file == 0) return 7;
  int rr;
  if constexpr (c == kWhite) {
    rr = (__builtin_ctzll(pawns_on_file) >> 3) + 1;
  } else {
    rr = 8 - ((63 - __builtin_clzll(pawns_on_file)) >> 3);
  }
  return rr < 7 ? rr : 7;
}
// The relative rank, seen from colour c, of the enemy pawn on a file that stands nearest the
// enemy's own back rank; 2 when the enemy has none there. enemy_on_file holds them.
template <int c>
inline int enemy_rear_pawn(SquareSet enemy_on_file) {
  return 9 - rear_pawn<c ^ 1>(enemy_on_file);
}

// Per cell of the mailbox: the piece-square values that the phase or a pawn's advance
// decides, its relative ranks, bit index and file, and the support set of a pawn standing on
// it. Border cells hold 0 everywhere.
struct SquareData {
  std::int16_t pawn_advance[2][kBoardCells];  // pawn_table[file][relative rank]
  std::int16_t king[2][kBoardCells];          // king_table[file][relative rank]
  std::int16_t king_endgame[kBoardCells];     // king_endgame_table[file][rank]
  std::int8_t relative[2][kBoardCells];       // relative rank per colour
  std::int8_t bit_index[kBoardCells];
  SquareSet neighbours[kBoardCells];  // the two files beside it
  // A pawn of the colour here is backward unless an own pawn stands in this set: the files
  // beside it, up to its own relative rank. A pawn on relative rank 7 or 8 never is (the set
  // is full then).
  SquareSet support[2][kBoardCells];
};

constexpr SquareData make_square_data() {
  SquareData d{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square q = square_of(file, rank);
      d.bit_index[q] = static_cast<std::int8_t>((rank - 1) * 8 + file - 1);
      d.neighbours[q] = make_file_set(file - 1) | make_file_set(file + 1);
      for (int c = kBlack; c <= kWhite; ++c) {
        const int rr = relative_rank[c][rank];
        d.pawn_advance[c][q] = static_cast<std::int16_t>(pawn_table[file][rr]);
        d.king[c][q] = static_cast<std::int16_t>(king_table[file][rr]);
        d.relative[c][q] = static_cast<std::int8_t>(rr);
        SquareSet support = 0;
        for (int other_rank = 1; other_rank <= 8; ++other_rank) {
          const SquareSet row = SquareSet{0xff} << ((other_rank - 1) * 8);
          if (relative_rank[c][other_rank] <= rr) support |= d.neighbours[q] & row;
        }
        d.support[c][q] = rr >= 7 ? ~SquareSet{0} : support;
      }
      d.king_endgame[q] = static_cast<std::int16_t>(king_endgame_table[file][rank]);
    }
  }
  return d;
}

// True when the tables that the per-square data copies fit its 16-bit cells.
constexpr bool square_values_fit() {
  for (int file = 1; file <= 8; ++file) {
    for (int rank = 1; rank <= 8; ++rank) {
      for (const int value :
           {pawn_table[file][rank], king_table[file][rank], king_endgame_table[file][rank]}) {
        if (value < -32768 || value > 32767) return false;
      }
    }
  }
  return true;
}
static_assert(square_values_fit(),
              "the table values fit the 16-bit cells of the per-square data: moved by "
              "pawn_table, king_table and king_endgame_table");

constexpr SquareData kSquare = make_square_data();

}  // namespace tavik::eval
