// The program's command line: the options, and a command run as one input line before "quit".

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// Runs the tavik program in a sandbox with lists of arguments and compares exit code, standard
// output and standard error with exact texts. Options are answered or refused without a command
// being run; a command becomes an input line, checked against a second run that reads the same
// lines from standard input. Tests that run a command first write etc/config_file.txt, because the
// output and log they expect depend on its settings.
const std::string kUsage = "Usage: tavik [--help | --version | [--strong] COMMAND...]\n";

TEST(CommandLineTest, VersionAndHelpAnswerWithoutStartingTheEngine) {
  ProgramSandbox sandbox;
  const ProgramRun version = sandbox.run_with_arguments({"--version"});
  EXPECT_EQ(version.exit_code, 0);
  EXPECT_EQ(version.output, "Tavik 1.0.0 KT\n");
  EXPECT_EQ(version.errors, "");

  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    const ProgramRun help = sandbox.run_with_arguments({option});
    EXPECT_EQ(help.exit_code, 0);
    // rfind with position 0 can match only at the very start, so this is a prefix test: the usage
    // line comes first and more help may follow.
    EXPECT_EQ(help.output.rfind(kUsage, 0), 0u) << help.output;
    EXPECT_NE(help.output.find("--version"), std::string::npos);
    EXPECT_NE(help.output.find("tavik bench"), std::string::npos);
    // It names the help command, how to play black and where the documentation is.
    for (const char* part : {"The command help lists", "To play black,\ntype play first",
                             "man tavik", "share/doc/tavik"})
      EXPECT_NE(help.output.find(part), std::string::npos) << part;
    // The engine did not start: no banner, no warning about the configuration.
    EXPECT_EQ(help.output.find("Type help"), std::string::npos);
    EXPECT_EQ(help.output.find("WARNING"), std::string::npos);
  }
}

TEST(CommandLineTest, UnknownOptionsAreRefusedWithTheUsageLineAndCodeTwo) {
  // Refused are an unknown word with a leading dash, a word after --version or --help, and a dash
  // word after --strong, even a second --strong. A dash inside an argument is no option: "perft
  // -1" as one argument is run as a command in the next test.
  const std::vector<std::vector<std::string>> refused = {
      {"-x"},          {"--verbose"},          {"-"},
      {"--"},          {"--version", "extra"}, {"--help", "bench"},
      {"-perft", "2"}, {"--strong", "-x"},     {"--strong", "--strong"}};
  ProgramSandbox sandbox;
  for (const std::vector<std::string>& arguments : refused) {
    SCOPED_TRACE(arguments.front() + (arguments.size() > 1 ? " " + arguments[1] : ""));
    const ProgramRun run = sandbox.run_with_arguments(arguments);
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.output, "");
    EXPECT_EQ(run.errors, kUsage);
  }
}

// A command on the command line is read as the first input line, then "quit": the output is
// exactly that of the same two lines on standard input, which here stays open and unread.
TEST(CommandLineTest, ArgumentsRunAsOneInputLineFollowedByQuit) {
  struct Case {
    std::vector<std::string> arguments;
    std::string input;
    std::string expected_part;
  };
  // The first two rows expect the same line, so arguments are joined with one blank. An empty
  // argument still counts as a command and becomes an empty line. "position" prints nothing, hence
  // two prompts in a row.
  const Case cases[] = {
      {{"perft 2"}, "perft 2\nquit\n", "\nNodes searched: 400\n"},
      {{"perft", "2"}, "perft 2\nquit\n", "\nNodes searched: 400\n"},
      {{"uci"}, "uci\nquit\n", "\nid name Tavik 1.0.0 KT\nid author the Tavik developers\n"},
      {{"position", "startpos", "moves", "e2e4", "e7e5"},
       "position startpos moves e2e4 e7e5\nquit\n",
       kPrompt + kPrompt},
      {{"perft -1"}, "perft -1\nquit\n", "ERROR : perft needs a depth of 1 or more"},
      {{""}, "\nquit\n", "ERROR : Unknown input : \n"},
  };
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const ProgramRun by_arguments = sandbox.run_with_arguments(c.arguments, TAVIK_BINARY, 60);
    ASSERT_FALSE(by_arguments.timed_out) << "the program waited for standard input";
    EXPECT_EQ(by_arguments.exit_code, 0);
    // Two equal outputs could both be wrong, so a known part is looked for before the runs are
    // compared.
    EXPECT_NE(by_arguments.output.find(c.expected_part), std::string::npos) << by_arguments.output;
    EXPECT_EQ(by_arguments.output, sandbox.run(c.input).output);
  }
}

TEST(CommandLineTest, LogShowsTheCommandAndTheQuitAsInputLines) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key("show_board no\nlog_use yes\n"));
  const ProgramRun run = sandbox.run_with_arguments({"tree"});
  EXPECT_EQ(run.exit_code, 0);
  // The log is expected to hold the start board although show_board is no.
  EXPECT_EQ(sandbox.read_file("log/log_file.txt"),
            kBanner + kStartBoard + kPrompt + "\nInput  : tree\n" +
                "\n   Only available in debug mode.\n" + kPrompt + "\nInput  : quit\n");
}

TEST(CommandLineTest, CommandLongerThanAnInputLineIsCutLikeOne) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  const std::string word(3000, 'x');
  const ProgramRun run = sandbox.run_with_arguments({word, word});
  EXPECT_EQ(run.exit_code, 0);
  // The joined line has 3000 + 1 + 3000 = 6001 characters; 4095 stay: the first word, the blank
  // and 1094 of the second word. The other 1906 must not come back as a second input line, so only
  // one error is expected.
  const std::string line = (word + " " + word).substr(0, 4095);
  EXPECT_EQ(run.output,
            kBanner + kPrompt + "\n   ERROR : Unknown input : " + line + "\n" + kPrompt + "\n");
}

}  // namespace
}  // namespace tavik::testing
