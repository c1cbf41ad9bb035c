#pragma once
// Whole-program tests: runs the real tavik binary in a scratch working directory on scripted
// standard input and hands back what it printed.

#include <string>
#include <vector>

namespace tavik::testing {

struct ProgramRun {
  std::string output;  // standard output
  std::string errors;  // standard error
  int exit_code = -1;  // -1 when the program did not exit normally
  bool timed_out = false;
};

// A scratch working directory with empty etc/ and log/ folders, removed afterwards.
class ProgramSandbox {
 public:
  ProgramSandbox();
  ~ProgramSandbox();
  ProgramSandbox(const ProgramSandbox&) = delete;
  ProgramSandbox& operator=(const ProgramSandbox&) = delete;

  const std::string& directory() const { return directory_; }
  // Writes a file below the directory (relative path such as "etc/config_file.txt").
  void write_file(const std::string& path, const std::string& content) const;
  // Copies a file of the repository (such as "etc/help_file.txt") into the same place.
  void copy_from_repository(const std::string& path) const;
  void remove(const std::string& path) const;
  bool exists(const std::string& path) const;
  std::string read_file(const std::string& path) const;

  // Runs tavik with the given standard input (no input at all when empty).
  ProgramRun run(const std::string& input, int timeout_seconds = 120) const;
  // Runs program (such as an installed copy of tavik) in the directory with the given standard
  // input.
  ProgramRun run_program(const std::string& program, const std::string& input,
                         int timeout_seconds = 120) const;
  // Runs program with arguments and standard input left open: a pipe that nothing writes to
  // or closes while the program runs, so a program waiting for input would time out.
  ProgramRun run_with_arguments(const std::vector<std::string>& arguments,
                                const std::string& program = TAVIK_BINARY,
                                int timeout_seconds = 120) const;

 private:
  // Runs program with arguments; standard input is the file input_path, or the open pipe when
  // input_path is empty.
  ProgramRun launch(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& input_path, int timeout_seconds) const;

  std::string directory_;
};

// A configuration file that gives every key a value before the given lines (which override
// them): flags off, numbers 0 and the standard start position, so that a test's settings
// are exactly those its lines name and nothing else.
inline std::string with_every_key(const std::string& lines) {
  return "book_use no\nlog_use no\nshow_board no\ntest_mode no\nsearch_on_depth_limit no\n"
         "maximum_depth 0\nmaximum_quiet_depth 0\nminimum_depth 0\nmaximum_search_time 0\n"
         "time_in_console_mode 0\n"
         "start_position rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\n" +
         lines;
}

// The text of a repository file.
std::string read_repository_file(const std::string& path);

// How often part stands in text (overlapping occurrences counted).
std::string::size_type count_occurrences(const std::string& text, const std::string& part);

}  // namespace tavik::testing
