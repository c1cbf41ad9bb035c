#pragma once
// The pawn-structure terms: backward, isolated, doubled and passed pawns counted on the pawn
// sets of both colours at once, the marks that backward pawns leave, and the shield structure
// that a king on its back rank reads. The pawn cache keeps what this file works out per pair
// of pawn sets.

#include <cstdint>

#include "evaluation/pawn_cache.h"
#include "evaluation/square_sets.h"
#include "evaluation/tally.h"
#include "position/draw_rules.h"

namespace tavik::eval {

// The pawn-structure counts of one colour, the same in every phase.
struct PawnCounts {
  int backward;           // backward pawns
  int backward_home;      // of them, those on their relative rank 2 (free in the opening)
  int isolated;           // backward pawns that are isolated as well
  int backward_open;      // backward pawns on a file without enemy pawns
  int isolated_open;      // isolated ones on such a file
  int doubled;            // per file with n pawns, n x (n - 1)
  int passed_advance;     // the pawn_table values of the passed pawns, summed
  int protected_passers;  // passed pawns that are not isolated and are supported from beside
};

// The marks that backward pawns leave on the squares in front of them: one bit per square and
// colour. The pawn that left a mark stands right behind it.
struct Marks {
  SquareSet bits[2];
};

// Hands the pawn counts of colour c to the tally in a phase. In the opening a backward pawn on
// its relative rank 2 pays no backward penalty (it still pays the others).
template <int phase, typename Tally>
inline void tally_pawn_counts(const PawnCounts& n, int c, Tally& tally) {
  tally.add(kBackwardPawn, c, n.backward - (phase == kOpening ? n.backward_home : 0));
  tally.add(kIsolatedPawn, c, n.isolated);
  tally.add(kBackwardOpen, c, n.backward_open);
  tally.add(kIsolatedOpen, c, n.isolated_open);
  tally.add(kDoubledPawn, c, n.doubled);
  tally.add(kPassedPawn, c, n.passed_advance);
  tally.add(kProtectedPasser, c, n.protected_passers);
}

// Counts the pawn terms of a pawn on its relative rank 1 or 8 (only a set-up position can have
// one), but its material and table value and its doubled-pawn penalty: there the sets of the
// pawn-structure pass do not express the rules, so they are worked out one by one.
template <int c>
void count_edge_pawn(Square q, SquareSet own, SquareSet enemy, PawnCounts& n, Marks& marks) {
  const int f = file_of[q];
  const int rr = kSquare.relative[c][q];
  const auto own_rear = [&](int x) { return rear_pawn<c>(own & file_set(x)); };
  const auto enemy_rear = [&](int x) { return enemy_rear_pawn<c>(enemy & file_set(x)); };
  const int right = own_rear(f + 1);
  const int left = own_rear(f - 1);
  const bool backward = right > rr && left > rr;
  bool isolated = false;
  const bool no_enemy_pawn = (enemy & file_set(f)) == 0;
  if (backward) {
    ++n.backward;
    if (rr == 2) ++n.backward_home;
    const int bit = kSquare.bit_index[q + (c == kWhite ? 10 : -10)];
    marks.bits[c] |= SquareSet{1} << bit;
    isolated = (own & (file_set(f - 1) | file_set(f + 1))) == 0;
    if (isolated) ++n.isolated;
    if (no_enemy_pawn) {
      ++n.backward_open;
      if (isolated) ++n.isolated_open;
    }
  }
  if (no_enemy_pawn && rr >= enemy_rear(f - 1) && rr >= enemy_rear(f + 1)) {
    n.passed_advance += kSquare.pawn_advance[c][q];
    const int rear = own_rear(f);
    if (!isolated && (rear - right == 1 || rear - left == 1)) ++n.protected_passers;
  }
}

// Counts the pawn-structure terms of colour c (material and table values are in the placement
// values) and leaves the marks: the terms are worked out for all pawns at once on their sets.
template <int c>
inline PawnCounts count_pawn_terms(SquareSet own, SquareSet enemy, Marks& marks) {
  PawnCounts n{};
  if (own == 0) return n;

  const SquareSet edge = own & kEdgeRanks;
  const SquareSet pawns = own & ~kEdgeRanks;
  // Towards the colour's promotion rank.
  const auto forward_fill = [](SquareSet set) {
    return c == kWhite ? fill_north(set) : fill_south(set);
  };
  const SquareSet own_files = fill_north(own) | fill_south(own);
  const SquareSet enemy_files = fill_north(enemy) | fill_south(enemy);

  // Backward: no own pawn beside it on its relative rank or behind; never on relative
  // rank 7. Isolated: no own pawn on the files beside it at all (only counted when backward).
  const SquareSet backward = pawns & ~beside(forward_fill(own)) & ~kRelativeRank7[c];
  if (backward != 0) {
    const SquareSet isolated = backward & ~beside(own_files);
    n.backward = count_squares(backward);
    n.backward_home = count_squares(backward & kRelativeRank2[c]);
    n.isolated = count_squares(isolated);
    n.backward_open = count_squares(backward & ~enemy_files);
    n.isolated_open = count_squares(isolated & ~enemy_files);
    marks.bits[c] |= c == kWhite ? backward << 8 : backward >> 8;
  }

  // Doubled: every pawn of a file with n pawns pays n - 1 times.
  if ((own & (c == kWhite ? fill_north(own) << 8 : fill_south(own) >> 8)) != 0) {
    for (int f = 1; f <= 8; ++f) {
      const int count = count_on_file(own, f - 1);
      n.doubled += count * (count - 1);
    }
  }

  // Passed: no enemy pawn on its file, nor beside it further up the board.
  const SquareSet stopped =
      enemy_files | beside(c == kWhite ? fill_south(enemy) >> 8 : fill_north(enemy) << 8);
  for (SquareSet passed = pawns & ~stopped; passed != 0; passed &= passed - 1) {
    const Square q = first_square(passed);
    n.passed_advance += kSquare.pawn_advance[c][q];
    if ((own & kSquare.support[c][q]) == 0 && (own & kSquare.neighbours[q]) == 0) continue;
    const int f = file_of[q];
    const int rear = rear_pawn<c>(own & file_set(f));
    if (rear - rear_pawn<c>(own & file_set(f + 1)) == 1 ||
        rear - rear_pawn<c>(own & file_set(f - 1)) == 1) {
      ++n.protected_passers;
    }
  }

  for (SquareSet left = edge; left != 0; left &= left - 1)
    count_edge_pawn<c>(first_square(left), own, enemy, n, marks);
  return n;
}

// The pawn counts of both colours and their marks. White is counted first, for the order of
// the marks.
struct PawnSurvey {
  PawnCounts counts[2];
  Marks marks;
};
inline PawnSurvey survey_pawns(SquareSet white_pawns, SquareSet black_pawns) {
  PawnSurvey survey;
  survey.marks.bits[kBlack] = survey.marks.bits[kWhite] = 0;
  survey.counts[kWhite] = count_pawn_terms<kWhite>(white_pawns, black_pawns, survey.marks);
  survey.counts[kBlack] = count_pawn_terms<kBlack>(black_pawns, white_pawns, survey.marks);
  return survey;
}

// The shield of a king on its relative rank 1, per file of the king, as the pawn cache entry
// keeps it: the number of its shield files (its own and the two beside it) that hold an own
// pawn ahead of the king, and, above two bits, the ranks of gap between the king's rank and
// those pawns (three files of at most five ranks: at most 63 in all). The structure without
// pawns is 0.
constexpr std::uint8_t pack_home_shield(int shielded, int gap_ranks) {
  return static_cast<std::uint8_t>(shielded | gap_ranks << 2);
}
constexpr int home_shield_missing(std::uint8_t shield) { return 3 - (shield & 3); }
constexpr int home_shield_gaps(std::uint8_t shield) { return shield >> 2; }

// The back-rank shield and rear pawns of one colour's pawns, as the pawn cache entry keeps
// them.
struct ShieldStructure {
  std::uint8_t files;           // bit f - 1 for a file f that holds a pawn
  std::int8_t rear[10];         // per file 0..9: the relative rank of the rear pawn, at most 7
  std::uint8_t home_shield[8];  // per file index: the shield of a king on relative rank 1
};

// The shield structure of colour c, file by file as the rules say: per file the relative rank
// of the pawn nearest the colour's back rank (0 when none, at most 7), and for a king on its
// relative rank 1 its shield files whose rear pawn stands above that rank, with the ranks of
// gap between them (a rear pawn on relative rank p leaves p - 2).
template <int c>
constexpr ShieldStructure plain_shield_structure(SquareSet pawns) {
  ShieldStructure s{};
  int shielded[10] = {};
  int gaps[10] = {};
  for (int x = 1; x <= 8; ++x) {
    const SquareSet on_file = pawns & make_file_set(x);
    const int rear = on_file == 0 ? 0 : rear_pawn<c>(on_file);
    if (on_file != 0) s.files = static_cast<std::uint8_t>(s.files | 1u << (x - 1));
    s.rear[x] = static_cast<std::int8_t>(rear);
    if (rear > 1) {
      shielded[x] = 1;
      gaps[x] = rear - 2;
    }
  }
  for (int f = 1; f <= 8; ++f)
    s.home_shield[f - 1] = pack_home_shield(shielded[f - 1] + shielded[f] + shielded[f + 1],
                                            gaps[f - 1] + gaps[f] + gaps[f + 1]);
  return s;
}

// The set mirrored in the diagonal a1-h8: the square of file f and rank r goes to that of
// file r and rank f, so that byte f - 1 holds file f, rank r at bit r - 1.
constexpr SquareSet flip_diagonal(SquareSet x) {
  SquareSet t = 0x0f0f0f0f00000000 & (x ^ (x << 28));
  x ^= t ^ (t >> 28);
  t = 0x3333000033330000 & (x ^ (x << 14));
  x ^= t ^ (t >> 14);
  t = 0x5500550055005500 & (x ^ (x << 7));
  return x ^ t ^ (t >> 7);
}

// Per byte of the word, the number of its set bits.
constexpr SquareSet byte_counts(SquareSet x) {
  x -= (x >> 1) & 0x5555555555555555;
  x = (x & 0x3333333333333333) + ((x >> 2) & 0x3333333333333333);
  return (x + (x >> 4)) & 0x0f0f0f0f0f0f0f0f;
}

// The shield structure of colour c, equal to plain_shield_structure but worked out for the
// eight files at once, one byte per file: n = the squares of the file behind its rear pawn
// (8 when it has none) gives the rear pawn's relative rank n + 1 (at most 7) and, for a rear
// pawn past relative rank 1, a shield file with min(n, 6) - 1 ranks of gap before a king on
// relative rank 1. Each king file sums its own byte and the two beside it.
template <int c>
constexpr ShieldStructure shield_structure(SquareSet pawns) {
  constexpr SquareSet kLanes = 0x0101010101010101;
  ShieldStructure s{};
  // From each file's rear pawn towards the colour's promotion rank.
  const SquareSet ahead = c == kWhite ? fill_north(pawns) : fill_south(pawns);
  s.files = static_cast<std::uint8_t>(c == kWhite ? ahead >> 56 : ahead & 0xff);
  const SquareSet behind = byte_counts(flip_diagonal(~ahead));
  const SquareSet none = (behind >> 3) & kLanes;                                  // n = 8
  const SquareSet some = kLanes ^ none;                                           // n < 8
  const SquareSet past_home = (((behind + kLanes * 0x7f) >> 7) & kLanes) ^ none;  // 1 <= n < 8
  const SquareSet capped = behind & (behind >> 1) & (behind >> 2) & kLanes;       // n = 7
  const SquareSet rear = (behind + some - capped) & (some * 0xff);
  const SquareSet gaps = (behind - capped - past_home) & (past_home * 0xff);
  const SquareSet shielded = past_home + (past_home << 8) + (past_home >> 8);
  const SquareSet gap_sum = gaps + (gaps << 8) + (gaps >> 8);
  const SquareSet shield = shielded + (gap_sum << 2);
  for (int x = 0; x < 8; ++x) {
    s.rear[x + 1] = static_cast<std::int8_t>((rear >> (8 * x)) & 0xff);
    s.home_shield[x] = static_cast<std::uint8_t>((shield >> (8 * x)) & 0xff);
  }
  return s;
}

// The two forms agree on a spread of pawn sets, ranks 1 and 8 included.
constexpr bool shield_forms_agree() {
  SquareSet seed = 0x2545F4914F6CDD1D;
  for (int i = 0; i < 400; ++i) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    // Sparse and dense sets alike.
    const SquareSet pawns = i % 3 == 0   ? seed
                            : i % 3 == 1 ? seed & (seed >> 11)
                                         : seed & (seed >> 5) & (seed >> 23);
    for (const SquareSet set : {pawns, pawns & ~kEdgeRanks, SquareSet{0}, ~SquareSet{0}}) {
      const ShieldStructure a = shield_structure<kWhite>(set);
      const ShieldStructure b = plain_shield_structure<kWhite>(set);
      const ShieldStructure d = shield_structure<kBlack>(set);
      const ShieldStructure e = plain_shield_structure<kBlack>(set);
      if (a.files != b.files || d.files != e.files) return false;
      for (int x = 0; x < 10; ++x)
        if (a.rear[x] != b.rear[x] || d.rear[x] != e.rear[x]) return false;
      for (int x = 0; x < 8; ++x)
        if (a.home_shield[x] != b.home_shield[x] || d.home_shield[x] != e.home_shield[x])
          return false;
    }
  }
  return true;
}
static_assert(shield_forms_agree(),
              "the shield structure worked out on all eight files at once equals the "
              "file-by-file form (it holds counts: no weight moves it)");

// Scores a pawn structure into its cache entry for every phase: the counts of both colours
// times the weights of each phase, the marks, the files and the rear pawn of every file, and
// the shield of a king on its back rank on each file.
void fill_pawn_entry(PawnEntry& entry, SquareSet white_pawns, SquareSet black_pawns);

}  // namespace tavik::eval
