#pragma once
// The state dump.

namespace tavik {

// Writes the whole game state into log/dump_file.txt.
void dump_state();

}  // namespace tavik
