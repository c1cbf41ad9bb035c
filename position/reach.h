#pragma once
// The squares each piece reaches from each square of an empty board, as square sets, and the
// first piece along a ray: capture generation and attack detection read them.

#include <array>

#include "position/placement.h"
#include "position/tables.h"

namespace tavik {

// Per mailbox square of the board (border cells hold empty sets): along each queen step
// (queen_steps order) to the edge, the knight jumps, the king steps, a pawn's two capture
// squares by colour, and the diagonal, straight and all rays together.
struct ReachTables {
  SquareSet ray[kBoardCells][8];
  SquareSet knight[kBoardCells];
  SquareSet king[kBoardCells];
  SquareSet pawn[2][kBoardCells];
  SquareSet diagonals[kBoardCells];
  SquareSet lines[kBoardCells];
  SquareSet queen[kBoardCells];
};
constexpr ReachTables make_reach_tables() {
  ReachTables t{};
  constexpr const SquareSet(&bit)[kBoardCells] = kPlacement.bit;
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square from = square_of(file, rank);
      for (int d = 0; d < 8; ++d)
        for (Square to = from + queen_steps[d]; bit[to] != 0; to += queen_steps[d])
          t.ray[from][d] |= bit[to];
      for (const int step : knight_jumps) {
        const Square to = from + step;
        if (to >= 0 && to < kBoardCells) t.knight[from] |= bit[to];
      }
      for (const int step : queen_steps) t.king[from] |= bit[from + step];
      t.diagonals[from] = t.ray[from][1] | t.ray[from][3] | t.ray[from][5] | t.ray[from][7];
      t.lines[from] = t.ray[from][0] | t.ray[from][2] | t.ray[from][4] | t.ray[from][6];
      t.queen[from] = t.diagonals[from] | t.lines[from];
      t.pawn[kWhite][from] = bit[from + 11] | bit[from + 9];
      t.pawn[kBlack][from] = bit[from - 9] | bit[from - 11];
    }
  }
  return t;
}
inline constexpr ReachTables kReach = make_reach_tables();

// For a difference to - from of two squares on one queen line, the index (0..7, queen_steps
// order) of the step along it; -1 when no line joins them. A difference can also fit squares
// that no line joins (the mailbox wraps through its border); walks along it then end on the
// border or on a piece that did not move, which answers just as if no line joined them.
constexpr std::array<signed char, 239> make_line_directions() {
  std::array<signed char, 239> directions{};
  for (signed char& direction : directions) direction = -1;
  for (int d = 0; d < 8; ++d)
    for (int distance = 1; distance <= 7; ++distance)
      directions[static_cast<std::size_t>(queen_steps[d] * distance + 119)] =
          static_cast<signed char>(d);
  return directions;
}
constexpr std::array<signed char, 239> kLineDirection = make_line_directions();

// The square of the piece nearest to from along queen step d, among the squares of a set that
// lie on that ray (at least one): the lowest bit for a step that goes up the bit order, as a
// positive mailbox step does, else the highest. It is the first of them that a walk from
// from along the step meets.
inline Square nearest_on_ray(int d, SquareSet on_ray) {
  return kPlacement
      .square[queen_steps[d] > 0 ? __builtin_ctzll(on_ray) : 63 - __builtin_clzll(on_ray)];
}

}  // namespace tavik
