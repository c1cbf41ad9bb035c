// The time budget of a move and the processor-time measure.

#include "search/time_management.h"

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "base/game_clock.h"
#include "frontend/uci.h"
#include "position/position.h"
#include "search/search_control.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

class TimeManagementTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::reset_engine(); }
  void TearDown() override {
    uci_mode = false;
    search_limits = SearchLimits{};
    game.game_ply = 0;
    base_time = 0;
    time_for_move = 0;
    iteration_time = 0;
  }
};

struct BudgetCase {
  const char* name;
  bool uci;
  bool test;
  int engine_color;
  int white_clock;
  int black_clock;
  int base_before;
  int budget_before;
  int base_after;
  int budget_after;
  const char* line;  // what is printed
};

// A sudden-death clock is planned as a share of what is left after the reserve, whatever the
// opponent's clock and the budget of the move before.
TEST_F(TimeManagementTest, UciBudgets) {
  const BudgetCase cases[] = {
      {"first move, equal clocks", true, false, kWhite, 60000, 60000, 0, 0, 1000, 2997,
       "info string Time for move : 3.0 s (base time 1.0)\n"},
      {"the opponent's clock plays no part", true, false, kBlack, 6000, 60000, 1000, 1000, 1000,
       2997, "info string Time for move : 3.0 s (base time 1.0)\n"},
      {"nor the budget of the move before", true, false, kWhite, 60000, 70000, 1000, 450, 1000,
       2997, "info string Time for move : 3.0 s (base time 1.0)\n"},
      {"ten minutes", true, false, kWhite, 600000, 60000, 1000, 1900, 1000, 29997,
       "info string Time for move : 30.0 s (base time 1.0)\n"},
      {"low clock", true, false, kWhite, 900, 5000, 1000, 1000, 1000, 17,
       "info string Time for move : 0.0 s (base time 1.0)\n"},
      {"clock within the reserve", true, false, kBlack, 5000, 25, 1000, 450, 1000, 0,
       "info string Time for move : 0.0 s (base time 1.0 - time is limited)\n"},
      {"half a minute", true, false, kWhite, 30000, 30000, 0, 0, 500, 1497,
       "info string Time for move : 1.5 s (base time 0.5)\n"},
      {"no clocks at all", true, false, kWhite, 0, 0, 0, 0, 0, 0,
       "info string Time for move : 0.0 s (base time 0.0)\n"},
      {"test mode prints nothing", true, true, kWhite, 60000, 60000, 0, 0, 1000, 2997, ""},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.name);
    uci_mode = c.uci;
    test_mode = c.test;
    game.computer_color = c.engine_color;
    search_limits.wtime = c.white_clock;
    search_limits.btime = c.black_clock;
    search_limits.clock = c.white_clock > 0 || c.black_clock > 0;
    base_time = c.base_before;
    time_for_move = c.budget_before;
    ::testing::internal::CaptureStdout();
    allocate_time();
    const std::string printed = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(base_time, c.base_after);
    EXPECT_EQ(time_for_move, c.budget_after);
    EXPECT_EQ(printed, c.line);
  }
}

// A clock given by "go" (the engine's own clock, its increment, the moves to the refill):
// the budget, the time after which no iteration begins, the hard bound, and the line, which
// states the bound when it is the lower.
struct ClockCase {
  const char* name;
  int engine_color;
  int white_clock, black_clock, white_increment, black_increment, movestogo;
  int base_before, budget_before;
  int budget_after;
  int iteration;
  std::int64_t bound;
  const char* line;
};

