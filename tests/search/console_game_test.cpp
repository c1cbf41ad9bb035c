// A whole game at the console against the engine: the test plays white by typing moves, the
// engine answers as black, every engine move is checked for legality on a copy of the game,
// and the game runs until the engine announces a result. The engine's search is limited by
// depth alone, so the game is the same in every run.

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "base/config.h"
#include "position/fen.h"
#include "position/position.h"
#include "tests/support/game_copy.h"
#include "tests/support/interactive_program.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_environment.h"
#include "tests/support/text_pattern.h"

namespace tavik {
namespace {

TEST(ConsoleGameTest, GameAgainstTheEngineEndsWithAResult) {
  testing::reset_engine();
  testing::ProgramSandbox sandbox;
  sandbox.write_file(
      "etc/config_file.txt",
      testing::with_every_key(
          "book_use no\nlog_use no\nshow_board no\ntest_mode no\n"
          "search_on_depth_limit yes\nmaximum_depth 3\nmaximum_quiet_depth 8\n"
          "minimum_depth 1\nmaximum_search_time 600000\ntime_in_console_mode 200\n"));
  testing::InteractiveProgram program(sandbox.directory());
  ASSERT_TRUE(program.started());
  ASSERT_NE(program.read_to_prompt(), "");

  set_position(kStandardStartPosition);
  const std::string engine_move = "\n   Tavik plays @\n";
  // The line that announces the result, without its indent; empty when there is none.
  const auto result_line = [](const std::string& answer) {
    std::istringstream lines(answer);
    std::string line;
    while (std::getline(lines, line))
      if (line == "   1-0 (white mates)" || line == "   0-1 (black mates)" ||
          testing::fits_pattern(line, "   1/2-1/2 (draw - $*)"))
        return line.substr(3);
    return std::string();
  };
  unsigned choice = 12345;
  std::string result;
  for (int turn = 0; turn < 300 && result.empty(); ++turn) {
    // White, the test: a move drawn from the legal ones by a fixed sequence.
    const std::vector<std::string> moves = testing::legal_move_texts();
    ASSERT_FALSE(moves.empty()) << "the engine should have announced the end";
    choice = choice * 1103515245u + 12345u;
    const std::string typed = moves[(choice >> 16) % moves.size()];
    testing::play_on_copy(typed);
    program.send(typed);
    const std::string answer = program.read_to_prompt();
    ASSERT_NE(answer, "") << "no prompt after " << typed;
    EXPECT_EQ(answer.find("ERROR"), std::string::npos) << answer;

    testing::PatternFields move;
    if (testing::holds_pattern(answer, engine_move, &move)) testing::play_on_copy(move[0]);
    result = result_line(answer);
    if (result.empty()) {
      ASSERT_TRUE(testing::holds_pattern(answer, engine_move)) << answer;
    }
  }
  EXPECT_FALSE(result.empty()) << "the game did not end";
  ::testing::Test::RecordProperty("result", result);
  program.send("quit");
  EXPECT_EQ(program.finish(), 0);
  testing::reset_engine();
}

}  // namespace
}  // namespace tavik
