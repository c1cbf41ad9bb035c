#include "search/engine_state.h"

namespace tavik {

// Defined here, out of sight of the objects it makes, so that none of them is made at compile
// time into an image of the program.
EngineState::EngineState() = default;

void save_engine_state(EngineState& state) {
  state.settings = settings;
  state.position = game;
  state.search = search;
  state.turn = turn;
}

void restore_engine_state(const EngineState& state) {
  settings = state.settings;
  game = state.position;
  search = state.search;
  turn = state.turn;
}

}  // namespace tavik
