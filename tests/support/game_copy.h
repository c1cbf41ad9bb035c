#pragma once
// The test's own copy of a game that a tavik process plays: the legal moves of its position and
// playing a move on it, with the board checked after every move.

#include <string>
#include <vector>

namespace tavik::testing {

// The legal moves of the current position as text, in generation order.
std::vector<std::string> legal_move_texts();
// Plays a legal move given as text on the current position (a test failure when it is not
// legal) and checks the board invariants afterwards.
void play_on_copy(const std::string& text);

}  // namespace tavik::testing
