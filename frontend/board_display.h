#pragma once
// The board picture.

#include <cstdio>

namespace tavik {

// Draws the current position on stream (with test-mode side texts when test_mode is set).
void display_board(std::FILE* stream);
// Draws the board on standard output when show_board is set and on the log when logging is on.
void show_board_on_streams();

}  // namespace tavik
