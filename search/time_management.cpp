#include "search/time_management.h"

#include <climits>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/routine_table.h"
#include "position/position.h"

namespace tavik {

namespace {

// From this clock on (in milliseconds) the budget rules set no limit of their own.
constexpr std::int64_t kAmpleClock = 60000;
// Below it, the share of the clock one move may take at most.
constexpr std::int64_t kLowClockShare = 40;

// A real number truncated toward zero, held inside the int range.
int truncate_to_int(double value) {
  if (value >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (value <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

// Whole milliseconds of wall time since the engine's turn began.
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
  if (own < kAmpleClock && own / 10.0 < time_for_move) {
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

// The hard bound. While the clock is ample (a minute or more, where the budget rules set no
// limit of their own) it is half of what is left after the reserve: far beyond any budget, so
// that it never cuts a search short there. On a lower clock it is a fortieth of what is left
// after the reserve: in sudden death every move then leaves nearly all of the clock to the
// moves after it, however long the game and however slow the first iterations.
std::int64_t hard_time_limit(bool clock_given, int movetime) {
  std::int64_t limit = kNoHardLimit;
  if (clock_given) {
    const std::int64_t own = computer_color == kWhite ? wtime : btime;
    const std::int64_t left = own - move_overhead;
    limit = left <= 0 ? 0 : own >= kAmpleClock ? left / 2 : left / kLowClockShare;
  }
  if (movetime >= 0) {
    // The reserve, but never more than half of the time given.
    const std::int64_t reserve = move_overhead < movetime / 2 ? move_overhead : movetime / 2;
    if (movetime - reserve < limit) limit = movetime - reserve;
  }
  return limit;
}

}  // namespace tavik
