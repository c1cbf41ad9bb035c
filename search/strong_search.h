#pragma once
// The strong search: the same iterative deepening and nodes as the exact search, with a
// transposition table, principal variation search, null-move pruning, late move reductions
// and pruning of hopeless quiet moves near the horizon. The exact search is the default; the
// strong one is chosen by the user and compiled as its own instance of the node, so that the
// exact search does not pay for it.

#include "search/transposition_table.h"

namespace tavik {

// Which search the engine's turn runs.
enum class SearchKind { kClassic, kStrong };

// The strong search's own state: its table and the depth reductions of late quiet moves.
struct StrongSearch {
  SearchKind kind = SearchKind::kClassic;
  TranspositionTable table;
};

extern StrongSearch strong_search;

// True when the engine's turn runs the strong search.
inline bool strong_search_chosen() { return strong_search.kind == SearchKind::kStrong; }

// Makes sure the table has memory before a strong search (the default size, at first use).
void prepare_strong_search();

// The plies by which a late quiet move is searched less deep: by the remaining depth and the
// number of moves searched before it at the node.
int late_move_reduction(int depth_left, int moves_searched);

}  // namespace tavik
