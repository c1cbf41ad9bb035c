// Search report lines in console and UCI mode.

#include "search/report.h"

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "position/fen.h"
#include "position/move_text.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/test_environment.h"
#include "tests/support/text_pattern.h"

namespace tavik {
namespace {

// Runs report_search and compares what it prints. Only the score is passed in; depth, node counts,
// line and start time come from globals, so each test sets the ones it checks before calling
// report. uci_mode is global too and is cleared on both sides of a test so that it cannot leak
// into another.
class ReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    uci_mode = false;
  }
  void TearDown() override { uci_mode = false; }

  // Puts a line of the given moves into row 1 of pv_table (columns 1..n).
  static void set_line(std::initializer_list<const char*> moves) {
    int column = 1;
    for (const char* text : moves) {
      Move move;
      parse_move(text, move);
      search.principal_variations.rows[1][column++] = move;
    }
    // column is already one past the last move, so two moves give a length of 3 and a length of 1
    // means no moves.
    search.pv_length[1] = column;
  }

  static std::string report(int score) {
    ::testing::internal::CaptureStdout();
    report_search(score);
    return ::testing::internal::GetCapturedStdout();
  }
};

TEST_F(ReportTest, ConsoleRowHasFixedWidthFields) {
  search.depth = 6;
  search.nodes = 900;
  search.qnodes = 450;
  set_line({"e2e4", "e7e5"});
  start_clock = clock_now() - 2400000;  // the turn began 2.4 s of processor time ago
  // The sign survives although the whole part of -0.35 is zero, and 2.4 s prints as 2.
  EXPECT_EQ(report(-35), "    6 -0.35   2      900      450 : e2e4 e7e5 \n");

  search.depth = 12;
  search.nodes = 123456789012LL;  // wider than the field, and than an int
  search.qnodes = 5;
  start_clock = clock_now();
  // A number too wide for its field pushes the rest of the row right instead of being cut.
  EXPECT_EQ(report(999998), "   12 9999.98   0 123456789012        5 : e2e4 e7e5 \n");
}

TEST_F(ReportTest, UciLineHasMillisecondsNodesAndSpeed) {
  uci_mode = true;
  search.depth = 3;
  search.nodes = 4000;
  set_line({"e2e4", "e7e5", "g1f3"});
  start_clock = clock_now() - 2000000;
  const std::string line = report(57);
  testing::PatternFields fields;
  ASSERT_TRUE(testing::fits_pattern(
      line, "info depth 3 score cp 57 time # nodes 4000 nps # pv e2e4 e7e5 g1f3 \n", &fields))
      << line;
  // The # fields arrive in pattern order, time first and then speed. 4000 nodes over 2 to 3
  // seconds bound the speed between 2000 and about 1333.
  const long long milliseconds = std::stoll(fields[0]);
  EXPECT_GE(milliseconds, 2000);
  EXPECT_LT(milliseconds, 3000);
  EXPECT_GT(std::stoll(fields[1]), 1333);
  EXPECT_LE(std::stoll(fields[1]), 2000);
}

TEST_F(ReportTest, UciLineTellsMatesInMoves) {
  // The console row keeps the centipawn form (above); an interface is told the moves to mate,
  // negative when the engine is the one mated.
  uci_mode = true;
  search.depth = 5;
  set_line({"e2e4"});
  struct Case {
    int score;
    const char* field;
  };
  // Odd distances round differently by side: 999995 is mate 3, but -999995 is mate -2. kMateScore
  // - kMaxSearchPly is the lowest score still told as a mate; one less falls back to centipawns.
  const Case cases[] = {
      {999998, " score mate 1 "},
      {999996, " score mate 2 "},
      {999995, " score mate 3 "},
      {-999997, " score mate -1 "},
      {-999995, " score mate -2 "},
      {kMateScore - kMaxSearchPly, " score mate 512 "},
      {kMateScore - kMaxSearchPly - 1, " score cp 998975 "},
      {-999, " score cp -999 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.score);
    const std::string line = report(c.score);
    // The spaces around each field keep "mate 1" from matching a longer number.
    EXPECT_NE(line.find(c.field), std::string::npos) << line;
  }
}

TEST_F(ReportTest, LineIsCutAfterSevenMovesAndMayBeEmpty) {
  set_line({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6", "b5a4", "g8f6", "e1g1", "f8e7", "f1e1",
            "b7b5"});
  search.depth = 1;
  std::string line = report(0);
  EXPECT_NE(line.find(" : e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 \n"), std::string::npos) << line;

  uci_mode = true;
  line = report(0);
  EXPECT_NE(line.find(" pv e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 b5a4 \n"), std::string::npos) << line;

  // The twelve moves are still in the row, so the length alone must empty the line.
  for (int length : {0, 1}) {
    search.pv_length[1] = length;
    uci_mode = true;
    line = report(0);
    EXPECT_EQ(line.substr(line.size() - 4), "pv \n") << line;
    uci_mode = false;
    line = report(0);
    EXPECT_EQ(line.substr(line.size() - 4), " : \n") << line;
  }
}

}  // namespace
}  // namespace tavik
