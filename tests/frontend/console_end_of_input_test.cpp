// The end of standard input while the engine thinks at the console: the search stops at once,
// its move is played and shown, and the run ends as "quit" ends it; lines that wait before the
// end still wait for the move. Time bounds are generous: they tell a search cut short by the
// end of the input from one that runs its course (a minute, or for ever).

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/interactive_program.h"

namespace tavik::testing {
namespace {

using Clock = std::chrono::steady_clock;

// A console whose searches run long: deep limits, a minute a move.
const std::string kLongSearchConfig = with_every_key(
    "book_use no\nshow_board no\nmaximum_depth 30\nminimum_depth 1\nmaximum_quiet_depth 30\n"
    "time_in_console_mode 60000\nmaximum_search_time 600000\n");

TEST(ConsoleEndOfInputTest, EndsTheSearchAndTheRunAsQuitDoes) {
  const std::vector<std::vector<std::string>> searches = {
      {"go movetime 60000"}, {"st 60", "play"}, {"sd 30", "play"}, {"go mate 20"}};
  for (const std::vector<std::string>& lines : searches) {
    SCOPED_TRACE(lines.back());
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", kLongSearchConfig);
    InteractiveProgram program(sandbox.directory());
    ASSERT_TRUE(program.started());
    ASSERT_NE(program.read_to_prompt(), "");
    for (const std::string& line : lines) program.send(line);
    // The first row of the search: it is under way.
    ASSERT_NE(program.read_until(" : ", 30), "");
    const auto closed = Clock::now();
    program.close_input();
    const std::string rest = program.read_until("\n   Tavik plays ", 30);
    ASSERT_NE(rest, "") << "no move at the end of the input";
    const std::string move = program.read_until("\n", 10);
    EXPECT_GE(move.size(), 5u) << move;
    EXPECT_EQ(program.finish(), 0);
    EXPECT_LT(Clock::now() - closed, std::chrono::seconds(30));
  }
}

// Lines that came before the end of the input wait for the move, as lines typed ahead at a
// terminal do: the search runs its course, then they are carried out, then the run ends.
TEST(ConsoleEndOfInputTest, LinesBeforeTheEndStillWaitForTheMove) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", kLongSearchConfig);
  const ProgramRun run = sandbox.run("st 2\nplay\ngame\n");
  EXPECT_EQ(run.exit_code, 0);
  const std::string::size_type played = run.output.find("\n   Tavik plays ");
  ASSERT_NE(played, std::string::npos) << run.output;
  EXPECT_NE(run.output.find(kPrompt + "\n 1 ", played), std::string::npos) << run.output;
  const std::string::size_type elapsed = run.output.find("Elapsed time ", played);
  ASSERT_NE(elapsed, std::string::npos) << run.output;
  EXPECT_GE(std::atof(run.output.c_str() + elapsed + 13), 1.5) << run.output;
}

}  // namespace
}  // namespace tavik::testing
