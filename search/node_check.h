#pragma once
// How a node of the search learns whether its side to move is in check. A node reached by a
// legal move has its side not to move out of check (that is what made the move legal), so
// its children can read their checks off the moves that reach them (gives_check); the root of
// a search, or a node searched directly, uses the full attack test.

#include "position/attack.h"
#include "position/legality.h"
#include "position/position.h"

namespace tavik {

class NodeCheck {
 public:
  // A node about which nothing is known (the root of a search, or a direct call).
  static NodeCheck unknown() { return NodeCheck(nullptr, false, -1); }
  // The same node once its side to move's king status is known.
  NodeCheck known(bool in_check) const { return NodeCheck(last_, reached_, in_check ? 1 : 0); }

  // True when the side to move is in check; worked out once, on first use.
  bool in_check() {
    if (state_ < 0) {
      const int side = game.active_color;
      state_ =
          (last_ != nullptr ? gives_check(*last_) : is_attacked(game.king_position[side], side ^ 1))
              ? 1
              : 0;
    }
    return state_ != 0;
  }

  // What a child reached by the legal move just made gets.
  NodeCheck child(const Move& move) const {
    return NodeCheck(reached_ ? &move : nullptr, true, -1);
  }

 private:
  NodeCheck(const Move* last, bool reached, int state)
      : last_(last), reached_(reached), state_(state) {}

  const Move* last_;  // the move that led here, when it tells about checks
  bool reached_;      // reached by a legal move: the side not to move is not in check
  int state_;         // -1 not yet known, 0 not in check, 1 in check
};

}  // namespace tavik
