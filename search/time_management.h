#pragma once
// The time budget of a move, in milliseconds of processor time.

#include <cstdint>

#include "base/game_clock.h"

namespace tavik {

extern std::int64_t start_clock;  // processor clock at the start of the engine's turn
extern int time_for_move;         // budget of this move

// Processor clock now, in microseconds.
std::int64_t clock_now();
// Milliseconds of processor time since start_clock.
std::int64_t elapsed_ms();
// Fixes time_for_move for the search about to start (and in UCI mode prints its line).
void allocate_time();

}  // namespace tavik
