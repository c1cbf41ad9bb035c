#include "search/engine_state.h"

#include "search/computer_move.h"
#include "search/root_lines.h"
#include "search/time_management.h"

namespace tavik {

void save_engine_state(EngineState& state) {
  save_settings(state.settings);
  save_position(state.position);
  state.time_for_move = time_for_move;
  state.move_overhead = move_overhead;
  state.multi_pv = multi_pv;
  state.ponder_enabled = ponder_enabled;
  state.announced_phase = announced_phase;
  state.search_limits = search_limits;
  state.hooks = search_hooks;
}

void restore_engine_state(const EngineState& state) {
  restore_settings(state.settings);
  restore_position(state.position);
  time_for_move = state.time_for_move;
  move_overhead = state.move_overhead;
  multi_pv = state.multi_pv;
  ponder_enabled = state.ponder_enabled;
  announced_phase = state.announced_phase;
  search_limits = state.search_limits;
  search_hooks = state.hooks;
}

}  // namespace tavik
