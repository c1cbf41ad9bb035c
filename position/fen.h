#pragma once
// Setting up a whole position from FEN text.

namespace tavik {

// True when the position last set up has exactly one king of each colour; the engine
// refuses to search any other.
extern bool kings_valid;

// Clears the game record and loads the position given in FEN; reports faulty fields and
// carries on.
void set_position(const char* text);

}  // namespace tavik
