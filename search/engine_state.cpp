#include "search/engine_state.h"

#include "base/snapshot.h"
#include "search/computer_move.h"
#include "search/root_lines.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// Visits every pair (a part of the engine's state, its copy), in one order for saving and
// restoring alike; the position has a list of its own.
template <typename State, typename Visit>
void for_each_search_part(State& s, Visit&& visit) {
  visit(settings, s.settings);
  visit(turn, s.turn);
  visit(announced_phase, s.announced_phase);
  visit(search_hooks, s.hooks);
}

}  // namespace

void save_engine_state(EngineState& state) {
  save_position(state.position);
  for_each_search_part(state, SaveParts{});
}

void restore_engine_state(const EngineState& state) {
  restore_position(state.position);
  for_each_search_part(state, RestoreParts{});
}

}  // namespace tavik
