#pragma once
// The game in PGN export format: the seven tag roster (with SetUp and FEN for a game that
// began from another position than the standard one), the moves in standard algebraic
// notation in lines of less than 80 characters, and the result.

#include <cstddef>

namespace tavik {

// Room for the PGN text of the longest game.
constexpr std::size_t kPgnTextSize = 64 * 1024;

// Writes the PGN text of the game into text (size characters at most, zero-terminated) and
// returns its length; 0 when the game record cannot be replayed or the text does not fit.
// The position and the game record are left as they were.
std::size_t write_game_pgn(char* text, std::size_t size);

// "pgnsave FILE": writes the game into the file, safely (a temporary file renamed over it),
// and reports the outcome.
void save_game_pgn(const char* file_name);

}  // namespace tavik
