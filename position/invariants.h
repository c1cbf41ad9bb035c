#pragma once
// A debug check of the board invariants, run by the tests after every make and unmake.

namespace tavik {

// Null when the position is consistent (border, piece lists and slots, king squares, key
// history and key); otherwise a short text naming the first fault found.
const char* check_board_invariants();

}  // namespace tavik
