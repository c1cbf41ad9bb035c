#pragma once
// The material values and piece-square tables of the pieces: the placement sums that make and
// unmake keep up to date add them, and the evaluation reads them.

#include <array>

namespace tavik {

// A table indexed [file 1..8][rank 1..8]; row and column 0 are unused and hold 0.
using SquareTable = std::array<std::array<int, 9>, 9>;

namespace detail {

// Turns eight rows written as on a board diagram (rank 8 first, files a..h) into a
// [file][rank] table.
constexpr SquareTable from_diagram(const int (&rows)[8][8]) {
  SquareTable table{};
  for (int row = 0; row < 8; ++row)
    for (int file = 1; file <= 8; ++file) table[file][8 - row] = rows[row][file - 1];
  return table;
}

// pawn_table: the file weight times the steps made from the start rank (relative ranks 2..7).
constexpr SquareTable make_pawn_table() {
  constexpr int file_weight[9] = {0, 1, 2, 3, 4, 4, 3, 2, 1};
  SquareTable table{};
  for (int file = 1; file <= 8; ++file)
    for (int rank = 2; rank <= 7; ++rank) table[file][rank] = file_weight[file] * (rank - 2);
  return table;
}

// king_table: the back-rank values, then a fixed step down per rank away from it.
constexpr SquareTable make_king_table() {
  constexpr int back_rank[9] = {0, 4, 12, 8, 0, 0, 8, 12, 4};
  SquareTable table{};
  for (int file = 1; file <= 8; ++file) {
    table[file][1] = back_rank[file];
    for (int rank = 2; rank <= 8; ++rank) table[file][rank] = -4 * (rank - 2);
  }
  return table;
}

constexpr int knight_diagram[8][8] = {
    {-4, 0, 0, 0, 0, 0, 0, -4},  // 8
    {0, 0, 4, 4, 4, 4, 0, 0},    // 7
    {0, 4, 8, 8, 8, 8, 4, 0},    // 6
    {0, 4, 8, 8, 8, 8, 4, 0},    // 5
    {0, 4, 8, 8, 8, 8, 4, 0},    // 4
    {0, 4, 8, 8, 8, 8, 4, 0},    // 3
    {0, 0, 4, 4, 4, 4, 0, 0},    // 2
    {-4, 0, 0, 0, 0, 0, 0, -4},  // 1
};

constexpr int bishop_diagram[8][8] = {
    {-4, 0, 0, 0, 0, 0, 0, -4},  // 8
    {0, 4, 4, 4, 4, 4, 4, 0},    // 7
    {0, 4, 8, 8, 8, 8, 4, 0},    // 6
    {0, 4, 8, 4, 4, 8, 4, 0},    // 5
    {0, 4, 8, 4, 4, 8, 4, 0},    // 4
    {0, 4, 8, 8, 8, 8, 4, 0},    // 3
    {0, 4, 4, 4, 4, 4, 4, 0},    // 2
    {-4, 0, 0, 0, 0, 0, 0, -4},  // 1
};

constexpr int king_endgame_diagram[8][8] = {
    {-8, -4, 0, 0, 0, 0, -4, -8},  // 8
    {-4, 0, 0, 0, 0, 0, 0, -4},    // 7
    {0, 0, 4, 4, 4, 4, 0, 0},      // 6
    {0, 0, 4, 8, 8, 4, 0, 0},      // 5
    {0, 0, 4, 8, 8, 4, 0, 0},      // 4
    {0, 0, 4, 4, 4, 4, 0, 0},      // 3
    {-4, 0, 0, 0, 0, 0, 0, -4},    // 2
    {-8, -4, 0, 0, 0, 0, -4, -8},  // 1
};

}  // namespace detail

// Material by piece kind: none, pawn, knight, bishop, rook, queen, king. The evaluation and
// the placement sums add it; move ordering ranks captures by it.
constexpr int material_value[8] = {0, 100, 300, 300, 500, 900, 0, 0};

// Piece-square tables. Pawn and king tables are indexed [file][relative rank], the others
// [file][rank] (they are the same for both colours).
constexpr SquareTable pawn_table = detail::make_pawn_table();
constexpr SquareTable knight_table = detail::from_diagram(detail::knight_diagram);
constexpr SquareTable bishop_table = detail::from_diagram(detail::bishop_diagram);
constexpr SquareTable king_table = detail::make_king_table();
constexpr SquareTable king_endgame_table = detail::from_diagram(detail::king_endgame_diagram);

}  // namespace tavik
