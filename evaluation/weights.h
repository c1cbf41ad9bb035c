#pragma once
// The weights of the evaluation's positional terms, by game phase (0 opening, 1 middle game,
// 2 end game) and phase-independent; the material values and piece-square tables they go with
// are shared with the placement sums of the position (position/piece_values.h).

#include "position/piece_values.h"

namespace tavik {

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
