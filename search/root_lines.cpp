#include "search/root_lines.h"

#include "search/search_state.h"

namespace tavik {

int add_root_line(const Move& move, int score) {
  const int wanted = lines_wanted < 1                 ? 1
                     : lines_wanted > kLargestMultiPv ? kLargestMultiPv
                                                      : lines_wanted;
  int at = root_line_count < wanted ? root_line_count++ : wanted - 1;
  // The lines below the new one move down by one; a move of equal score stays above it.
  for (; at > 0 && root_lines[at - 1].score < score; --at) root_lines[at] = root_lines[at - 1];
  RootLine& line = root_lines[at];
  line.score = score;
  line.moves[0] = move;
  line.length = 1;
  for (int column = 2; column < pv_length[2] && line.length < kRootLineMoves; ++column)
    line.moves[line.length++] = pv_table[2][column];
  return root_line_count < wanted ? -kInfinity : root_lines[wanted - 1].score;
}

void keep_finished_lines() {
  if (lines_for_choice == 0) return;
  FinishedLines& kept = depth == 1 ? first_lines : deepest_lines;
  for (int i = 0; i < root_line_count; ++i) kept.lines[i] = root_lines[i];
  kept.count = root_line_count;
  if (depth == 1) deepest_lines = first_lines;
}

}  // namespace tavik
