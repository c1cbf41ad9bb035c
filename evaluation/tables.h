#pragma once
// The constant data of the evaluation: material values, piece-square tables and the
// weights of the positional terms by game phase (0 opening, 1 middle game, 2 end game).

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

// Material by piece kind: none, pawn, knight, bishop, rook, queen, king.
constexpr int material_value[8] = {0, 100, 300, 300, 500, 900, 0, 0};

// Piece-square tables. Pawn and king tables are indexed [file][relative rank], the others
// [file][rank] (they are the same for both colours).
constexpr SquareTable pawn_table = detail::make_pawn_table();
constexpr SquareTable knight_table = detail::from_diagram(detail::knight_diagram);
constexpr SquareTable bishop_table = detail::from_diagram(detail::bishop_diagram);
constexpr SquareTable king_table = detail::make_king_table();
constexpr SquareTable king_endgame_table = detail::from_diagram(detail::king_endgame_diagram);

// Weights by game phase. A weight its term never uses in a phase holds 0 there.
constexpr int castled_bonus[3] = {16, 24, 0};
constexpr int lost_castling_penalty[3] = {-4, -8, 0};
constexpr int shield_gap_penalty[3] = {-4, -8, 0};
constexpr int shield_missing_penalty[3] = {-8, -16, 0};
constexpr int rook_seventh_bonus[3] = {4, 8, 12};
constexpr int backward_pawn_penalty[3] = {-2, -4, -6};
constexpr int isolated_pawn_penalty[3] = {-2, -4, -6};
constexpr int backward_open_penalty[3] = {-4, -4, -4};
constexpr int isolated_open_penalty[3] = {-8, -8, -8};
constexpr int doubled_pawn_penalty[3] = {-1, -2, -4};
constexpr int passed_pawn_factor[3] = {2, 4, 6};
constexpr int protected_passer_bonus[3] = {4, 8, 12};
constexpr int centre_block_penalty[3] = {-8, -4, 0};

// Weights that do not depend on the phase.
constexpr int bishop_pair_bonus = 4;      // per bishop of a colour with exactly two
constexpr int rook_open_file_bonus = 4;   // no own pawn on the file
constexpr int rook_clear_file_bonus = 4;  // no pawn of either colour on the file
constexpr int heavy_file_bonus = 2;       // rook or queen sharing its file with another
constexpr int early_queen_penalty = -4;
constexpr int weak_square_mark = 4;
constexpr int trade_behind_penalty = -16;
constexpr int trade_ahead_bonus = 8;
constexpr int repetition_penalty = 16;  // per occurrence

// Spot checks of the tables against their written form.
static_assert(pawn_table[4][7] == 20 && pawn_table[1][3] == 1 && pawn_table[8][6] == 4);
static_assert(pawn_table[5][2] == 0 && pawn_table[5][8] == 0);
static_assert(knight_table[1][8] == -4 && knight_table[3][2] == 4 && knight_table[2][6] == 4);
static_assert(bishop_table[4][5] == 4 && bishop_table[3][4] == 8 && bishop_table[2][2] == 4);
static_assert(king_table[2][1] == 12 && king_table[3][1] == 8 && king_table[5][3] == -4 &&
              king_table[1][8] == -24);
static_assert(king_endgame_table[5][4] == 8 && king_endgame_table[1][8] == -8 &&
              king_endgame_table[2][1] == -4 && king_endgame_table[8][2] == -4);

}  // namespace tavik
