// A search limited by depth alone is fixed node by node: the same report lines and node
// counts in every run, and the bench signature.

#include <gtest/gtest.h>

#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "frontend/debug_commands.h"
#include "frontend/uci.h"
#include "position/fen.h"
#include "position/game.h"
#include "position/position.h"
#include "search/bench.h"
#include "search/computer_move.h"
#include "search/depth_limited_search.h"
#include "search/iterative_deepening.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/game_copy.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_environment.h"
#include "tests/support/text_pattern.h"

namespace tavik {
namespace {

// The bench's total node count (from tests/bench_signature.txt) and the best move of each
// position: the search's signature.
constexpr long long kBenchSignature = TAVIK_BENCH_SIGNATURE;
const char* const kBenchBestMoves[] = {"g1f3", "f1b5", "e2a6", "d4c6",  "c3d5",
                                       "g3g6", "b4c4", "c1c7", "g2h1q", "d5f6"};

// Blanks out the time and speed fields of report and statistics lines.
std::string without_times(const std::string& text) {
  std::string masked = testing::replace_pattern(text, "time # ", "time T ");
  masked = testing::replace_pattern(masked, "nps # ", "nps N ");
  masked = testing::replace_pattern(masked, "(# nps)", "(N nps)");
  masked = testing::replace_pattern(masked, "Elapsed time #.#", "Elapsed time T");
  // Console rows: depth, score, seconds, nodes, quiescence nodes; the seconds become S.
  masked = testing::replace_pattern(masked, "\n~%~%.#~# ", [](const std::string& row) {
    std::string kept = row.substr(0, row.size() - 1);
    kept.erase(kept.find_last_not_of("0123456789") + 1);
    kept.erase(kept.find_last_not_of(' ') + 1);
    return kept + " S ";
  });
  masked = testing::replace_pattern(masked, "Total time (ms) : #", "Total time");
  masked = testing::replace_pattern(masked, "Nodes/second    : #", "Nodes/second");
  return masked;
}

class SearchExactnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    uci_mode = false;
    book_use = false;
    show_board = false;
    test_mode = false;
    use_depth_limited_search({.maximum_depth = 1, .minimum_depth = 1});
  }
  void TearDown() override {
    uci_mode = false;
    testing::reset_engine();
  }

  // Searches fen to depth from the state of a fresh program, with both clocks at clock;
  // returns the printed lines.
  static std::string search(const char* fen, int search_depth, std::int64_t* node_count,
                            int clock = 0) {
    reset_search_state();
    use_depth_limited_search({.maximum_depth = search_depth, .minimum_depth = 1});
    search_limits.wtime = search_limits.btime = clock;
    set_position(fen);
    game.computer_color = game.active_color;
    Move best{};
    ::testing::internal::CaptureStdout();
    start_clock = clock_now();
    iterative_deepening(best);
    const std::string printed = ::testing::internal::GetCapturedStdout();
    *node_count = tavik::search.nodes;
    return printed;
  }
};

TEST_F(SearchExactnessTest, DepthLimitedSearchRepeatsLineForLine) {
  const char* const fens[] = {
      "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
  };
  for (bool uci : {false, true}) {
    uci_mode = uci;
    test_mode = true;
    // UCI budgets come from the clocks: these are large enough for the depth to decide.
    const int clock = uci ? 600000000 : 0;
    for (const char* fen : fens) {
      SCOPED_TRACE(fen);
      std::int64_t first_nodes = 0;
      std::int64_t second_nodes = 0;
      const std::string first = search(fen, 4, &first_nodes, clock);
      const std::string second = search(fen, 4, &second_nodes, clock);
      EXPECT_EQ(first_nodes, second_nodes);
      EXPECT_GT(first_nodes, 1000);
      EXPECT_EQ(without_times(first), without_times(second));
      EXPECT_GE(std::count(first.begin(), first.end(), '\n'), 8);
      EXPECT_NE(first.find(uci ? "info depth 4 " : "\n    4 "), std::string::npos) << first;
    }
  }
}

