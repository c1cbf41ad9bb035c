#include "search/engine_state.h"

#include "base/snapshot.h"
#include "search/computer_move.h"
#include "search/root_lines.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// Visits every pair (the part of the search's state, its copy), in one order for saving and
// restoring alike; the settings and the position have lists of their own.
template <typename State, typename Visit>
void for_each_search_part(State& s, Visit&& visit) {
  visit(turn, s.turn);
  visit(move_overhead, s.move_overhead);
  visit(multi_pv, s.multi_pv);
  visit(ponder_enabled, s.ponder_enabled);
  visit(announced_phase, s.announced_phase);
  visit(search_hooks, s.hooks);
}

}  // namespace

void save_engine_state(EngineState& state) {
  save_settings(state.settings);
  save_position(state.position);
  for_each_search_part(state, SaveParts{});
}

void restore_engine_state(const EngineState& state) {
  restore_settings(state.settings);
  restore_position(state.position);
  for_each_search_part(state, RestoreParts{});
}

}  // namespace tavik
