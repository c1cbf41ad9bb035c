#pragma once
// The placement of the pieces as the evaluation reads it, kept up to date by every move made
// and taken back: per piece code the set of squares it stands on, and per colour the sum of
// the material and piece-square values that do not depend on the game phase.

#include <cstdint>

#include "base/types.h"
#include "position/evaluation_weights.h"
#include "position/keys.h"
#include "position/position.h"
#include "position/tables.h"

namespace tavik {

// Per cell of the mailbox: its bit (0 for the border); per piece code and cell the material
// and piece-square value that a pawn, knight, bishop, rook or queen standing there always
// gets (kings, whose table follows the phase, get 0, as do empty cells, the border and code
// 15), in rows like those of piece_keys, so that making a move finds a piece's key and value
// at one index; per bit of a square set: its mailbox square.
struct PlacementTables {
  SquareSet bit[kBoardCells];
  std::int16_t value[16][kKeyRow];
  std::uint8_t square[64];
};

constexpr PlacementTables make_placement_tables() {
  PlacementTables t{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square q = square_of(file, rank);
      t.bit[q] = SquareSet{1} << ((rank - 1) * 8 + file - 1);
      t.square[(rank - 1) * 8 + file - 1] = static_cast<std::uint8_t>(q);
      for (int c = kBlack; c <= kWhite; ++c) {
        const int rr = relative_rank[c][rank];
        t.value[piece_code(c, kPawn)][q] =
            static_cast<std::int16_t>(material_value[kPawn] + pawn_table[file][rr]);
        t.value[piece_code(c, kKnight)][q] =
            static_cast<std::int16_t>(material_value[kKnight] + knight_table[file][rank]);
        t.value[piece_code(c, kBishop)][q] =
            static_cast<std::int16_t>(material_value[kBishop] + bishop_table[file][rank]);
        t.value[piece_code(c, kRook)][q] = static_cast<std::int16_t>(material_value[kRook]);
        t.value[piece_code(c, kQueen)][q] = static_cast<std::int16_t>(material_value[kQueen]);
      }
    }
  }
  return t;
}
constexpr PlacementTables kPlacement = make_placement_tables();

// True when every fixed value of a piece on a square (its material plus its table value) fits
// the 16-bit cells of the placement tables.
constexpr bool fixed_values_fit() {
  for (int kind = kPawn; kind <= kQueen; ++kind) {
    for (int file = 1; file <= 8; ++file) {
      for (int rank = 1; rank <= 8; ++rank) {
        const int table = kind == kPawn     ? pawn_table[file][rank]
                          : kind == kKnight ? knight_table[file][rank]
                          : kind == kBishop ? bishop_table[file][rank]
                                            : 0;
        const int value = material_value[kind] + table;
        if (value < -32768 || value > 32767) return false;
      }
    }
  }
  return true;
}
static_assert(fixed_values_fit(),
              "material plus table value fits the 16-bit placement cells: moved by "
              "material_value, pawn_table, knight_table and bishop_table");

// The fixed value of a piece of code on square q.
constexpr int fixed_value(PieceCode code, Square q) { return kPlacement.value[code][q]; }

// Records a piece of code arriving on square q.
inline void place_piece(PieceCode code, Square q) {
  game.piece_sets[code] ^= kPlacement.bit[q];
  game.placement_value[color_of(code)] += fixed_value(code, q);
}

// Records a piece of code leaving square q.
inline void lift_piece(PieceCode code, Square q) {
  game.piece_sets[code] ^= kPlacement.bit[q];
  game.placement_value[color_of(code)] -= fixed_value(code, q);
}

// Records a piece of code going from one square to another.
inline void shift_piece(PieceCode code, Square from, Square to) {
  game.piece_sets[code] ^= kPlacement.bit[from] | kPlacement.bit[to];
  game.placement_value[color_of(code)] += fixed_value(code, to) - fixed_value(code, from);
}

// Flips a piece of code in the piece sets alone, on one square or between two: taking a move
// back restores placement_value whole from placement_history.
inline void flip_piece(PieceCode code, Square q) { game.piece_sets[code] ^= kPlacement.bit[q]; }
inline void flip_piece(PieceCode code, Square from, Square to) {
  game.piece_sets[code] ^= kPlacement.bit[from] | kPlacement.bit[to];
}

// The squares of the pieces of a colour.
inline SquareSet colour_set(int colour) {
  const SquareSet* const sets = game.piece_sets + piece_code(colour, 0);
  return sets[kPawn] | sets[kKnight] | sets[kBishop] | sets[kRook] | sets[kQueen] | sets[kKing];
}

// Works the placement out afresh from the piece lists (slots 1..16 of each colour).
void rebuild_placement();

// True when the placement matches the piece lists.
bool placement_consistent();

}  // namespace tavik
