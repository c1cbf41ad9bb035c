/*
 * Runs a program as a child process inside a temporary directory and collects its exit code and
 * both output streams. The run functions differ in how they supply standard input and meet in
 * launch, which forks, polls until the child ends or the deadline passes, and reads back the files
 * the child wrote. Those files lie in the sandbox directory itself, so each launch overwrites the
 * output of the one before. The directory is created with the sandbox object and removed with it.
 */
#include "tests/support/program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace tavik::testing {

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, just like an empty file; callers that must
// tell them apart need exists.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramSandbox::ProgramSandbox() {
  std::string pattern = (fs::temp_directory_path() / "tavik-test-XXXXXX").string();
  // mkdtemp writes the unique name over the X characters in place, so pattern has to be writable
  // and holds the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  fs::create_directories(fs::path(directory_) / "etc");
  fs::create_directories(fs::path(directory_) / "log");
}

ProgramSandbox::~ProgramSandbox() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  fs::remove_all(directory_, ignored);
}

void ProgramSandbox::write_file(const std::string& path, const std::string& content) const {
  fs::path full = fs::path(directory_) / path;
  fs::create_directories(full.parent_path());
  std::ofstream out(full, std::ios::binary | std::ios::trunc);
  out << content;
}

void ProgramSandbox::copy_from_repository(const std::string& path) const {
  write_file(path, read_repository_file(path));
}

void ProgramSandbox::remove(const std::string& path) const {
  std::error_code ignored;
  fs::remove_all(fs::path(directory_) / path, ignored);
}

bool ProgramSandbox::exists(const std::string& path) const {
  return fs::exists(fs::path(directory_) / path);
}

std::string ProgramSandbox::read_file(const std::string& path) const {
  return slurp((fs::path(directory_) / path).string());
}

ProgramRun ProgramSandbox::run(const std::string& input, int timeout_seconds) const {
  return run_program(TAVIK_BINARY, input, timeout_seconds);
}

ProgramRun ProgramSandbox::run_program(const std::string& program, const std::string& input,
                                       int timeout_seconds) const {
  const std::string input_path = directory_ + "/.stdin";
  {
    // The inner block closes the stream, which flushes the text to disk before the child opens the
    // file.
    std::ofstream in(input_path, std::ios::binary | std::ios::trunc);
    in << input;
  }
  return launch(program, {}, input_path, timeout_seconds);
}

ProgramRun ProgramSandbox::run_with_arguments(const std::vector<std::string>& arguments,
                                              const std::string& program,
                                              int timeout_seconds) const {
  return launch(program, arguments, "", timeout_seconds);
}

ProgramRun ProgramSandbox::launch(const std::string& program,
                                  const std::vector<std::string>& arguments,
                                  const std::string& input_path, int timeout_seconds) const {
  const std::string output_path = directory_ + "/.stdout";
  const std::string errors_path = directory_ + "/.stderr";
  // Both ends stay -1 when a file supplies the input, and the later close calls test for that.
  int open_input[2] = {-1, -1};
  if (input_path.empty() && pipe(open_input) != 0) throw std::runtime_error("pipe failed");
  // The pointers borrow from program and arguments, which outlive the exec; execv needs the
  // closing null pointer.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // The child leaves through _exit so that it neither flushes stdio buffers copied from the test
    // process nor runs its exit handlers. A run's exit code of 126 can thus mean failed
    // preparation, and 127 a failed exec.
    if (chdir(directory_.c_str()) != 0) _exit(126);
    const int in = input_path.empty() ? open_input[0] : open(input_path.c_str(), O_RDONLY);
    const int out = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    // If the program kept a writing end of its own input, it could never see the end of that
    // input.
    if (open_input[1] >= 0) close(open_input[1]);
    // The chdir came first, so a relative program path is resolved from the sandbox directory;
    // PATH is not searched.
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  if (open_input[0] >= 0) close(open_input[0]);

  ProgramRun run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (true) {
    // WNOHANG returns 0 while the child still runs, so the loop can check the deadline between
    // polls.
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      // The blocking wait reaps the killed child, so no zombie is left.
      waitpid(child, &status, 0);
      run.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // Held open until the child has ended; closing it sooner would give a waiting program an end of
  // file.
  if (open_input[1] >= 0) close(open_input[1]);
  if (!run.timed_out && WIFEXITED(status)) run.exit_code = WEXITSTATUS(status);
  run.output = slurp(output_path);
  run.errors = slurp(errors_path);
  return run;
}

std::string read_repository_file(const std::string& path) {
  return slurp(std::string(TAVIK_SOURCE_DIR) + "/" + path);
}

std::string::size_type count_occurrences(const std::string& text, const std::string& part) {
  std::string::size_type count = 0;
  // Moving on by one character counts overlaps: "aa" stands twice in "aaa". An empty part is found
  // at every position and at the end, so "abc" gives 4.
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace tavik::testing
