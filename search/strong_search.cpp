#include "search/strong_search.h"

#include <algorithm>
#include <cstring>

namespace tavik {

StrongSearch strong_search;

namespace {

// ln(x) for x >= 1, worked out by the compiler: ln x = 2 atanh((x - 1) / (x + 1)).
constexpr double natural_log(double x) {
  const double y = (x - 1) / (x + 1);
  double term = y;
  double sum = 0;
  for (int k = 1; k < 200; k += 2) {
    sum += term / k;
    term *= y * y;
  }
  return 2 * sum;
}

constexpr int kReductionRows = 64;

struct ReductionTable {
  int plies[kReductionRows][kReductionRows];
};

// ln(depth) x ln(moves) / 2.25, the common shape: deeper nodes and later moves lose more.
constexpr ReductionTable make_reductions() {
  ReductionTable table{};
  for (int d = 1; d < kReductionRows; ++d)
    for (int m = 1; m < kReductionRows; ++m)
      table.plies[d][m] = static_cast<int>(0.5 + natural_log(d) * natural_log(m) / 2.25);
  return table;
}
constexpr ReductionTable kReductions = make_reductions();

}  // namespace

bool size_strong_table() {
  const auto wanted = static_cast<std::size_t>(hash_megabytes);
  if (strong_search.table.megabytes() == wanted) return true;
  return strong_search.table.resize(wanted);
}

void clear_strong_search() { strong_search.table.clear(); }

int late_move_reduction(int depth_left, int moves_searched) {
  return kReductions.plies[std::min(depth_left, kReductionRows - 1)]
                          [std::min(moves_searched, kReductionRows - 1)];
}

}  // namespace tavik
