#pragma once
// The terms of the pieces: material and piece-square values, the rooks' files and seventh
// rank, rooks and queens sharing a file, the early queen, the bishop pair, the marks of
// backward pawns that knights and bishops take, and the blocked centre pawns. Each is counted
// on the piece sets.

#include "evaluation/pawn_cache.h"
#include "evaluation/pawn_terms.h"
#include "evaluation/square_sets.h"
#include "evaluation/tally.h"

namespace tavik::eval {

// The square before the a-file square of each colour's back rank (a8 - 1, a1 - 1).
constexpr Square kBackRankBase[2] = {90, 20};
// The d-file squares of each colour's relative ranks 2 and 3 (the e-file is one further).
constexpr Square kCentreHome[2] = {84, 34};
constexpr Square kCentreFront[2] = {74, 44};

// The sum of a table's values ([file][rank]) on the squares of a set.
inline int table_sum(const SquareTable& table, SquareSet set) {
  int sum = 0;
  for (; set != 0; set &= set - 1) {
    const Square q = first_square(set);
    sum += table[file_of[q]][rank_of[q]];
  }
  return sum;
}

// The material and piece-square terms of colour c's pawns, knights, bishops, rooks and queens.
// The evaluation reads the sum that make and unmake keep (placement_value); the breakdown
// counts the pieces and sums their tables.
template <int c, typename Tally>
inline void tally_placement(Tally& tally) {
  if constexpr (Tally::kUsesKeptSums) {
    tally.add_kept(c == kWhite ? game.placement_value[c] : -game.placement_value[c]);
  } else {
    const SquareSet* const sets = game.piece_sets + piece_code(c, 0);
    tally.add(kPawnMaterial, c, count_squares(sets[kPawn]));
    tally.add(kKnightMaterial, c, count_squares(sets[kKnight]));
    tally.add(kBishopMaterial, c, count_squares(sets[kBishop]));
    tally.add(kRookMaterial, c, count_squares(sets[kRook]));
    tally.add(kQueenMaterial, c, count_squares(sets[kQueen]));
    for (SquareSet pawns = sets[kPawn]; pawns != 0; pawns &= pawns - 1)
      tally.add(kPawnSquares, c, kSquare.pawn_advance[c][first_square(pawns)]);
    tally.add(kKnightSquares, c, table_sum(knight_table, sets[kKnight]));
    tally.add(kBishopSquares, c, table_sum(bishop_table, sets[kBishop]));
  }
}

// Colour c's rooks on its relative rank 7, on files without own pawns, and on files without
// any pawns.
template <int c, int phase, typename Tally>
inline void tally_rooks(SquareSet rooks, const PawnEntry& pawn_terms, Tally& tally) {
  if (rooks == 0) return;
  if ((rooks & kRelativeRank7[c]) != 0)
    tally.add(kRookSeventh, c, count_squares(rooks & kRelativeRank7[c]));
  const SquareSet open = rooks & ~files_set(pawn_terms.files[c]);
  if (open != 0) {
    tally.add(kRookOpenFile, c, count_squares(open));
    tally.add(kRookClearFile, c, count_squares(open & ~files_set(pawn_terms.files[c ^ 1])));
  }
}

// The rooks and queens of a colour with another one on their file: those with one above them
// and those with one below (with none of the first kind there is none of the second either).
inline int count_shared_files(SquareSet heavy) {
  const SquareSet below_another = heavy & fill_south(heavy >> 8);
  if (below_another == 0) return 0;
  return count_squares(below_another | (heavy & fill_north(heavy << 8)));
}

// Per colour, the set of rooks and queens last scored and its shared-file term (white's view):
// they move seldom, so most evaluations find their set unchanged. No rooks or queens score 0.
// Each searching thread keeps its own.
struct HeavyFileMemo {
  SquareSet heavy[2];
  int value[2];
};
inline TAVIK_PER_THREAD HeavyFileMemo heavy_file_memo{};

// Colour c's rooks and queens sharing a file with another.
template <int c, int phase, typename Tally>
inline void tally_heavy_file(SquareSet heavy, Tally& tally) {
  if constexpr (Tally::kUsesKeptSums) {
    if (heavy != heavy_file_memo.heavy[c]) {
      ScoreTally<phase> fresh;
      fresh.add(kHeavyFile, c, count_shared_files(heavy));
      heavy_file_memo.heavy[c] = heavy;
      heavy_file_memo.value[c] = fresh.white_view();
    }
    tally.add_kept(heavy_file_memo.value[c]);
  } else {
    tally.add(kHeavyFile, c, count_shared_files(heavy));
  }
}

// True when colour c's queen has left its home square while a minor piece's home square
// of its back rank is still undisturbed.
inline bool queen_out_early(int c) {
  const Square base = kBackRankBase[c];
  return game.moved[base + 4] != 0 && (game.moved[base + 2] == 0 || game.moved[base + 3] == 0 ||
                                       game.moved[base + 6] == 0 || game.moved[base + 7] == 0);
}

// In the opening: every queen of colour c, when its queen left home early (the test looks at
// squares only).
template <int c, typename Tally>
inline void tally_early_queen(SquareSet queens, Tally& tally) {
  if (queens != 0 && queen_out_early(c)) tally.add(kEarlyQueen, c, count_squares(queens));
}

// Past the opening: both bishops of colour c when it has exactly two.
template <int c, typename Tally>
inline void tally_bishop_pair(SquareSet bishops, Tally& tally) {
  const SquareSet rest = bishops & (bishops - 1);
  if (rest != 0 && (rest & (rest - 1)) == 0) tally.add(kBishopPair, c, 2);
}

// Counts per pawn owner the marks that colour c's knights and bishops on the squares
// `on_marks` take. White's pieces are scored first, so a black piece takes every white mark;
// within a colour a piece takes only the marks of pawns in earlier slots (pieces_ptr order).
template <int c>
inline void count_marks_taken(const Marks& marks, SquareSet on_marks, int (&taken)[2]) {
  for (SquareSet left = on_marks; left != 0; left &= left - 1) {
    const Square q = first_square(left);
    const int bit = kSquare.bit_index[q];
    const PieceSlot k = game.pieces_ptr[q];
    if ((marks.bits[kWhite] >> bit) & 1u) {
      if (c == kBlack || game.pieces_ptr[kPlacement.square[bit - 8]] < k) ++taken[kWhite];
    }
    if (c == kBlack && ((marks.bits[kBlack] >> bit) & 1u) &&
        game.pieces_ptr[kPlacement.square[bit + 8]] < k)
      ++taken[kBlack];
  }
}

// The marks of each colour's backward pawns that knights and bishops take.
template <typename Tally>
inline void tally_marks_taken(const Marks& marks, Tally& tally) {
  const SquareSet marked = marks.bits[kBlack] | marks.bits[kWhite];
  if (marked == 0) return;
  const SquareSet white_minors =
      game.piece_sets[piece_code(kWhite, kKnight)] | game.piece_sets[piece_code(kWhite, kBishop)];
  const SquareSet black_minors =
      game.piece_sets[piece_code(kBlack, kKnight)] | game.piece_sets[piece_code(kBlack, kBishop)];
  if (((white_minors | black_minors) & marked) == 0) return;
  int taken[2] = {0, 0};
  count_marks_taken<kWhite>(marks, white_minors & marked, taken);
  count_marks_taken<kBlack>(marks, black_minors & marked, taken);
  tally.add(kWeakSquare, kWhite, taken[kWhite]);
  tally.add(kWeakSquare, kBlack, taken[kBlack]);
}

// Colour c's unmoved d- and e-pawns whose square in front holds a piece of its own (in the
// opening and the middle game).
template <int c, typename Tally>
inline void tally_centre_block(Tally& tally) {
  int blocked = 0;
  for (int step = 0; step < 2; ++step) {
    const PieceCode front = game.board[kCentreFront[c] + step];
    if (front != kEmpty && color_of(front) == c && game.moved[kCentreHome[c] + step] == 0)
      ++blocked;
  }
  tally.add(kCentreBlock, c, blocked);
}

}  // namespace tavik::eval