TEST_F(TimeManagementTest, ClockThatAddsTimeIsUsedAndBounded) {
  const ClockCase cases[] = {
      // A share of 5270 ms: the search goes on to 2.5 shares, but within half the clock, and
      // begins iterations for the increment at least.
      {"increment", kWhite, 20000, 20000, 5000, 5000, 0, 0, 0, 9985, 4970, 14977,
       "info string Time for move : 10.0 s (base time 0.3 - time is limited)\n"},
      {"black's increment", kBlack, 30000, 20000, 0, 5000, 0, 0, 0, 9985, 4970, 14977,
       "info string Time for move : 10.0 s (base time 0.3 - time is limited)\n"},
      {"one move to the refill: the whole clock is the share", kWhite, 50000, 50000, 0, 0, 1, 0, 0,
       37477, 19988, 37477,
       "info string Time for move : 37.5 s (base time 0.8 - time is limited)\n"},
      // Before a refill a move takes at most two even shares, over the moves and one more.
      {"forty moves to the refill", kWhite, 60000, 60000, 0, 0, 40, 0, 0, 2925, 599, 2925,
       "info string Time for move : 2.9 s (base time 1.0)\n"},
      {"more moves to go than are planned", kBlack, 60000, 60000, 0, 0, 100, 0, 0, 2925, 599, 2925,
       "info string Time for move : 2.9 s (base time 1.0)\n"},
      {"increment below a minute", kWhite, 56000, 56000, 2000, 2000, 0, 3000, 1400, 7625, 1970,
       12200, "info string Time for move : 7.6 s (base time 3.0)\n"},
      {"increment and moves to go", kWhite, 10000, 10000, 1000, 1000, 5, 3000, 1400, 4616, 1108,
       4616, "info string Time for move : 4.6 s (base time 3.0)\n"},
      {"low clock with an increment", kWhite, 1000, 1000, 2000, 2000, 0, 3000, 1400, 485, 485, 727,
       "info string Time for move : 0.5 s (base time 3.0 - time is limited)\n"},
      // A share of 49 ms, which the first iterations may overrun: the bound comes down near it.
      {"two seconds for forty moves", kWhite, 2000, 2000, 0, 0, 40, 0, 0, 56, 19, 56,
       "info string Time for move : 0.1 s (base time 0.0)\n"},
      {"increment within the reserve", kWhite, 60000, 60000, 20, 20, 0, 1000, 1000, 2997, 479, 4796,
       "info string Time for move : 3.0 s (base time 1.0)\n"},
      {"clock spent", kWhite, 20, 5000, 2000, 2000, 0, 3000, 1400, 0, 0, 0,
       "info string Time for move : 0.0 s (base time 3.0 - time is limited)\n"},
      // Sudden death, whatever the other side's increment: planned over the moves the game
      // may still last (50 at its start), with no step at a minute.
      {"the opponent's increment alone", kWhite, 60000, 60000, 0, 5000, 0, 0, 0, 2997, 479, 4796,
       "info string Time for move : 3.0 s (base time 1.0)\n"},
      {"sudden death below a minute", kWhite, 50430, 40000, 0, 0, 0, 1000, 1900, 2520, 403, 4032,
       "info string Time for move : 2.5 s (base time 1.0)\n"},
      {"sudden death, two minutes", kWhite, 120000, 120000, 0, 0, 0, 2000, 2000, 5997, 959, 9596,
       "info string Time for move : 6.0 s (base time 2.0)\n"},
  };
  for (const ClockCase& c : cases) {
    SCOPED_TRACE(c.name);
    uci_mode = true;
    test_mode = false;
    game.computer_color = c.engine_color;
    search_limits = SearchLimits{};
    search_limits.wtime = c.white_clock;
    search_limits.btime = c.black_clock;
    search_limits.winc = c.white_increment;
    search_limits.binc = c.black_increment;
    search_limits.clock = true;
    search_limits.movestogo = c.movestogo;
    base_time = c.base_before;
    time_for_move = c.budget_before;
    ::testing::internal::CaptureStdout();
    allocate_time();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.line);
    EXPECT_EQ(time_for_move, c.budget_after);
    EXPECT_EQ(iteration_time, c.iteration);
    EXPECT_EQ(hard_time_limit(true, -1, c.movestogo), c.bound);
    // The search stops at its budget before the hard bound does.
    EXPECT_LE(time_for_move, c.bound);
    // Whatever the clock, a move never takes what the reserve keeps.
    const int own = c.engine_color == kWhite ? c.white_clock : c.black_clock;
    EXPECT_LE(c.bound, own - move_overhead < 0 ? 0 : own - move_overhead);
  }
}

