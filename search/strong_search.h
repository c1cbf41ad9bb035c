#pragma once
// The strong search: the same iterative deepening and nodes as the exact search, with a
// transposition table, principal variation search, null-move pruning, late move reductions
// and pruning of hopeless quiet moves near the horizon. The exact search is the default; the
// strong one is chosen by the user and compiled as its own instance of the node, so that the
// exact search does not pay for it.

#include "base/settings.h"
#include "base/strength_setting.h"
#include "search/transposition_table.h"

namespace tavik {

// The strong search's own state: its table, which every searching thread shares.
struct StrongSearch {
  TranspositionTable table;
};

extern StrongSearch strong_search;

// True when the engine's turn runs the strong search: chosen, and no strength level in force
// (the levels are measured on the exact search).
inline bool strong_search_chosen() { return search_kind == kStrongSearch && elo_in_force() == 0; }

// Gives the table the size of the Hash setting, when it has another; false when that memory
// cannot be had (the table is then as it was).
bool size_strong_table();
// Makes the table ready before a strong search: of the Hash setting's size where that can be
// had.
inline void prepare_strong_search() { size_strong_table(); }
// Empties the table, so that the next search is that of a fresh engine ("Clear Hash",
// "ucinewgame", each bench position).
void clear_strong_search();

// The plies by which a late quiet move is searched less deep: by the remaining depth and the
// number of moves searched before it at the node.
int late_move_reduction(int depth_left, int moves_searched);

}  // namespace tavik
