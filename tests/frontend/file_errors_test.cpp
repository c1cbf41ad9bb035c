// Files that cannot be written, seen from the whole program: every failure names its file and
// the system's cause, at the console and as UCI's info strings.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// The dump and the hash-collision report with a plain file where the log folder should be:
// the can't-open message of each, then the cause under it, in the form of the mode.
TEST(WriteErrorTest, ACantOpenMessageIsFollowedByItsCause) {
  struct Case {
    const char* commands;
    const char* expected;
  };
  const Case cases[] = {
      {"d\nhtest\n",
       "\n   ERROR : Tavik can't open the debug file log/dump_file.txt\n"
       "   Tavik can't write the file log/dump_file.txt (Not a directory).\n"
       "   The working folder "
       "|"
       "\n   ERROR : Tavik can't open the games and hash test file\n"
       "           (etc/games.txt et/ou log/hash_test.txt).\n\n"
       "   Tavik can't write the file log/hash_test.txt (Not a directory).\n"
       "   The working folder "},
      {"uci\nd\nhtest\n",
       "info string ERROR : Tavik can't open the debug file log/dump_file.txt\n"
       "info string Tavik can't write the file log/dump_file.txt (Not a directory).\n"
       "info string The working folder "
       "|"
       "info string ERROR : Tavik can't open the games and hash test file\n"
       "info string (etc/games.txt et/ou log/hash_test.txt).\n"
       "info string Tavik can't write the file log/hash_test.txt (Not a directory).\n"
       "info string The working folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
    sandbox.write_file("etc/games.txt", "[Event]\n[Site]\n1-0\nC00\n1.e2-e4 e7-e5 \n");
    sandbox.remove("log");
    sandbox.write_file("log", "a file, not a folder\n");
    const ProgramRun run = sandbox.run(std::string(c.commands) + "quit\n");
    const std::string expected = c.expected;
    const std::string::size_type split = expected.find('|');
    const std::string::size_type dump = run.output.find(expected.substr(0, split));
    EXPECT_NE(dump, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(expected.substr(split + 1), dump), std::string::npos) << run.output;
    EXPECT_EQ(sandbox.read_file("log"), "a file, not a folder\n");
  }
}

constexpr const char* kLogFailure =
    "ERROR : Tavik can't write the file log/log_file.txt (%s); the run goes on without the log.\n";

// The log's failure message with its cause, at the console.
std::string log_failure(const std::string& cause) {
  std::string text = "\n   " + std::string(kLogFailure) + "\n";
  text.replace(text.find("%s"), 2, cause);
  return text.substr(0, text.size() - 1);
}

// A log on a device that is always full: the failure is told once, after the banner's line in
// which it came, and the run goes on as it would without the log.
TEST(LogWriteErrorTest, AFullDeviceIsToldOnceAndTheRunGoesOn) {
  const std::string input = "e4\nmoves\nundo\nquit\n";
  const ProgramRun plain = run_with_config(kQuietConfig, input);
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig + "log_use yes\n"));
  std::filesystem::create_symlink("/dev/full", sandbox.directory() + "/log/log_file.txt");
  const ProgramRun run = sandbox.run(input);
  EXPECT_EQ(run.exit_code, 0);
  const std::string by_line = "\n        by the Tavik developers\n";
  std::string expected = plain.output;
  ASSERT_NE(expected.find(by_line), std::string::npos);
  expected.insert(expected.find(by_line) + by_line.size(), log_failure("No space left on device"));
  EXPECT_EQ(run.output, expected);
}

// A log that stops taking text in the middle of a UCI session (a file-size limit): one info
// string, between two answers, and every answer still comes.
TEST(LogWriteErrorTest, AFailureInUciModeIsOneInfoString) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig + "log_use yes\n"));
  // The limit (in blocks of 512 bytes) holds the whole output but not the log, which holds
  // the input lines as well. The signal it would raise is ignored, so the write fails with
  // EFBIG instead.
  sandbox.write_file("limited.sh",
                     "#!/bin/sh\nulimit -f 8 || exit 99\nexec " TAVIK_BINARY " \"$@\"\n");
  ASSERT_EQ(chmod((sandbox.directory() + "/limited.sh").c_str(), 0755), 0);
  std::string input = "uci\n";
  for (int i = 0; i < 200; ++i) input += "isready\n";
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  const ProgramRun run = sandbox.run_program(sandbox.directory() + "/limited.sh", input + "quit\n");
  std::signal(SIGXFSZ, previous);
  if (run.exit_code == 99) GTEST_SKIP() << "no file-size limit here";
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(count_occurrences(run.output, "readyok\n"), 200u) << run.output;
  const std::string told = "readyok\ninfo string " + std::string(kLogFailure);
  std::string message = told;
  message.replace(message.find("%s"), 2, "File too large");
  EXPECT_EQ(count_occurrences(run.output, "info string ERROR"), 1u) << run.output;
  EXPECT_NE(run.output.find(message + "readyok\n"), std::string::npos) << run.output;
  EXPECT_LE(sandbox.read_file("log/log_file.txt").size(), 4096u);
}

}  // namespace
}  // namespace tavik::testing
