#pragma once
// Every weight and threshold of the static evaluation, in one place: the material values and
// piece-square tables (which the placement sums of make and unmake add up, and move ordering
// reads, so this file sits in the position layer), the positional weights by game phase and
// those that do not depend on it. The evaluation and its plain reference in the tests read
// these names only; evaluation/terms.h ties each term to its weight.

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
constexpr int pawn_file_weight[9] = {0, 1, 2, 3, 4, 4, 3, 2, 1};
constexpr SquareTable make_pawn_table() {
  SquareTable table{};
  for (int file = 1; file <= 8; ++file)
    for (int rank = 2; rank <= 7; ++rank) table[file][rank] = pawn_file_weight[file] * (rank - 2);
  return table;
}

// king_table: the back-rank values, then a fixed step down per rank away from it.
constexpr int king_back_rank[9] = {0, 4, 12, 8, 0, 0, 8, 12, 4};
constexpr int king_rank_step = -4;
constexpr SquareTable make_king_table() {
  SquareTable table{};
  for (int file = 1; file <= 8; ++file) {
    table[file][1] = king_back_rank[file];
    for (int rank = 2; rank <= 8; ++rank) table[file][rank] = king_rank_step * (rank - 2);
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
// [file][rank] (they are the same for both colours). The king's table holds in the opening and
// the middle game, its end-game table in the end game.
constexpr SquareTable pawn_table = detail::make_pawn_table();
constexpr SquareTable knight_table = detail::from_diagram(detail::knight_diagram);
constexpr SquareTable bishop_table = detail::from_diagram(detail::bishop_diagram);
constexpr SquareTable king_table = detail::make_king_table();
constexpr SquareTable king_endgame_table = detail::from_diagram(detail::king_endgame_diagram);

// Weights by game phase: opening, middle game, end game. A weight its term never uses in a
// phase holds 0 there.
constexpr int castled_bonus[3] = {16, 24, 0};            // the king's colour has castled
constexpr int lost_castling_penalty[3] = {-4, -8, 0};    // no right left, and nobody castled
constexpr int shield_gap_penalty[3] = {-4, -8, 0};       // per rank between king and shield pawn
constexpr int shield_missing_penalty[3] = {-8, -16, 0};  // shield file without a pawn ahead
constexpr int rook_seventh_bonus[3] = {4, 8, 12};        // rook on its relative rank 7
constexpr int backward_pawn_penalty[3] = {-2, -4, -6};
constexpr int isolated_pawn_penalty[3] = {-2, -4, -6};  // on top of the backward penalty
constexpr int backward_open_penalty[3] = {-4, -4, -4};  // backward, no enemy pawn on its file
constexpr int isolated_open_penalty[3] = {-8, -8, -8};  // isolated, no enemy pawn on its file
constexpr int doubled_pawn_penalty[3] = {-1, -2, -4};   // per other own pawn on its file
constexpr int passed_pawn_factor[3] = {2, 4, 6};        // times the passer's pawn_table value
constexpr int protected_passer_bonus[3] = {4, 8, 12};   // passer supported from beside
constexpr int centre_block_penalty[3] = {-8, -4, 0};    // unmoved d- or e-pawn blocked by own

// Weights that do not depend on the phase.
constexpr int bishop_pair_bonus = 4;       // per bishop of a colour with exactly two
constexpr int rook_open_file_bonus = 4;    // no own pawn on the rook's file
constexpr int rook_clear_file_bonus = 4;   // no pawn of either colour on the rook's file
constexpr int heavy_file_bonus = 2;        // rook or queen sharing its file with another
constexpr int early_queen_penalty = -4;    // per queen, when the queen left home before a minor
constexpr int weak_square_mark = 4;        // per mark of a backward pawn a knight or bishop takes
constexpr int trade_behind_penalty = -16;  // end game after a trade, well behind
constexpr int trade_ahead_bonus = 8;       // end game after a trade, not far behind
constexpr int repetition_penalty = -16;    // per occurrence of the position, with a clear lead

// Thresholds, on the sum of the terms from white's point of view.
constexpr int trade_behind_threshold = -150;    // a sum below it pays trade_behind_penalty
constexpr int trade_ahead_threshold = -80;      // a sum above it gets trade_ahead_bonus
constexpr int repetition_lead_threshold = 150;  // a lead above it pays repetition_penalty ...
// ... while the opponent's clock plus this many of its increments exceeds this many times
// base_time.
constexpr int repetition_increments = 6;
constexpr int repetition_base_times = 6;

}  // namespace tavik
