#pragma once
// The best lines of the root when a search reports several of them ("MultiPV"): each iteration
// keeps its k best root moves with their exact scores and lines, best first. The lines are a
// part of the search's state (search/search_state.h: lines_for_choice, lines_wanted,
// lines_reported, root_lines, first_lines, deepest_lines).

#include "base/settings.h"
#include "base/types.h"
#include "search/search_state.h"

namespace tavik {

// The MultiPV option (multi_pv, base/settings.h): the lines each iteration reports (1: the one
// line of a plain search). The lines the search under way keeps (lines_wanted) are multi_pv
// as it was when the search started, or lines_for_choice when that is more; it reports
// multi_pv of them (lines_reported). What a choice among the root moves looks at, kept while
// lines_for_choice is set: the lines of the first iteration, which sees no deeper than the
// captures that follow a move, and those of the deepest iteration that ran to its end.

// Forgets the lines, at the start of an iteration.
inline void begin_root_lines() { search.root_line_count = 0; }
// Enters a root move that scored above the threshold, with the line below it (the row of ply
// 2 of pv_table); the weakest line drops out when there are lines_wanted already. Returns the
// new threshold: the score a move must beat to enter, -kInfinity while lines are missing.
int add_root_line(const Move& move, int score);
// Keeps the lines of an iteration that ran to its end, when a choice needs them.
void keep_finished_lines();

}  // namespace tavik
