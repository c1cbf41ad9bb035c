// The whole program: start-up, the end of a run, the log file.

#include <gtest/gtest.h>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

TEST(ProgramStartTest, MissingConfigurationGivesWarningBannerAndStartBoard) {
  ProgramSandbox sandbox;
  const ProgramRun run = sandbox.run("quit\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kMissingConfigWarning + kBanner + kStartBoard + kPrompt + "\n");
}

TEST(ProgramStartTest, EmptyConfigurationShowsNoBoardAndNoMessage) {
  const ProgramRun run = run_with_config("", "quit\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n");
}

TEST(ProgramStartTest, TestModeLineFollowsTheBanner) {
  const ProgramRun run = run_with_config("test_mode yes\n", "quit\n");
  EXPECT_EQ(run.output, kBanner + "\n   **** Test mode is activated ! *****\n" + kPrompt + "\n");
}

// Every way a console run can end: the quit commands and the end of standard input.
TEST(ProgramEndTest, QuitCommandsAndEndOfInputEndTheRunWithCodeZero) {
  struct Case {
    const char* input;
    std::string answer;  // printed after the start-up prompt
  };
  const Case cases[] = {
      {"quit\n", ""},
      {"q\n", ""},
      {"", ""},
      {"tree", "\n   Only available in debug mode.\n" + kPrompt},  // last line without line feed
      {"tree\n", "\n   Only available in debug mode.\n" + kPrompt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const ProgramRun run = run_with_config(kQuietConfig, c.input);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.output, kBanner + kPrompt + c.answer + "\n");
  }
}

TEST(ProgramEndTest, QuitInUciModePrintsNoLineFeed) {
  const ProgramRun run = run_with_config(kQuietConfig, "uci\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n" + kUciIdentification);
}

TEST(ProgramEndTest, LogFileThatCannotBeOpenedEndsWithCodeOne) {
  ProgramSandbox sandbox;
  sandbox.remove("log");
  sandbox.write_file("etc/config_file.txt", with_every_key("log_use yes\n"));
  const ProgramRun run = sandbox.run("tree\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output,
            "\n   ERROR : Tavik can't open the log file log/log_file.txt\n"
            "   Tavik can't write the file log/log_file.txt (No such file or directory).\n\n");
}

TEST(LogFileTest, HoldsOutputInputLinesAndBoardPictures) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key("log_use yes\nshow_board no\n"));
  sandbox.write_file("log/log_file.txt", "an older log\n");
  const ProgramRun run = sandbox.run("force\ne2e4\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  // The console shows no board; the log has every board picture all the same.
  EXPECT_EQ(run.output,
            kBanner + kPrompt + "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt + "\n");
  EXPECT_EQ(sandbox.read_file("log/log_file.txt"),
            kBanner + kStartBoard + kPrompt + "\nInput  : force\n" +
                "\n   Tavik is in forced mode.\n" + kPrompt + "\nInput  : e2e4\n" +
                kBoardAfterE2E4 + kPrompt + "\nInput  : quit\n");
}

TEST(LogFileTest, BoardPictureInTheLogEqualsTheConsolePicture) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt",
                     with_every_key("log_use yes\nshow_board yes\ntest_mode yes\n"));
  const ProgramRun run = sandbox.run("force\ne2e4\nboard\nquit\n");
  const std::string log = sandbox.read_file("log/log_file.txt");
  // Apart from the input lines and the last line feed of quit, the log is the console output.
  std::string expected = run.output.substr(0, run.output.size() - 1);
  for (const char* line : {"force", "e2e4", "board", "quit"}) {
    const std::string echo = std::string("\nInput  : ") + line + "\n";
    std::string::size_type at = log.find(echo);
    ASSERT_NE(at, std::string::npos) << line;
    expected.insert(at, echo);
  }
  EXPECT_EQ(log, expected);
  EXPECT_EQ(count_occurrences(log, "       a   b   c   d   e   f   g   h\n"), 3u);
}

TEST(InputLineTest, LongLinesAreReadWholeOrDroppedWhole) {
  // 8191 characters fit; one more and the line is reported and dropped, and the next line is
  // read after it.
  const std::string longest(8191, 'x');
  const ProgramRun run =
      run_with_config(kQuietConfig, longest + "\n" + longest + "y\ntree\nquit\n");
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n   ERROR : Unknown input : " + longest + "\n" +
                            kPrompt +
                            "\n   ERROR : The input line is longer than 8191 characters, it is"
                            " dropped.\n" +
                            kPrompt + "\n   Only available in debug mode.\n" + kPrompt + "\n");
}

}  // namespace
}  // namespace tavik::testing
