#pragma once
// The time budget of a move and the hard bound of a search, in milliseconds of wall time.

#include <cstdint>

#include "base/game_clock.h"

namespace tavik {

extern std::int64_t start_clock;  // clock_now at the start of the engine's turn
extern int time_for_move;         // budget of this move: the search stops once it is spent
// On a clock that adds time, the milliseconds after which no new iteration begins (0: the
// budget itself).
extern int iteration_time;
// Milliseconds kept in reserve on the interface's clock for its own lag ("Move Overhead").
extern int move_overhead;
constexpr int kDefaultMoveOverhead = 30;
constexpr int kLargestMoveOverhead = 5000;

// Milliseconds of wall time since start_clock.
std::int64_t elapsed_ms();
// Fixes time_for_move and iteration_time for the search about to start (and reports them
// when the interface's clock sets them).
void allocate_time();
// True while a new iteration may begin in time.
bool new_iteration_in_time();

// No bound: the search may take as long as its budget and minimum depth make it.
constexpr std::int64_t kNoHardLimit = INT64_MAX;
// The bound that no iteration may pass, in milliseconds since start_clock: a share of the
// engine's own clock, less the reserve, when the clock was given; the given move time, less
// the reserve, for "movetime"; kNoHardLimit otherwise. movestogo is that of "go" (0: none).
std::int64_t hard_time_limit(bool clock_given, int movetime, int movestogo);

}  // namespace tavik
