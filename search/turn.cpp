#include "search/turn.h"

#include "evaluation/evaluate.h"

namespace tavik {

Turn turn;

void reset_search_control() {
  Turn fresh;
  fresh.start_clock = start_clock;
  fresh.time_for_move = time_for_move;
  fresh.iteration_time = iteration_time;
  fresh.base_time = base_time;
  turn = fresh;
  // Outside a search the evaluation knows of no clock.
  evaluation_clock = EvaluationClock{};
}

}  // namespace tavik
