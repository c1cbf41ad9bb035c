/*
 * Sorts root moves by insertion into the shared search state during an iteration and copies them
 * out at its end, so begin_root_lines must empty the list first.
 */
#include "search/root_lines.h"

#include "search/search_state.h"

namespace tavik {

int add_root_line(const Move& move, int score) {
  const int wanted = search.lines_wanted < 1                 ? 1
                     : search.lines_wanted > kLargestMultiPv ? kLargestMultiPv
                                                             : search.lines_wanted;
  // A full list gives up its last slot unchecked, so the score must already beat it: with three
  // wanted and 50, 30, 10 kept, a 40 drops the 10, moves the 30 down and returns 30.
  int at = search.root_line_count < wanted ? search.root_line_count++ : wanted - 1;
  // The lines below the new one move down by one; a move of equal score stays above it.
  for (; at > 0 && search.root_lines[at - 1].score < score; --at)
    search.root_lines[at] = search.root_lines[at - 1];
  RootLine& line = search.root_lines[at];
  line.score = score;
  line.moves[0] = move;
  line.length = 1;
  for (int column = 2; column < search.pv_length[2] && line.length < kRootLineMoves; ++column)
    line.moves[line.length++] = search.principal_variations.rows[2][column];
  return search.root_line_count < wanted ? -kInfinity : search.root_lines[wanted - 1].score;
}

void keep_finished_lines() {
  if (search.lines_for_choice == 0) return;
  FinishedLines& kept = search.depth == 1 ? search.first_lines : search.deepest_lines;
  for (int i = 0; i < search.root_line_count; ++i) kept.lines[i] = search.root_lines[i];
  kept.count = search.root_line_count;
  // The first iteration is also the deepest until a later one finishes.
  if (search.depth == 1) search.deepest_lines = search.first_lines;
}

}  // namespace tavik
