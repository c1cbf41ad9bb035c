#pragma once
// Trying a move: a pseudo-legal move is made only when it is legal. The quick look of
// legality.h settles most moves before they are made; the others are made, tested and taken
// back at once when they leave the mover's king attacked. The search, the walks over the legal
// moves and perft try their moves here.

#include "position/attack.h"
#include "position/legality.h"
#include "position/make_move.h"
#include "position/position.h"

namespace tavik {

// Makes the pseudo-legal move of the side to move when it is legal and returns true: the
// move is then made, for the caller to take back. False when it is illegal: the position is
// as it was, with the stale slot pointer on the target square that making and taking back
// the move would have left. in_check tells whether the mover's king is attacked now.
// Inlined into the search's nodes, where it runs for every move.
[[gnu::always_inline]] inline bool try_move(const Move& move, bool in_check) {
  const QuickLegality quick = quick_legality(move, in_check);
  if (quick == QuickLegality::kIllegal) {
    leave_unmade_traces(move);
    return false;
  }
  make_move(move);
  if (quick == QuickLegality::kUnknown && !king_safe_after(move)) {
    unmake_move(move);
    return false;
  }
  return true;
}

// True when the pseudo-legal move is legal: it is made, tested and taken back.
inline bool legal_when_made(const Move& move) {
  make_move(move);
  const bool legal = king_safe_after(move);
  unmake_move(move);
  return legal;
}

// True when the pseudo-legal move of the side to move is legal, the position as it was
// afterwards: a move the quick look settles is not made at all (it leaves the traces that
// making and taking back would), the others are made, tested and taken back.
inline bool is_legal(const Move& move, bool in_check) {
  const QuickLegality quick = quick_legality(move, in_check);
  if (quick == QuickLegality::kUnknown) return legal_when_made(move);
  leave_unmade_traces(move);
  return quick == QuickLegality::kLegal;
}

}  // namespace tavik
