/*
 * Runs the engine binary as a child process and talks to it over two pipes, one to its standard
 * input and one from its standard output. What the child prints gathers in a buffer, from which
 * reads take text up to a wanted terminator. Closing the input and waiting gives the exit status;
 * a child still running at destruction is killed.
 */
#include "tests/support/interactive_program.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>

namespace tavik::testing {

InteractiveProgram::InteractiveProgram(const std::string& directory) {
  int to_child[2];
  int from_child[2];
  if (pipe(to_child) != 0) return;
  if (pipe(from_child) != 0) {
    close(to_child[0]);
    close(to_child[1]);
    return;
  }
  pid_ = fork();
  if (pid_ == 0) {
    if (chdir(directory.c_str()) != 0) _exit(126);
    dup2(to_child[0], 0);
    dup2(from_child[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    // If the child kept this write end, closing input_ would never give it end of file.
    close(to_child[1]);
    close(from_child[0]);
    execl(TAVIK_BINARY, TAVIK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(to_child[0]);
  close(from_child[1]);
  input_ = to_child[1];
  output_ = from_child[0];
}

InteractiveProgram::~InteractiveProgram() {
  if (input_ >= 0) close(input_);
  if (output_ >= 0) close(output_);
  if (pid_ > 0) {
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == 0) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
  }
}

void InteractiveProgram::send(const std::string& line) {
  const std::string text = line + "\n";
  if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
    ADD_FAILURE() << "could not send " << line;
}

std::string InteractiveProgram::read_until(const std::string& terminator, int timeout_seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  std::string::size_type at;
  // The buffer is searched before any reading, since an earlier read may have brought in more than
  // it returned. On timeout or end of output the result is empty and the partial text stays
  // buffered.
  while ((at = pending_.find(terminator)) == std::string::npos) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return "";
    pollfd ready{output_, POLLIN, 0};
    if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return "";
    char buffer[4096];
    const ssize_t got = read(output_, buffer, sizeof buffer);
    if (got <= 0) return "";
    pending_.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string text = pending_.substr(0, at + terminator.size());
  pending_.erase(0, at + terminator.size());
  return text;
}

void InteractiveProgram::send_signal(int number) {
  if (pid_ > 0) kill(pid_, number);
}

void InteractiveProgram::close_input() {
  if (input_ >= 0) close(input_);
  input_ = -1;
}

int InteractiveProgram::finish() {
  close_input();
  int status = 0;
  waitpid(pid_, &status, 0);
  // Once reaped, the process id must not be signalled or waited for again.
  pid_ = -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace tavik::testing
