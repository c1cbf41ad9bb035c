#pragma once
// The two instances of the alpha-beta node, chosen at compile time: the exact search, and the
// strong search with its table, principal variation search, null move, late move reductions
// and pruning. The node is a template over its kind, so that the exact search's instance has
// none of the strong search's code; both share the quiescence node.

namespace tavik {

struct ClassicNode {
  static constexpr bool kStrong = false;
};
struct StrongNode {
  static constexpr bool kStrong = true;
};

}  // namespace tavik
