#pragma once
// Move ordering: scoring a node's moves, taking them best first, and the killer records.

#include <cstdint>

#include "base/types.h"

namespace tavik {

// Gives the n moves of the node's list their ordering scores and updates follow_pv.
void score_moves(Move* list, int n);
// The same; returns the entry that select_next_move would take first (0 when none).
int score_moves_for_selection(Move* list, int n);
// Generates the node's moves (all, or captures and promotions) into entries 1..n of list, scores
// them as score_moves_for_selection does and returns n; first is set to the entry that
// select_next_move would take first (0 when none).
int generate_scored_moves(Move* list, bool captures_only, int& first);
// The next move to search (highest remaining score, first listed among equals), or null.
Move* select_next_move(Move* list, int n);
// Records a move that raised alpha at ply with the given score.
void update_killers(int ply, int score, int code);

// Yields the moves of a scored list in the order in which repeated select_next_move calls
// take them. The first few come from scans as select_next_move makes them; a node that wants more
// has the rest put in that order once (highest score first, the first listed among equals), which
// spares a scan of the whole list per move. The list itself is not reordered.
class MoveSelector {
 public:
  MoveSelector(Move* list, int n) : list_(list), n_(n), scanned_(1) {}
  // For a list just scored by score_moves_for_selection, which found the first move; scanned
  // moves (one or more, that first move included) are taken before the rest is ordered.
  MoveSelector(Move* list, int n, int first, int scanned)
      : list_(list), n_(n), scanned_(scanned), first_(first) {}
  // The next move, or null when every move has been taken.
  Move* next();

 private:
  void order_rest();

  Move* list_;
  int n_;
  int scanned_;
  int taken_ = 0;     // moves taken so far
  int ordered_ = -1;  // entries in order_, from 1 on (-1 before the rest is ordered)
  int cursor_ = 0;    // next entry of order_
  int first_ = -1;    // the entry taken first, when the scoring pass found it (0: none)
  // The entries not taken by scanning, as sort keys (see order_rest).
  static constexpr std::uint64_t kIndexMask = 0xffff;
  std::uint64_t order_[kMoveListSize + 1];
};

}  // namespace tavik
