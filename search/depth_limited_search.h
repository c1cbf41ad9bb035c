#pragma once
// A depth-limited search without a clock: the console's time rules with no time limit and
// the game clocks empty, so that the tree of a search follows its depths alone. The bench,
// the search's benchmarks and the tests that count nodes or compare lines search this way.

namespace tavik {

struct DepthLimitedSearch {
  int maximum_depth;
  // The first iteration that prints report lines (and looks at the clock); maximum_depth + 1
  // for a search that prints none.
  int minimum_depth;
  int maximum_quiet_depth = 30;
};

// The bench's search: depth 6, no report lines; the strong search's bench goes to depth 10,
// which it reaches in fewer nodes.
inline constexpr DepthLimitedSearch kBenchSearch{6, 7, 30};
inline constexpr DepthLimitedSearch kStrongBenchSearch{10, 11, 30};

// Makes the searches that follow depth-limited searches of these depths: the settings as
// above, MultiPV 1, no clocks and no budget left over from an earlier move.
void use_depth_limited_search(const DepthLimitedSearch& preset);

}  // namespace tavik
