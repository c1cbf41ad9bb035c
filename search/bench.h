#pragma once
// The bench command: a fixed depth-limited search over a list of positions.

namespace tavik {

// Searches every bench position as a freshly started engine would and prints the best move
// and nodes of each, then the totals; the game, the settings and the clocks are left as the
// bench found them.
void run_bench();

}  // namespace tavik
