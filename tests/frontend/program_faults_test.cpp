// The whole program under process faults: two programs logging into one folder, standard
// streams closed or a pipe without a reader, the end of the run by a signal, and the quit
// sequence.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>

#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/interactive_program.h"

namespace tavik::testing {
namespace {

// How a test run of the program wires its standard streams.
enum class Streams { kOutputClosed, kOutputPipeWithoutReader, kAllClosed };

// Runs the program in the sandbox on the given input with its standard streams wired as asked;
// returns the exit code (-1 when it did not exit normally, or took more than a minute).
int run_wired(const ProgramSandbox& sandbox, const std::string& input, Streams streams) {
  const std::string input_path = sandbox.directory() + "/.stdin";
  sandbox.write_file(".stdin", input);
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (chdir(sandbox.directory().c_str()) != 0) _exit(126);
    const int in = open(input_path.c_str(), O_RDONLY);
    if (in < 0) _exit(126);
    int no_reader[2];
    switch (streams) {
      case Streams::kOutputClosed:
        dup2(in, 0);
        close(1);
        break;
      case Streams::kOutputPipeWithoutReader:
        if (pipe(no_reader) != 0) _exit(126);
        close(no_reader[0]);
        dup2(in, 0);
        dup2(no_reader[1], 1);
        close(no_reader[1]);
        break;
      case Streams::kAllClosed:
        // The input is read from descriptor 3 by nobody: the program sees no input at all.
        close(0);
        close(1);
        close(2);
        break;
    }
    if (in > 2) close(in);
    // The default disposition of SIGPIPE, whatever the test runner set.
    signal(SIGPIPE, SIG_DFL);
    execl(TAVIK_BINARY, TAVIK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitpid(child, &status, WNOHANG) != child) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      return -1;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

constexpr const char* kLogConfig = "log_use yes\nshow_board no\nbook_use no\n";

TEST(LogFileTest, TwoProgramsLoggingInOneFolderNeverSpliceALine) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kLogConfig));
  InteractiveProgram first(sandbox.directory());
  ASSERT_TRUE(first.started());
  ASSERT_FALSE(first.read_to_prompt().empty());
  InteractiveProgram second(sandbox.directory());
  ASSERT_TRUE(second.started());
  ASSERT_FALSE(second.read_to_prompt().empty());
  // Both have emptied the log at their start; from here on they write into it together.
  constexpr int kLines = 150;
  for (int i = 0; i < kLines; ++i) {
    first.send("first" + std::to_string(i));
    second.send("second" + std::to_string(i));
  }
  for (int i = 0; i < kLines; ++i) {
    ASSERT_FALSE(first.read_to_prompt().empty());
    ASSERT_FALSE(second.read_to_prompt().empty());
  }
  first.send("quit");
  second.send("quit");
  EXPECT_EQ(first.finish(), 0);
  EXPECT_EQ(second.finish(), 0);

  const std::string log = sandbox.read_file("log/log_file.txt");
  EXPECT_EQ(log.find('\0'), std::string::npos);
  for (const char* name : {"first", "second"}) {
    for (int i = 0; i < kLines; ++i) {
      const std::string line = name + std::to_string(i);
      EXPECT_EQ(count_occurrences(log, "\nInput  : " + line + "\n"), 1u) << line;
      EXPECT_EQ(count_occurrences(log, "\n   ERROR : Unknown input : " + line + "\n"), 1u) << line;
    }
  }
}

TEST(LogFileTest, ClosedStandardOutputLeavesEveryLineInTheLogOnce) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kLogConfig));
  EXPECT_EQ(run_wired(sandbox, "xyzzy\nquit\n", Streams::kOutputClosed), 0);
  EXPECT_EQ(sandbox.read_file("log/log_file.txt"),
            kBanner + kStartBoard + kPrompt + "\nInput  : xyzzy\n" +
                "\n   ERROR : Unknown input : xyzzy\n" + kPrompt + "\nInput  : quit\n");
}

TEST(ProgramEndTest, AllStandardStreamsClosedStillGiveAWholeLog) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kLogConfig));
  EXPECT_EQ(run_wired(sandbox, "", Streams::kAllClosed), 0);
  EXPECT_EQ(sandbox.read_file("log/log_file.txt"), kBanner + kStartBoard + kPrompt);
}

TEST(ProgramEndTest, PipeWithoutReaderEndsTheRunQuietly) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kLogConfig));
  EXPECT_EQ(run_wired(sandbox, "help\nxyzzy\nquit\n", Streams::kOutputPipeWithoutReader), 0);
  // The run ends at the first text it cannot print; the log holds it.
  EXPECT_EQ(sandbox.read_file("log/log_file.txt"), "\n        Tavik 1.0.0 KT");
}

TEST(ProgramEndTest, TerminationSignalsEndTheRunAsQuitDoes) {
  for (const int signal_number : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal_number);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kLogConfig));
    InteractiveProgram program(sandbox.directory());
    ASSERT_TRUE(program.started());
    ASSERT_FALSE(program.read_to_prompt().empty());
    program.send("xyzzy");
    ASSERT_FALSE(program.read_to_prompt().empty());
    program.send_signal(signal_number);
    // The line feed of quit comes after the prompt the program waited at.
    EXPECT_EQ(program.read_until("\n"), "\n");
    EXPECT_EQ(program.finish(), 0);
    EXPECT_EQ(sandbox.read_file("log/log_file.txt"),
              kBanner + kStartBoard + kPrompt + "\nInput  : xyzzy\n" +
                  "\n   ERROR : Unknown input : xyzzy\n" + kPrompt);
  }
}

TEST(ProgramEndTest, QuitRunsNoProgramCalledPause) {
  ProgramSandbox sandbox;
  const std::string marker = sandbox.directory() + "/pause-ran";
  sandbox.write_file("bin/pause", "#!/bin/sh\ntouch '" + marker + "'\n");
  ASSERT_EQ(chmod((sandbox.directory() + "/bin/pause").c_str(), 0755), 0);
  const char* old_path = std::getenv("PATH");
  const std::string saved = old_path != nullptr ? old_path : "";
  setenv("PATH", (sandbox.directory() + "/bin:" + saved).c_str(), 1);
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  const ProgramRun run = sandbox.run("quit\n");
  setenv("PATH", saved.c_str(), 1);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n");
  EXPECT_EQ(run.errors, "");
  EXPECT_FALSE(sandbox.exists("pause-ran"));
}

}  // namespace
}  // namespace tavik::testing
