/*
 * Defines the clock and budget variables that the search's timing code shares.
 */
#include "search/time_management.h"

namespace tavik {

std::int64_t start_clock = 0;
int time_for_move = 0;
int iteration_time = 0;
int move_overhead = kDefaultMoveOverhead;

}  // namespace tavik
