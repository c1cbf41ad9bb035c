#include "search/time_management.h"

#include <climits>
#include <ctime>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/routine_table.h"
#include "position/position.h"

namespace tavik {

namespace {

// A real number truncated toward zero, held inside the int range.
int truncate_to_int(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// The processor time used by the process so far, in microseconds.
std::int64_t clock_now() {
  const std::int64_t ticks = static_cast<std::int64_t>(std::clock());
  if constexpr (CLOCKS_PER_SEC == 1000000) {
    return ticks;
  } else {
    return ticks / CLOCKS_PER_SEC * 1000000 + ticks % CLOCKS_PER_SEC * 1000000 / CLOCKS_PER_SEC;
  }
}

// Whole milliseconds of processor time since the engine's turn began.
std::int64_t elapsed_ms() { return (clock_now() - start_clock) / 1000; }

// Fixes the budget of the move about to be searched.
void allocate_time() {
  if (!uci_mode) {
    time_for_move = search_on_depth_limit ? maximum_search_time : time_in_console_mode;
    return;
  }

  const int own = computer_color == kWhite ? wtime : btime;
  const int opp = computer_color == kWhite ? btime : wtime;
  bool limited = false;
  bool minimum = false;

  if (base_time == 0) {
    base_time = truncate_to_int(own / 60.0);
    time_for_move = base_time;
  }
  if (own > opp) {
    if (static_cast<std::int64_t>(own) - opp > base_time) {
      const int scaled = truncate_to_int(time_for_move * 1.1);
      if (static_cast<std::int64_t>(scaled) > 2LL * base_time) {
        time_for_move = 2 * base_time;
        limited = true;
      } else {
        time_for_move = scaled;
      }
    }
  } else {
    const int scaled = truncate_to_int(time_for_move * 0.8);
    if (scaled < base_time / 2.5) {
      time_for_move = truncate_to_int(base_time / 2.5);
      minimum = true;
    } else {
      time_for_move = scaled;
    }
  }
  if (own < 60000 && own / 10.0 < time_for_move) {
    time_for_move = truncate_to_int(own / 10.0);
    limited = true;
  }

  if (!test_mode) {
    const char* suffix =
        limited ? " - time is limited" : (minimum ? " - minimum time allowed" : "");
    routines.print_out(true, "info string Time for move : %.1f s (base time %.1f%s)\n",
                       time_for_move / 1000.0, base_time / 1000.0, suffix);
  }
}

}  // namespace tavik
