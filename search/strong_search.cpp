#include "search/strong_search.h"

#include <algorithm>
#include <cstring>

namespace tavik {

StrongSearch strong_search;

namespace {

// ln(x) for x >= 1, worked out by the compiler: x = 2^k m with m in [1, 2), and
// ln m = 2 atanh((m - 1) / (m + 1)), whose series converges fast for such m.
constexpr double natural_log(double x) {
  constexpr double kLn2 = 0.69314718055994531;
  int k = 0;
  while (x >= 2) {
    x /= 2;
    ++k;
  }
  const double y = (x - 1) / (x + 1);
  double term = y;
  double sum = 0;
  for (int n = 1; n < 40; n += 2) {
    sum += term / n;
    term *= y * y;
  }
  return k * kLn2 + 2 * sum;
}

constexpr int kReductionRows = 64;

struct ReductionTable {
  int plies[kReductionRows][kReductionRows];
};

// ln(depth) x ln(moves) / 2.25, the common shape: deeper nodes and later moves lose more.
constexpr ReductionTable make_reductions() {
  double logs[kReductionRows] = {};
  for (int i = 1; i < kReductionRows; ++i) logs[i] = natural_log(i);
  ReductionTable table{};
  for (int d = 1; d < kReductionRows; ++d)
    for (int m = 1; m < kReductionRows; ++m)
      table.plies[d][m] = static_cast<int>(0.5 + logs[d] * logs[m] / 2.25);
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
