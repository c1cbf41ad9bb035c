// The time paths inside the search: the node time check, the one-time doubling of the budget
// after a score drop, and the rule that an iteration whose first root move was cut short is
// unusable. A budget of -1 is spent whatever the clock reads.

#include <gtest/gtest.h>

#include <cstdint>

#include "base/config.h"
#include "base/game_clock.h"
#include "position/fen.h"
#include "position/position.h"
#include "search/alpha_beta.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

// Kings and one pawn: no side ever has a capture, so every child of a node at remaining depth
// 1 adds exactly one node to the count.
constexpr const char* kQuietPosition = "4k3/8/8/8/8/8/4P3/4K3 w - - 0 1";

// The node counts at which the check runs: the low 14 bits are zero.
constexpr std::int64_t kCheckInterval = 16384;

class AlphaBetaTimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    set_position(kQuietPosition);
    game.computer_color = kWhite;
    minimum_depth = 1;
    search.depth = 2;  // an iteration deeper than minimum_depth: the node check runs in it
    search.follow_pv = false;
    search.extension_allowed = true;
    search_limits.wtime = search_limits.btime = 0;
    time_for_move = -1;
    start_clock = clock_now();
  }
  void TearDown() override {
    search_limits.wtime = search_limits.btime = 0;
    time_for_move = 0;
    reset_search_state();
    testing::reset_engine();
  }

  // Searches the current position as the node at ply, with remaining depth 1 and the full
  // window, without the report lines it prints.
  static int search_at(int ply) {
    game.search_ply = ply;
    ::testing::internal::CaptureStdout();
    const int score = alpha_beta(1, -kInfinity, kInfinity);
    ::testing::internal::GetCapturedStdout();
    game.search_ply = ply;
    return score;
  }
};

TEST_F(AlphaBetaTimeTest, NodeCheckRunsOnlyBelowTheRootOnEvery16384thNodeOfADeepIteration) {
  const struct {
    const char* name;
    int ply;
    std::int64_t nodes;
    int iteration;
    bool checked;
  } cases[] = {
      {"inner node, count a multiple of 16384", 2, 3 * kCheckInterval, 2, true},
      {"count zero", 2, 0, 2, true},
      {"count one past a multiple", 2, kCheckInterval + 1, 2, false},
      {"count a multiple of 8192 only", 2, kCheckInterval / 2, 2, false},
      {"iteration of minimum_depth", 2, kCheckInterval, 1, false},
      {"root", 1, kCheckInterval, 2, false},
  };
  for (const auto& c : cases) {
    set_position(kQuietPosition);
    search.time_is_up = false;
    search.nodes = c.nodes;
    search.depth = c.iteration;
    const int score = search_at(c.ply);
    EXPECT_EQ(search.time_is_up, c.checked) << c.name;
    if (c.checked) {
      EXPECT_EQ(score, 0) << c.name;
      EXPECT_EQ(search.nodes, c.nodes) << c.name;  // nothing searched
    } else {
      EXPECT_GT(search.nodes, c.nodes) << c.name;
    }
    EXPECT_EQ(time_for_move, -1) << c.name;
  }
}

TEST_F(AlphaBetaTimeTest, BudgetDoublesOnceAfterAScoreDropWhenTheOwnClockHasTimeInHand) {
  const struct {
    const char* name;
    bool dropped;
    bool allowed;
    int engine;
    int white_clock;
    int black_clock;
    bool doubled;
  } cases[] = {
      {"drop, own clock above 5 x budget", true, true, kWhite, 6, 0, true},
      {"black's own clock is btime", true, true, kBlack, 0, 6, true},
      {"own clock exactly 5 x budget", true, true, kWhite, 5, 1000, false},
      {"the opponent's clock does not count", true, true, kBlack, 1000, 5, false},
      {"no score drop", false, true, kWhite, 1000, 1000, false},
      {"doubling already spent", true, false, kWhite, 1000, 1000, false},
  };
  for (const auto& c : cases) {
    set_position(kQuietPosition);
    search.nodes = kCheckInterval;
    search.time_is_up = false;
    search.score_dropped = c.dropped;
    search.extension_allowed = c.allowed;
    game.computer_color = c.engine;
    search_limits.wtime = c.white_clock;
    search_limits.btime = c.black_clock;
    // A budget of 1 ms, spent: the clock is read until it is past it.
    time_for_move = 1;
    start_clock = clock_now();
    while (elapsed_ms() <= 1) {
    }
    search_at(2);
    if (c.doubled) {
      EXPECT_EQ(time_for_move, 2) << c.name;
      EXPECT_FALSE(search.extension_allowed) << c.name;
      EXPECT_FALSE(search.time_is_up) << c.name;
      EXPECT_GT(search.nodes, kCheckInterval) << c.name;  // the node goes on with its search
    } else {
      EXPECT_EQ(time_for_move, 1) << c.name;
      EXPECT_EQ(search.extension_allowed, c.allowed) << c.name;
      EXPECT_TRUE(search.time_is_up) << c.name;
      EXPECT_EQ(search.nodes, kCheckInterval) << c.name;
    }
  }
}

TEST_F(AlphaBetaTimeTest, IterationIsUnusableOnlyWhenItsFirstRootMoveIsCutShort) {
  // The first root move's child runs the check (its count is 16384): the iteration is
  // unusable and the root returns the bottom of its window.
  search.nodes = kCheckInterval - 1;
  search.iteration_aborted = false;
  EXPECT_EQ(search_at(1), -kInfinity);
  EXPECT_TRUE(search.time_is_up);
  EXPECT_TRUE(search.iteration_aborted);

  // The second root move's child runs it: the first move was searched whole, so the
  // iteration stays usable with that move and its score.
  set_position(kQuietPosition);
  reset_search_state();
  search.follow_pv = false;
  search.depth = 2;
  search.nodes = kCheckInterval - 2;
  search.time_is_up = false;
  search.iteration_aborted = false;
  const int score = search_at(1);
  EXPECT_TRUE(search.time_is_up);
  EXPECT_FALSE(search.iteration_aborted);
  EXPECT_GT(score, -kInfinity);
  EXPECT_NE(search.principal_variations.rows[1][1].code, 0);
  EXPECT_EQ(search.pv_length[1], 2);
}

}  // namespace
}  // namespace tavik
