#pragma once
// The constant tables the rules are built from.

#include <array>

#include "base/types.h"

namespace tavik {

// The eight king and queen steps clockwise from north (N, NE, E, SE, S, SW, W, NW), and the
// eight knight jumps, as board offsets.
constexpr int queen_steps[8] = {10, 11, 1, -9, -10, -11, -1, 9};
constexpr int knight_jumps[8] = {21, 12, -8, -19, -21, -12, 8, 19};

namespace detail {
constexpr std::array<int, 20> make_directions() {
  std::array<int, 20> table{};
  for (int index = 0; index < 8; ++index) {
    table[1 + index] = queen_steps[index];
    table[9 + index] = knight_jumps[index];
  }
  table[17] = 20;
  table[18] = -20;
  return table;
}
}  // namespace detail

// Board offsets by direction index: 1..8 king and queen steps clockwise from north,
// 9..16 knight jumps, 17 and 18 the pawn double steps.
constexpr std::array<int, 20> directions = detail::make_directions();
static_assert(directions[1] == 10 && directions[8] == 9 && directions[9] == 21 &&
              directions[16] == 19 && directions[17] == 20 && directions[18] == -20);

// For direction index 1..8, the index of the opposite direction.
constexpr std::array<int, 9> opposite_direction = {0, 5, 6, 7, 8, 1, 2, 3, 4};

// Per piece code: whether the piece slides, and its direction slots 1..8 (0 = empty slot).
struct PieceMoves {
  int slider;
  std::array<int, 9> slot;  // slot[0] unused
};

constexpr std::array<PieceMoves, 16> piece_moves = {{
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},         // 0 empty
    {0, {0, 5, 18, 4, 6, 0, 0, 0, 0}},        // 1 black pawn
    {0, {0, 9, 10, 11, 12, 13, 14, 15, 16}},  // 2 black knight
    {1, {0, 0, 2, 0, 4, 0, 6, 0, 8}},         // 3 black bishop
    {1, {0, 1, 0, 3, 0, 5, 0, 7, 0}},         // 4 black rook
    {1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},         // 5 black queen
    {0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},         // 6 black king
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},         // 7
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},         // 8
    {0, {0, 1, 17, 2, 8, 0, 0, 0, 0}},        // 9 white pawn
    {0, {0, 9, 10, 11, 12, 13, 14, 15, 16}},  // 10 white knight
    {1, {0, 0, 2, 0, 4, 0, 6, 0, 8}},         // 11 white bishop
    {1, {0, 1, 0, 3, 0, 5, 0, 7, 0}},         // 12 white rook
    {1, {0, 1, 2, 3, 4, 5, 6, 7, 8}},         // 13 white queen
    {0, {0, 1, 2, 3, 4, 5, 6, 7, 8}},         // 14 white king
    {0, {0, 0, 0, 0, 0, 0, 0, 0, 0}},         // 15 off the board
}};

namespace detail {
constexpr std::array<int, kBoardCells> make_rank_of() {
  std::array<int, kBoardCells> table{};
  for (int rank = 1; rank <= 8; ++rank)
    for (int file = 1; file <= 8; ++file) table[square_of(file, rank)] = rank;
  return table;
}
constexpr std::array<int, kBoardCells> make_file_of() {
  std::array<int, kBoardCells> table{};
  for (int rank = 1; rank <= 8; ++rank)
    for (int file = 1; file <= 8; ++file) table[square_of(file, rank)] = file;
  return table;
}
}  // namespace detail

// Rank (1..8) and file (1..8) of every cell; 0 on the border.
constexpr std::array<int, kBoardCells> rank_of = detail::make_rank_of();
constexpr std::array<int, kBoardCells> file_of = detail::make_file_of();

// relative_rank[colour][k]: the absolute rank that is rank k as seen from that colour.
constexpr int relative_rank[2][9] = {{0, 8, 7, 6, 5, 4, 3, 2, 1}, {0, 1, 2, 3, 4, 5, 6, 7, 8}};

// Castling word bits.
constexpr int kWhiteKingside = 1;
constexpr int kWhiteQueenside = 2;
constexpr int kBlackKingside = 4;
constexpr int kBlackQueenside = 8;
constexpr int kWhiteCastled = 16;
constexpr int kBlackCastled = 32;
// Per colour (black first): its two rights, its castled flag, the mask a king move applies.
constexpr int castle_rights[2] = {12, 3};
constexpr int castled_flag[2] = {32, 16};
constexpr int king_move_mask[2] = {51, 60};

// Well-known squares.
constexpr Square kA1 = 21, kB1 = 22, kC1 = 23, kD1 = 24, kE1 = 25, kF1 = 26, kG1 = 27, kH1 = 28;
constexpr Square kA8 = 91, kB8 = 92, kC8 = 93, kD8 = 94, kE8 = 95, kF8 = 96, kG8 = 97, kH8 = 98;

}  // namespace tavik
