#include "search/turn.h"

namespace tavik {

Turn turn;

void reset_search_control() {
  Turn fresh;
  fresh.start_clock = start_clock;
  fresh.time_for_move = time_for_move;
  fresh.iteration_time = iteration_time;
  turn = fresh;
}

}  // namespace tavik
