#pragma once
// The bench command: a fixed depth-limited search over a list of positions.

namespace tavik {

// Searches every bench position as a freshly started engine would and prints the best move
// and nodes of each, then the totals; leaves the configured start position set up.
void run_bench();

}  // namespace tavik
