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

std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

ProgramSandbox::ProgramSandbox() {
  std::string pattern = (fs::temp_directory_path() / "tavik-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = pattern;
  fs::create_directories(fs::path(directory_) / "etc");
  fs::create_directories(fs::path(directory_) / "log");
}

ProgramSandbox::~ProgramSandbox() {
  std::error_code ignored;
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
  const std::string input_path = directory_ + "/.stdin";
  const std::string output_path = directory_ + "/.stdout";
  const std::string errors_path = directory_ + "/.stderr";
  {
    std::ofstream in(input_path, std::ios::binary | std::ios::trunc);
    in << input;
  }

  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (chdir(directory_.c_str()) != 0) _exit(126);
    const int in = open(input_path.c_str(), O_RDONLY);
    const int out = open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(errors_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || out < 0 || err < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    execl(TAVIK_BINARY, TAVIK_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }

  ProgramRun run;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
  while (true) {
    const pid_t done = waitpid(child, &status, WNOHANG);
    if (done == child) break;
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      waitpid(child, &status, 0);
      run.timed_out = true;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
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
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

}  // namespace tavik::testing
