#pragma once
// Search report lines.

namespace tavik {

// Prints one line about the search in progress: depth, score, time, nodes and the line.
void report_search(int score);

}  // namespace tavik
