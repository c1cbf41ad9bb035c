#pragma once
// The bench command: a fixed depth-limited search over a list of positions.

#include <cstdint>

#include "base/types.h"

namespace tavik {

// One bench position searched: its number (1 first), the move found and the nodes.
struct BenchLine {
  int number;
  Move best;
  std::int64_t nodes;
};

// The whole bench: the processor time of the searches and their nodes.
struct BenchTotals {
  std::int64_t microseconds;
  std::int64_t nodes;
};

// Searches every bench position as a freshly started engine would, printing nothing, and
// hands each one to tell once searched; the game, the settings and the clocks are left as
// the bench found them.
BenchTotals run_bench(void (*tell)(const BenchLine& line));

}  // namespace tavik
