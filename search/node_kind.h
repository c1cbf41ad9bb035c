#pragma once
// The two instances of the search's nodes, chosen at compile time: the exact search, and the
// strong search with its table, principal variation search, null move, late move reductions
// and pruning. Each node routine is a template over its kind, so that the exact search's
// instance has none of the strong search's code.

namespace tavik {

struct ClassicNode {
  static constexpr bool kStrong = false;
};
struct StrongNode {
  static constexpr bool kStrong = true;
};

}  // namespace tavik
