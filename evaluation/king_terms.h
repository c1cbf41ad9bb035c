#pragma once
// The king's terms in the opening and the middle game: its table value, castling, and the
// shield of own pawns on its file and the two beside it. The end game scores the king by its
// end-game table alone.

#include <cstdint>

#include "evaluation/pawn_cache.h"
#include "evaluation/pawn_terms.h"
#include "evaluation/square_sets.h"
#include "evaluation/tally.h"

namespace tavik::eval {

// The bits of the castling word that are all clear when the colour has no right left and
// neither colour has castled.
constexpr int kNoCastlingMask[2] = {60, 51};

// Colour c's castling term: castled, or else no right left while nobody has castled.
// castling is the castling word of the position (0..63).
template <int c, typename Tally>
constexpr void tally_castling(int castling, Tally& tally) {
  if (castling & castled_flag[c]) {
    tally.add(kCastled, c, 1);
  } else if ((castling & kNoCastlingMask[c]) == 0) {
    tally.add(kLostCastling, c, 1);
  }
}

// The shield terms of colour c's king on its back rank, from the shield the pawn cache entry
// keeps for its file (pack_home_shield).
template <int c, typename Tally>
constexpr void tally_home_shield(std::uint8_t shield, Tally& tally) {
  tally.add(kShieldMissing, c, home_shield_missing(shield));
  tally.add(kShieldGap, c, home_shield_gaps(shield));
}

// The values (white's view) that the score tally adds for colour c in a phase: per castling
// word, its castling term; per shield of a king on its back rank (pack_home_shield), the
// missing-pawn and gap terms. Both are worked out by the counting routines above.
template <int c, int phase>
struct KingValues {
  int castling[64];
  int home_shield[64];
};
template <int c, int phase>
constexpr KingValues<c, phase> make_king_values() {
  KingValues<c, phase> values{};
  for (int word = 0; word < 64; ++word) {
    ScoreTally<phase> castling;
    tally_castling<c>(word, castling);
    values.castling[word] = castling.white_view();
    ScoreTally<phase> shield;
    tally_home_shield<c>(static_cast<std::uint8_t>(word), shield);
    values.home_shield[word] = shield.white_view();
  }
  return values;
}
template <int c, int phase>
constexpr KingValues<c, phase> kKingValues = make_king_values<c, phase>();

// The terms of colour c's king on the square of bit index `bit`: its table value, castling,
// and per file f - 1, f and f + 1 a missing shield pawn when the colour has no pawn there ahead
// of the king, else the ranks of gap between the king and that file's rear pawn.
template <int c, int phase, typename Tally>
inline void tally_king(int bit, int castling, const PawnEntry& pawn_terms, Tally& tally) {
  if constexpr (Tally::kUsesKeptSums) {
    tally.add_kept(kKingValues<c, phase>.castling[castling]);
  } else {
    tally_castling<c>(castling, tally);
  }
  const int file_index = bit & 7;
  // On its back rank (bits 0..7 for white, 56..63 for black) the entry has the shield worked
  // out.
  if (c == kWhite ? bit < 8 : bit >= 56) {
    const std::uint8_t shield = pawn_terms.home_shield[c][file_index];
    tally.add(kKingSquares, c, king_table[file_index + 1][1]);
    if constexpr (Tally::kUsesKeptSums) {
      tally.add_kept(kKingValues<c, phase>.home_shield[shield]);
    } else {
      tally_home_shield<c>(shield, tally);
    }
    return;
  }
  const Square q = kPlacement.square[bit];
  const int rr = kSquare.relative[c][q];
  tally.add(kKingSquares, c, kSquare.king[c][q]);
  int missing = 0;
  int gaps = 0;
  // Files f - 1 .. f + 1 of the king's file f = file_index + 1; rear holds 0 for no pawn.
  for (int x = file_index; x <= file_index + 2; ++x) {
    const int p = pawn_terms.rear[c][x];
    if (p <= rr) {
      ++missing;
    } else {
      gaps += p - rr - 1;
    }
  }
  tally.add(kShieldMissing, c, missing);
  tally.add(kShieldGap, c, gaps);
}

// Per phase (opening and middle game) and colour: the kings, own pawns and castling word last
// scored and the kings' terms (white's view), which depend on nothing else: most evaluations
// find them unchanged. No kings score 0. Each searching thread keeps its own.
struct KingMemo {
  SquareSet kings;
  SquareSet pawns;
  int castling;
  int value;
};
inline TAVIK_PER_THREAD KingMemo king_memo[2][2]{};

// The terms of colour c's kings in a phase (opening or middle game).
template <int c, int phase, typename Tally>
inline void tally_kings(SquareSet kings, int castling, const PawnEntry& pawn_terms, Tally& tally) {
  if constexpr (Tally::kUsesKeptSums) {
    KingMemo& memo = king_memo[phase][c];
    if (kings != memo.kings || pawn_terms.pawns[c] != memo.pawns || castling != memo.castling) {
      ScoreTally<phase> fresh;
      for (SquareSet left = kings; left != 0; left &= left - 1)
        tally_king<c, phase>(__builtin_ctzll(left), castling, pawn_terms, fresh);
      memo.kings = kings;
      memo.pawns = pawn_terms.pawns[c];
      memo.castling = castling;
      memo.value = fresh.white_view();
    }
    tally.add_kept(memo.value);
  } else {
    for (SquareSet left = kings; left != 0; left &= left - 1)
      tally_king<c, phase>(__builtin_ctzll(left), castling, pawn_terms, tally);
  }
}

// In the end game: colour c's kings by their end-game table.
template <int c, typename Tally>
inline void tally_endgame_kings(SquareSet kings, Tally& tally) {
  int sum = 0;
  for (SquareSet left = kings; left != 0; left &= left - 1)
    sum += kSquare.king_endgame[first_square(left)];
  tally.add(kKingSquares, c, sum);
}

}  // namespace tavik::eval
