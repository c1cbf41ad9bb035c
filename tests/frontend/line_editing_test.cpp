// Line editing at a terminal: the whole program in a pseudo-terminal, driven by the keys a
// person presses. Built only where the line editor is (libedit found by the build).

#include <gtest/gtest.h>

#if TAVIK_LINE_EDITING

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// Runs tavik in the folder on a new pseudo-terminal, types the keys once the first prompt is
// shown and hands back all it printed until it ended (at most timeout_seconds).
std::string run_in_terminal(const std::string& folder, const std::string& keys,
                            int timeout_seconds = 60) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return "no pseudo-terminal";
  const char* const slave_name = ptsname(master);
  const pid_t child = fork();
  if (child == 0) {
    setsid();
    const int slave = open(slave_name, O_RDWR);
    if (slave < 0) _exit(126);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    dup2(slave, STDERR_FILENO);
    close(master);
    if (chdir(folder.c_str()) != 0) _exit(126);
    execl(TAVIK_BINARY, TAVIK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  std::string output;
  bool typed = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 100) <= 0) continue;
    char chunk[4096];
    const ssize_t count = read(master, chunk, sizeof chunk);
    if (count <= 0) break;  // the program has ended and closed the terminal
    output.append(chunk, static_cast<std::size_t>(count));
    if (!typed && output.find("Tavik -> ") != std::string::npos) {
      // One key at a time, as typed.
      for (const char key : keys) {
        if (write(master, &key, 1) != 1) break;
        usleep(2000);
      }
      typed = true;
    }
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  return output;
}

TEST(LineEditingTest, KeysEditTheLineAndRecallEarlierLines) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  // "2e4", Home (Ctrl-A), "e": e2e4. "e7e4", Left twice, Backspace, "5": e5e4, no move.
  // Then "game", and Up twice (to "game", then "e5e4") and Down once with Enter: the game again.
  const std::string output = run_in_terminal(sandbox.directory(),
                                             "force\r2e4\x01"
                                             "e\re7e4\x1b[D\x1b[D\x7f"
                                             "5\rgame\r"
                                             "\x1b[A\x1b[A\x1b[B\rquit\r");
  EXPECT_NE(output.find("ERROR : This is not a possible move."), std::string::npos) << output;
  EXPECT_EQ(count_occurrences(output, " 1 e2-e4"), 2u) << output;
  EXPECT_EQ(output.find("Unknown input"), std::string::npos) << output;
}

}  // namespace
}  // namespace tavik::testing

#endif
