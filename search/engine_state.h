#pragma once
// A copy of the engine's state between moves, to put back exactly as it was: the settings
// and modes with the options, the position and its record, the turn (the limits of the next
// one and the budget carried from move to move) and the hooks it speaks through. The bench
// searches positions of its own inside it; the tests start every case from the copy taken at
// start-up.

#include "base/settings.h"
#include "position/position_snapshot.h"
#include "search/search_control.h"
#include "search/search_hooks.h"
#include "search/turn.h"

namespace tavik {

struct EngineState {
  Settings settings;
  PositionSnapshot position;
  Turn turn;  // the limits of the next turn and the budget carried from move to move
  int announced_phase;
  SearchHooks hooks;
};

// Copies the engine's state into state.
void save_engine_state(EngineState& state);
// Puts the engine's state back as save_engine_state found it. The search tables are not part
// of it: every search starts them afresh (reset_search_state clears them too).
void restore_engine_state(const EngineState& state);

}  // namespace tavik
