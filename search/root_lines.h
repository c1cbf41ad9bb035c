#pragma once
// The best lines of the root when a search reports several of them ("MultiPV"): each iteration
// keeps its k best root moves with their exact scores and lines, best first. The lines are a
// part of the search's state (search/search_state.h); the names below refer to its members.

#include "base/settings.h"
#include "base/types.h"
#include "search/search_state.h"

namespace tavik {

// The MultiPV option (multi_pv, base/settings.h): the lines each iteration reports (1: the one
// line of a plain search).
// The lines a choice among the root moves needs (a strength level below full); 0: none.
inline constexpr auto& lines_for_choice = search.lines_for_choice;
// The lines the search under way keeps: multi_pv as it was when the search started, or
// lines_for_choice when that is more.
inline constexpr auto& lines_wanted = search.lines_wanted;
// The lines it reports: multi_pv as it was when the search started.
inline constexpr auto& lines_reported = search.lines_reported;

// The lines of the iteration under way, best first.
inline constexpr auto& root_lines = search.root_lines;
inline constexpr auto& root_line_count = search.root_line_count;

// What a choice among the root moves looks at, kept while lines_for_choice is set: the lines
// of the first iteration, which sees no deeper than the captures that follow a move, and those
// of the deepest iteration that ran to its end.
inline constexpr auto& first_lines = search.first_lines;
inline constexpr auto& deepest_lines = search.deepest_lines;

// Forgets the lines, at the start of an iteration.
inline void begin_root_lines() { root_line_count = 0; }
// Enters a root move that scored above the threshold, with the line below it (the row of ply
// 2 of pv_table); the weakest line drops out when there are lines_wanted already. Returns the
// new threshold: the score a move must beat to enter, -kInfinity while lines are missing.
int add_root_line(const Move& move, int score);
// Keeps the lines of an iteration that ran to its end, when a choice needs them.
void keep_finished_lines();

}  // namespace tavik
