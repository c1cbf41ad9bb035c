/*
 * Reads steady wall time and process CPU time, both as whole microseconds.
 */
#include "base/game_clock.h"

#include <chrono>
#include <ctime>

namespace tavik {

std::int64_t clock_now() {
  const auto since_start = std::chrono::steady_clock::now().time_since_epoch();
  return std::chrono::duration_cast<std::chrono::microseconds>(since_start).count();
}

std::int64_t processor_time_now() {
  const std::int64_t ticks = static_cast<std::int64_t>(std::clock());
  // Whole seconds are split off first so that multiplying ticks by 1000000 cannot overflow early;
  // at 1000 ticks a second, 2500 gives 2000000 + 500000.
  return ticks / CLOCKS_PER_SEC * 1000000 + ticks % CLOCKS_PER_SEC * 1000000 / CLOCKS_PER_SEC;
}

}  // namespace tavik