TEST_F(SearchExactnessTest, BenchSignature) {
  // Dirty the search tables first: the bench must not depend on what ran before it.
  std::int64_t ignored = 0;
  search("r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9", 3, &ignored);
  search_limits.wtime = 12345;
  base_time = 777;
  maximum_depth = 9;
  minimum_depth = 4;
  maximum_quiet_depth = 12;
  uci_mode = true;
  // A game under way, with a move played.
  multi_pv = 3;
  uci_analyse_mode = true;
  const Settings settings_before = settings;
  set_position("8/8/8/4k3/8/8/8/R3K3 w - - 0 1");
  testing::play_on_copy("a1a5");
  static Game game_before;
  game_before = game;

  ::testing::internal::CaptureStdout();
  parse_debug_command("bench");
  const std::string output = ::testing::internal::GetCapturedStdout();

  testing::PatternFields total;
  ASSERT_TRUE(testing::ends_with_pattern(
      output, "\nTotal time (ms) : #\nNodes searched  : #\nNodes/second    : #\n", &total))
      << output;
  EXPECT_EQ(std::stoll(total[1]), kBenchSignature) << output;

  std::istringstream lines(output);
  std::string line;
  std::vector<std::string> best_moves;
  long long position_nodes = 0;
  while (std::getline(lines, line)) {
    testing::PatternFields fields;
    if (!testing::fits_pattern(line, "   Position~# : bestmove $~nodes #", &fields)) continue;
    EXPECT_EQ(std::stoi(fields[0]), static_cast<int>(best_moves.size()) + 1);
    best_moves.push_back(fields[1]);
    position_nodes += std::stoll(fields[2]);
  }
  EXPECT_EQ(best_moves,
            std::vector<std::string>(std::begin(kBenchBestMoves), std::end(kBenchBestMoves)));
  EXPECT_EQ(position_nodes, kBenchSignature);

  // Settings, mode, clocks and the game are as before.
  EXPECT_EQ(search_limits.wtime, 12345);
  EXPECT_EQ(base_time, 777);
  EXPECT_EQ(maximum_depth, 9);
  EXPECT_EQ(minimum_depth, 4);
  EXPECT_EQ(maximum_quiet_depth, 12);
  EXPECT_TRUE(search_on_depth_limit);
  EXPECT_TRUE(uci_mode);
  EXPECT_TRUE(settings == settings_before);
  EXPECT_TRUE(game == game_before);
  EXPECT_EQ(game.game_ply, 1);
}

// A whole program run twice on the same script prints the same lines but for the times.
TEST(SearchProgramTest, UciSearchesRepeatAcrossRuns) {
  testing::ProgramSandbox sandbox;
  sandbox.write_file(
      "etc/config_file.txt",
      testing::with_every_key("book_use no\nshow_board no\nsearch_on_depth_limit yes\n"
                              "maximum_search_time 600000\nmaximum_depth 4\nminimum_depth 1\n"
                              "maximum_quiet_depth 30\ntime_in_console_mode 5000\n"));
  const std::string script =
      "uci\n"
      "position startpos moves e2e4\n"
      "go wtime 600000000 btime 600000000\n"
      "position startpos moves e2e4 e7e5 g1f3\n"
      "go wtime 600000000 btime 600000000\n"
      "position fen 8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1\n"
      "go wtime 600000000 btime 600000000\n"
      "quit\n";
  const testing::ProgramRun first = sandbox.run(script);
  const testing::ProgramRun second = sandbox.run(script);
  ASSERT_FALSE(first.timed_out);
  ASSERT_FALSE(second.timed_out);
  EXPECT_EQ(testing::count_occurrences(first.output, "\nbestmove "), 3u) << first.output;
  EXPECT_GT(testing::count_occurrences(first.output, "\ninfo depth 4 "), 3u) << first.output;
  EXPECT_EQ(without_times(first.output), without_times(second.output));
}

}  // namespace
}  // namespace tavik