// The plan of a sudden-death clock, as a function of the clock: the budget and the hard bound
// grow with the clock, a little at a time, with no step anywhere (at a minute the old rules
// went from a fortieth of the clock to half of it); the budget stays within the bound and the
// bound within three quarters of what the reserve leaves.
TEST_F(TimeManagementTest, SuddenDeathPlanHasNoStep) {
  uci_mode = true;
  test_mode = true;
  game.computer_color = kWhite;
  search_limits.clock = true;
  for (const int plies : {0, 80, 130, 200}) {
    game.game_ply = plies;
    std::int64_t last_budget = 0;
    std::int64_t last_bound = 0;
    for (int own = 0; own <= 300000; own += 250) {
      SCOPED_TRACE(std::to_string(own) + " ms after " + std::to_string(plies) + " plies");
      search_limits.wtime = own;
      search_limits.btime = 60000;
      allocate_time();
      const std::int64_t bound = hard_time_limit(true, -1, 0);
      const std::int64_t left = own > move_overhead ? own - move_overhead : 0;
      EXPECT_LE(time_for_move, bound);
      EXPECT_LE(bound, left * 3 / 4);
      EXPECT_GE(time_for_move, last_budget);
      EXPECT_GE(bound, last_bound);
      EXPECT_LE(bound - last_bound, 100);
      last_budget = time_for_move;
      last_bound = bound;
    }
  }
}

// A sudden-death clock is planned over the moves the game may still last: 50 for its first 30
// plies, then one fewer every four plies, never fewer than 25. The figures for a minute on the
// clock.
TEST_F(TimeManagementTest, SuddenDeathPlanFollowsTheGame) {
  struct Case {
    int plies;
    int budget, iteration;
    std::int64_t bound;
  };
  const Case cases[] = {{0, 2997, 479, 4796},   {33, 2997, 479, 4796},  {34, 3057, 489, 4892},
                        {60, 3485, 557, 5576},  {100, 4542, 726, 7268}, {129, 5765, 922, 9224},
                        {130, 5995, 959, 9592}, {400, 5995, 959, 9592}};
  uci_mode = true;
  test_mode = true;
  game.computer_color = kBlack;
  search_limits.wtime = 30000;
  search_limits.btime = 60000;
  search_limits.clock = true;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.plies) + " plies");
    game.game_ply = c.plies;
    allocate_time();
    EXPECT_EQ(time_for_move, c.budget);
    EXPECT_EQ(iteration_time, c.iteration);
    EXPECT_EQ(hard_time_limit(true, -1, 0), c.bound);
  }
}

// An increment that the reserve takes whole adds nothing to spend: that clock is planned as
// sudden death at every ply, and one just above the reserve as an increment.
TEST_F(TimeManagementTest, IncrementWithinTheReserveIsPlannedAsSuddenDeath) {
  uci_mode = true;
  test_mode = true;
  game.computer_color = kWhite;
  const int reserve = move_overhead;
  struct Plan {
    int budget, iteration;
    std::int64_t bound;
  };
  const auto plan = [](int increment, int plies) {
    search_limits = SearchLimits{};
    search_limits.wtime = search_limits.btime = 10000;
    search_limits.winc = search_limits.binc = increment;
    search_limits.clock = true;
    game.game_ply = plies;
    allocate_time();
    return Plan{time_for_move, iteration_time, hard_time_limit(true, -1, 0)};
  };
  for (const int plies : {0, 60, 130}) {
    SCOPED_TRACE(std::to_string(plies) + " plies");
    const Plan sudden_death = plan(0, plies);
    for (const int increment : {reserve / 2, reserve}) {
      const Plan within = plan(increment, plies);
      EXPECT_EQ(within.budget, sudden_death.budget);
      EXPECT_EQ(within.iteration, sudden_death.iteration);
      EXPECT_EQ(within.bound, sudden_death.bound);
    }
  }
  // Past the opening a sudden-death plan gives more than 50 even shares would.
  EXPECT_GT(plan(reserve, 130).budget, plan(reserve + 1, 130).budget);
}

