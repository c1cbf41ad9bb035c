#pragma once
// A copy of the engine's state between moves, to put back exactly as it was: the settings
// (keys, modes, strength and options), the position and its record, the search's state (its
// tables, lines, hooks and the phase last announced) and the engine's turn (the limits of the
// next search and the budget carried from move to move), each part a copy of its object. The
// bench searches positions of its own inside it; the tests start every case from the copy
// taken at start-up. It holds a SearchState, so it lives in static storage too.

#include "base/settings.h"
#include "position/game.h"
#include "search/search_state.h"
#include "search/turn.h"

namespace tavik {

struct EngineState {
  // Made by code at run time, not as an image in the program: the state is about 17 MB.
  EngineState();

  Settings settings;
  Game position;
  SearchState search;
  Turn turn;
};

// Copies the engine's state into state.
void save_engine_state(EngineState& state);
// Puts the engine's state back as save_engine_state found it.
void restore_engine_state(const EngineState& state);

}  // namespace tavik
