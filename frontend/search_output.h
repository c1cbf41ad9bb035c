#pragma once
// What the engine's turn prints, in the form of the mode in force: the report lines (UCI
// "info" lines or console rows), the progress lines, the time for move, the answer (UCI
// "bestmove", or the console's "plays" lines with the board), the result texts and the
// messages. These are the search's hooks; the input read while the engine thinks is in
// frontend/thinking_input.h.

namespace tavik {

// Installs the front end's hooks for the search; called once when the program starts.
void install_search_hooks();

}  // namespace tavik
