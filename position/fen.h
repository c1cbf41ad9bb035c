#pragma once
// Setting up a whole position from FEN text.

#include "position/game.h"

namespace tavik {

// game.kings_valid: true when the position last set up is playable, exactly one king of each
// colour, and the side not to move is not in check. The engine neither searches nor plays a game
// move on any other position (the debug commands, which only make and unmake, still work on it).

// The message that tells that the position is not playable, for a refused game move or
// search, and the routine that prints it.
constexpr const char* kUnplayablePositionMessage =
    "\n   ERROR : The position is not playable (it needs one king of each colour, and the"
    " side not to move may not be in check).\n";
void report_unplayable_position();

// Clears the game record and loads the position given in FEN; reports faulty fields and
// carries on.
void set_position(const char* text);

// Sets up the position given in FEN as set_position does when the text has no fault and the
// position is playable; otherwise reports the faults, says that nothing was set up, leaves
// the position and the game exactly as they were and returns false.
bool set_up_position(const char* text);

// game.setup_fen: the FEN of the position set_position set up last, as write_fen wrote it,
// the position the game record starts from.

// Writes the FEN of the current position into text (kFenBufferSize characters).
void write_fen(char* text);

}  // namespace tavik
