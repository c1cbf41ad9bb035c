#pragma once
// Where castling takes the king and the rook: per castling right, the king's and the rook's
// squares before and after, the squares that must be empty and those the king passes. They
// are derived once when a position is set up (standard chess: e1, h1, a1 and their black
// mirror; Chess960: wherever the set-up put them) and belong to the game, so that a copy of
// the game carries them.

#include <cstdint>
#include <initializer_list>

#include "base/types.h"

namespace tavik {

// A set of the 64 squares, one bit per square: bit (rank - 1) x 8 + file - 1.
using SquareSet = std::uint64_t;

// One castling right: the move of the king and its rook.
struct CastlingSide {
  Square king_from = 0;
  Square king_to = 0;
  Square rook_from = 0;
  Square rook_to = 0;
  SquareSet empty = 0;  // squares that must be empty (the king and the rook aside)
  SquareSet path = 0;   // the squares from the king's to its target, both included
  // The generator's quick test of empty: three of its squares nearest the king (the last
  // repeated when it has fewer), read on the board where near_mask is 0xff (0 when empty has
  // no square), and the rest of its squares.
  Square near[3] = {0, 0, 0};
  unsigned char near_mask = 0;
  SquareSet far = 0;
  // The move's code (from + 256 x to): where the king moves one file or none (Chess960) it
  // could be a king move's, so it carries kCastlingCodeMark as well.
  int code = 0;
  bool operator==(const CastlingSide&) const = default;
};

// The castling rights' moves and, per cell of the mailbox, the rights a move from or to it
// keeps (a rook's home square loses its right).
struct CastlingSetup {
  CastlingSide side[4];  // by castling_index
  int keep[kBoardCells];
  bool operator==(const CastlingSetup&) const = default;
};

// The entry of CastlingSetup::side for colour's castling of type kKingsideCastling or
// kQueensideCastling: black kingside 0, black queenside 1, white kingside 2, white queenside 3.
constexpr int castling_index(int colour, int type) { return colour * 2 + type - 1; }
// The mark in the code of a castling move that a king move could share, where a promotion's
// piece sits in other codes (no piece has code 15).
constexpr int kCastlingCodeMark = 15 * 65536;
// The castling word bit of each entry.
constexpr int kCastlingRightBit[4] = {4, 8, 1, 2};

namespace castling_detail {

constexpr SquareSet bit_of(Square square) {
  return SquareSet{1} << ((square / 10 - 2) * 8 + square % 10 - 1);
}
// The squares from one square of a rank to another, both included.
constexpr SquareSet span(Square a, Square b) {
  SquareSet set = 0;
  for (Square square = a < b ? a : b; square <= (a < b ? b : a); ++square) set |= bit_of(square);
  return set;
}

}  // namespace castling_detail

// The side of a castling right with the king on king_from and its rook on rook_from (the same
// rank); kingside when the rook stands on the h-side of the king.
constexpr CastlingSide make_castling_side(Square king_from, Square rook_from) {
  using namespace castling_detail;
  const int rank_base = king_from - king_from % 10;
  const bool kingside = rook_from > king_from;
  CastlingSide side;
  side.king_from = king_from;
  side.rook_from = rook_from;
  side.king_to = rank_base + (kingside ? 7 : 3);
  side.rook_to = rank_base + (kingside ? 6 : 4);
  side.empty = (span(king_from, side.king_to) | span(rook_from, side.rook_to)) &
               ~(bit_of(king_from) | bit_of(rook_from));
  side.path = span(king_from, side.king_to);
  const int king_step = side.king_to - king_from;
  side.code =
      king_from + 256 * side.king_to + (king_step >= -1 && king_step <= 1 ? kCastlingCodeMark : 0);
  // The squares of empty by distance from the king, the rook's side first.
  const int step = kingside ? 1 : -1;
  int found = 0;
  side.far = side.empty;
  for (int distance = 1; distance < 8 && found < 3; ++distance) {
    for (const Square square : {king_from + distance * step, king_from - distance * step}) {
      if (found == 3 || square < rank_base + 1 || square > rank_base + 8 ||
          (side.empty & bit_of(square)) == 0)
        continue;
      side.near[found++] = square;
      side.far &= ~bit_of(square);
    }
  }
  side.near_mask = found == 0 ? 0 : 0xff;
  if (found == 0) side.near[0] = king_from;
  for (int index = found > 0 ? found : 1; index < 3; ++index)
    side.near[index] = side.near[index - 1];
  return side;
}

// The set-up of standard chess: kings on e1 and e8, rooks in the corners.
constexpr CastlingSetup standard_castling_setup() {
  CastlingSetup setup{};
  setup.side[0] = make_castling_side(95, 98);
  setup.side[1] = make_castling_side(95, 91);
  setup.side[2] = make_castling_side(25, 28);
  setup.side[3] = make_castling_side(25, 21);
  for (int& keep : setup.keep) keep = ~0;
  for (int index = 0; index < 4; ++index)
    setup.keep[setup.side[index].rook_from] &= ~kCastlingRightBit[index];
  return setup;
}
inline constexpr CastlingSetup kStandardCastling = standard_castling_setup();

}  // namespace tavik
