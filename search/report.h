#pragma once
// Search report lines.

namespace tavik {

// Prints one line about the search in progress: depth, score, time, nodes and the line.
void report_search(int score);
// Prints the lines of the iteration that just ended when several are reported (MultiPV), best
// first, each with its place ("multipv N"); lines kept beyond those are not shown.
void report_root_lines();
// In UCI mode, tells how far the iteration under way has come: the root move being searched
// and its number, the nodes, the speed and the time ("info depth D currmove M ...").
void report_progress();

}  // namespace tavik
