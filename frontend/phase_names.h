#pragma once
// The names of the game phases as the program prints them: the engine's turn announces the
// phase with them, and the evaluation table names the phase its weights are taken from.

namespace tavik {

// Indexed by the game phase: 0 opening, 1 middle of game, 2 end of game.
constexpr const char* kPhaseNames[3] = {"opening", "middle of game", "end of game"};

}  // namespace tavik
