#pragma once
// Where the evaluation's terms go as they are counted. The same counting code serves both:
// ScoreTally adds each count times its weight to white's score (the evaluation itself, with
// its caches, memos and placement sums), CountTally keeps every count (the breakdown, which
// works each term out afresh).

#include "evaluation/terms.h"

namespace tavik::eval {

// The score of the terms in one phase, from white's point of view.
template <int phase>
struct ScoreTally {
  // The kept sums (pawn cache, memos, placement sums) stand for the terms they hold.
  static constexpr bool kUsesKeptSums = true;
  int score = 0;

  // Adds count times the term's weight for the colour.
  constexpr void add(Term term, int colour, int count) {
    const int value = term_weight(term, phase) * count;
    score += colour == kWhite ? value : -value;
  }
  // Adds a sum of terms worked out already (white's view).
  constexpr void add_kept(int white_view) { score += white_view; }
  constexpr int white_view() const { return score; }
};

// The counts of the terms in one phase.
template <int phase>
struct CountTally {
  static constexpr bool kUsesKeptSums = false;
  TermCounts& counts;

  explicit CountTally(TermCounts& into) : counts(into) { counts.phase = phase; }
  void add(Term term, int colour, int count) { counts.count[term][colour] += count; }
  int white_view() const { return counts.white_view_sum(); }
};

}  // namespace tavik::eval