// A clock that adds time (an increment, a refill after "movestogo") is planned the same at
// every ply: only a sudden-death plan follows the length of the game.
TEST_F(TimeManagementTest, ClockThatAddsTimeIsPlannedTheSameAtEveryPly) {
  struct Case {
    const char* name;
    int clock, increment, movestogo;
  };
  const Case cases[] = {{"3+2", 180000, 2000, 0},
                        {"40/60", 60000, 0, 40},
                        {"40/60, ten moves to go", 21000, 0, 10},
                        {"increment and moves to go", 10000, 1000, 5}};
  uci_mode = true;
  test_mode = true;
  game.computer_color = kWhite;
  for (const Case& c : cases) {
    search_limits = SearchLimits{};
    search_limits.wtime = search_limits.btime = c.clock;
    search_limits.winc = search_limits.binc = c.increment;
    search_limits.movestogo = c.movestogo;
    search_limits.clock = true;
    game.game_ply = 0;
    allocate_time();
    const int budget = time_for_move;
    const int iteration = iteration_time;
    const std::int64_t bound = hard_time_limit(true, -1, c.movestogo);
    for (const int plies : {34, 60, 130, 400}) {
      SCOPED_TRACE(std::string(c.name) + " after " + std::to_string(plies) + " plies");
      game.game_ply = plies;
      allocate_time();
      EXPECT_EQ(time_for_move, budget);
      EXPECT_EQ(iteration_time, iteration);
      EXPECT_EQ(hard_time_limit(true, -1, c.movestogo), bound);
    }
  }
}

// The last moves before a refill keep their time: with 6.45 s for 5 moves, moves that each
// spend their whole budget take at most two shares of what is left, over the moves and one
// more (the old rules gave them 3.2, 1.6, 0.8, 0.4 and 0.3 s).
TEST_F(TimeManagementTest, RefillPlanKeepsTimeForTheLastMoves) {
  const int budgets[] = {2140, 1712, 1284, 642, 481};
  uci_mode = true;
  test_mode = true;
  game.computer_color = kWhite;
  search_limits.clock = true;
  int own = 6450;
  for (int to_go = 5; to_go >= 1; --to_go) {
    SCOPED_TRACE(std::to_string(to_go) + " moves to go");
    search_limits.wtime = search_limits.btime = own;
    search_limits.movestogo = to_go;
    allocate_time();
    EXPECT_EQ(time_for_move, budgets[5 - to_go]);
    EXPECT_LE(time_for_move, hard_time_limit(true, -1, to_go));
    EXPECT_LE(time_for_move, 2 * (own - move_overhead) / to_go);
    own -= time_for_move;
  }
}

// A new iteration begins while neither the budget nor the iteration time is spent; an
// iteration time of 0, or one past the budget, leaves the budget alone to decide.
TEST_F(TimeManagementTest, NewIterationBeginsInTime) {
  struct Case {
    int budget, iteration, elapsed;
    bool in_time;
  };
  const Case cases[] = {{1000, 0, 900, true},    {1000, 0, 1100, false},
                        {1000, 400, 300, true},  {1000, 400, 500, false},
                        {1000, 2000, 900, true}, {1000, 2000, 1100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.budget) + "/" + std::to_string(c.iteration) + " after " +
                 std::to_string(c.elapsed) + " ms");
    time_for_move = c.budget;
    iteration_time = c.iteration;
    start_clock = clock_now() - c.elapsed * 1000LL;
    EXPECT_EQ(new_iteration_in_time(), c.in_time);
  }
}

// A move time given with a clock that adds time sets the budget alone: no iteration time.
TEST_F(TimeManagementTest, MoveTimeLeavesNoIterationTime) {
  uci_mode = true;
  test_mode = true;
  game.computer_color = kWhite;
  search_limits.wtime = search_limits.btime = 60000;
  search_limits.winc = search_limits.binc = 2000;
  search_limits.clock = true;
  search_limits.movetime = 1500;
  allocate_time();
  EXPECT_EQ(iteration_time, 0);
}

