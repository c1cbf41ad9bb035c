// The search's state as one value: two states search alike, and a snapshot of the whole engine
// put back (as the bench does) leaves a search that a fresh engine would make.

#include "search/search_state.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "base/game_clock.h"
#include "position/fen.h"
#include "position/position.h"
#include "search/bench.h"
#include "search/depth_limited_search.h"
#include "search/engine_state.h"
#include "search/iterative_deepening.h"
#include "search/time_management.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

constexpr const char* kMiddleGame =
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - - 0 7";
// An ending whose tree holds repetitions, where a node returns before it sets its line.
constexpr const char* kBishopsEnding = "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1";

// What one search gives: its move, its nodes and the lines it printed.
struct Outcome {
  Move best;
  std::int64_t nodes;
  std::string printed;
};

// Searches fen with the engine's settings of the moment (report lines from depth 1).
Outcome search_position(const char* fen) {
  set_position(fen);
  game.computer_color = game.active_color;
  start_clock = clock_now();
  Outcome outcome{Move{}, 0, ""};
  ::testing::internal::CaptureStdout();
  iterative_deepening(outcome.best);
  outcome.printed = ::testing::internal::GetCapturedStdout();
  outcome.nodes = search.nodes;
  return outcome;
}

// The report lines without their figures of time, which differ from run to run.
std::string without_times(const std::string& printed) {
  std::string kept;
  std::size_t start = 0;
  while (start < printed.size()) {
    std::size_t end = printed.find('\n', start);
    if (end == std::string::npos) end = printed.size();
    const std::string line = printed.substr(start, end - start);
    // Console rows: depth, score, seconds, nodes, quiescence nodes, " : ", the line.
    const std::size_t colon = line.find(" : ");
    kept += colon == std::string::npos || line.size() < 12 ? line
                                                           : line.substr(0, 11) + line.substr(15);
    kept += '\n';
    start = end + 1;
  }
  return kept;
}

class SearchStateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    use_depth_limited_search({.maximum_depth = 4, .minimum_depth = 1, .maximum_quiet_depth = 4});
  }
  void TearDown() override { testing::reset_engine(); }
};

TEST_F(SearchStateTest, TwoStatesSearchThePositionAlike) {
  // Static: a search's state is too large for the stack.
  static SearchState first;
  static SearchState second;
  // Both fresh, speaking through the hooks installed; the second has searched another
  // position before it was reset.
  const SearchHooks installed = search.hooks;
  first = second = fresh_search_state();
  first.hooks = second.hooks = installed;
  search = second;
  search_position(kBishopsEnding);
  reset_search_state();
  second = search;
  EXPECT_TRUE(first == second);

  search = first;
  const Outcome with_first = search_position(kMiddleGame);
  first = search;
  search = second;
  const Outcome with_second = search_position(kMiddleGame);
  second = search;

  EXPECT_EQ(with_first.best, with_second.best);
  EXPECT_EQ(with_first.nodes, with_second.nodes);
  EXPECT_EQ(without_times(with_first.printed), without_times(with_second.printed));
  EXPECT_GT(with_first.nodes, 0);
  EXPECT_NE(with_first.printed, "");
  // Lines, killers, history and counters alike.
  EXPECT_TRUE(first == second);
  EXPECT_FALSE(first == fresh_search_state());
}

TEST_F(SearchStateTest, BenchLeavesTheSearchAsItFoundIt) {
  search_position(kBishopsEnding);
  static SearchState before;
  before = search;
  run_bench([](const BenchLine&) {});
  EXPECT_TRUE(search == before);
  EXPECT_EQ(maximum_quiet_depth, 4);
}

TEST_F(SearchStateTest, SearchAfterARestoredSnapshotIsAFreshEnginesSearch) {
  const Outcome fresh = search_position(kBishopsEnding);

  // The whole engine saved, changed by other searches and a bench, and put back.
  static EngineState snapshot;
  testing::reset_engine();
  use_depth_limited_search({.maximum_depth = 4, .minimum_depth = 1, .maximum_quiet_depth = 4});
  save_engine_state(snapshot);
  search_position(kMiddleGame);
  run_bench([](const BenchLine&) {});
  use_depth_limited_search({.maximum_depth = 2, .minimum_depth = 1});
  search_position(kBishopsEnding);
  restore_engine_state(snapshot);

  const Outcome again = search_position(kBishopsEnding);
  EXPECT_EQ(again.best, fresh.best);
  EXPECT_EQ(again.nodes, fresh.nodes);
  EXPECT_EQ(without_times(again.printed), without_times(fresh.printed));
}

TEST_F(SearchStateTest, ResetKeepsTheHooksAndForgetsTheRest) {
  const SearchHooks installed = search.hooks;
  search_position(kMiddleGame);
  search.announced_phase = 1;
  reset_search_state();
  EXPECT_TRUE(search.hooks == installed);
  search.hooks = kSilentHooks;
  EXPECT_TRUE(search == fresh_search_state());
  search.hooks = installed;
}

}  // namespace
}  // namespace tavik
