#include "search/search_state.h"

#include <algorithm>
#include <cstring>

#include "evaluation/evaluate.h"
#include "search/turn.h"

namespace tavik {

TAVIK_PER_THREAD SearchState search;
TAVIK_PER_THREAD std::int64_t next_poll_nodes = 0;

namespace {

// A fresh search's state, what a reset puts back: all zero bytes until its first use gives it
// its other values (so that the program holds no 17 MB image of it), never written after.
SearchState fresh_search;

// The last row and column of the corner that searches have written.
int corner_end(int extent) { return extent < kMaxSearchPly ? extent : kMaxSearchPly - 1; }

}  // namespace

void PrincipalVariations::clear() {
  const int end = corner_end(extent);
  for (int row = 0; row <= end; ++row)
    std::memset(rows[row], 0, sizeof(Move) * static_cast<std::size_t>(end + 1));
  std::memset(rows[1], 0, sizeof rows[1]);
}

// Every entry outside the written parts is zero on both sides, so clearing this table's parts
// and copying the other's makes the two equal.
PrincipalVariations& PrincipalVariations::operator=(const PrincipalVariations& other) {
  if (this == &other) return *this;
  clear();
  const int end = corner_end(other.extent);
  for (int row = 0; row <= end; ++row)
    std::memcpy(rows[row], other.rows[row], sizeof(Move) * static_cast<std::size_t>(end + 1));
  std::memcpy(rows[1], other.rows[1], sizeof rows[1]);
  extent = other.extent;
  return *this;
}

bool PrincipalVariations::operator==(const PrincipalVariations& other) const {
  if (extent != other.extent) return false;
  const int end = corner_end(extent);
  for (int row = 0; row <= end; ++row)
    if (!std::equal(rows[row], rows[row] + end + 1, other.rows[row])) return false;
  return std::equal(std::begin(rows[1]), std::end(rows[1]), std::begin(other.rows[1]));
}

const SearchState& fresh_search_state() {
  static const bool made = [] {
    fresh_search.announced_phase = 3;
    fresh_search.lines_wanted = 1;
    fresh_search.lines_reported = 1;
    fresh_search.hooks = kSilentHooks;
    return true;
  }();
  static_cast<void>(made);
  return fresh_search;
}

void clear_pv_table() { search.principal_variations.clear(); }

// Brings the search back to the state of a freshly started engine, the hooks kept.
void reset_search_state() {
  const SearchHooks hooks = search.hooks;
  search = fresh_search_state();
  search.hooks = hooks;
  game.start_piece_count = 0;
  game.search_ply = 0;
  reset_search_control();
  next_poll_nodes = 0;
}

}  // namespace tavik