TEST_F(TimeManagementTest, HardBoundOfAMoveTimeAndOfNoClock) {
  game.computer_color = kWhite;
  search_limits.wtime = 30000;
  EXPECT_EQ(hard_time_limit(false, -1, 0), kNoHardLimit);
  EXPECT_EQ(hard_time_limit(true, -1, 0), 1675);  // a share of 599 ms, and 3 x its square
  EXPECT_EQ(hard_time_limit(false, 1000, 0), 970);
  EXPECT_EQ(hard_time_limit(false, 40, 0), 20);    // the reserve takes at most half
  EXPECT_EQ(hard_time_limit(true, 1000, 0), 970);  // the lower of the two
}

TEST_F(TimeManagementTest, LineStatesAGivenMoveTime) {
  uci_mode = true;
  game.computer_color = kWhite;
  search_limits.movetime = 1500;  // no clock given: its budget would be 0
  ::testing::internal::CaptureStdout();
  allocate_time();
  EXPECT_EQ(::testing::internal::GetCapturedStdout(),
            "info string Time for move : 1.5 s (base time 0.0)\n");
}

TEST_F(TimeManagementTest, UciBaseTimeIsKeptOnceSet) {
  uci_mode = true;
  game.computer_color = kWhite;
  search_limits.wtime = search_limits.btime = 60000;
  ::testing::internal::CaptureStdout();
  allocate_time();  // base 1000
  search_limits.wtime = search_limits.btime = 120000;
  allocate_time();  // base stays 1000; the budget is that of the new clock
  ::testing::internal::GetCapturedStdout();
  EXPECT_EQ(base_time, 1000);
  EXPECT_EQ(time_for_move, 5997);
}

TEST_F(TimeManagementTest, ConsoleBudgetComesFromTheSettings) {
  uci_mode = false;
  time_in_console_mode = 5000;
  maximum_search_time = 600000;
  search_limits.wtime = 1;  // the clocks play no part in console mode
  ::testing::internal::CaptureStdout();
  search_on_depth_limit = true;
  allocate_time();
  EXPECT_EQ(time_for_move, 600000);
  search_on_depth_limit = false;
  allocate_time();
  EXPECT_EQ(time_for_move, 5000);
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(base_time, 0);
}

// The evaluation is given the opponent's clock and increment of the turn's "go", and the base
// time; nothing of a "go" before it.
TEST_F(TimeManagementTest, EvaluationGetsTheOpponentsClockOfThisGo) {
  search_limits.wtime = 60000;
  search_limits.winc = 1000;
  search_limits.btime = 50000;
  search_limits.binc = 500;
  base_time = 900;
  game.computer_color = kWhite;
  EvaluationClock clock = clock_for_evaluation();
  EXPECT_EQ(clock.opponent_time, 50000);
  EXPECT_EQ(clock.opponent_increment, 500);
  EXPECT_EQ(clock.base_time, 900);
  game.computer_color = kBlack;
  clock = clock_for_evaluation();
  EXPECT_EQ(clock.opponent_time, 60000);
  EXPECT_EQ(clock.opponent_increment, 1000);
  search_limits = SearchLimits{};
  clock = clock_for_evaluation();
  EXPECT_EQ(clock.opponent_time, 0);
  EXPECT_EQ(clock.opponent_increment, 0);
}

TEST_F(TimeManagementTest, ElapsedMillisecondsStayExactForLongSearches) {
  // A turn that began 40 days of processor time ago: past the int range of milliseconds.
  const std::int64_t forty_days = 40LL * 24 * 3600 * 1000000;
  start_clock = clock_now() - forty_days;
  const std::int64_t elapsed = elapsed_ms();
  EXPECT_GE(elapsed, forty_days / 1000);
  EXPECT_LT(elapsed, forty_days / 1000 + 60000);
  start_clock = clock_now();
  EXPECT_GE(elapsed_ms(), 0);
}

}  // namespace
}  // namespace tavik
