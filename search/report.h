#pragma once
// Search report lines.

namespace tavik {

// Reports one line about the search in progress: depth, score, time, nodes and the line.
void report_search(int score);
// Reports the lines of the iteration that just ended when several are reported (MultiPV), best
// first, each with its place ("multipv N"); lines kept beyond those are not shown.
void report_root_lines();
// Tells how far the iteration under way has come: the root move being searched
// and its number, the nodes, the speed and the time.
void report_progress();

}  // namespace tavik
