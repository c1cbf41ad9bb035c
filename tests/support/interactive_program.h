#pragma once
// Whole-program tests that talk with the real tavik binary line by line over a pair of pipes
// (a console game, a UCI game between two instances).

#include <sys/types.h>

#include <string>

namespace tavik::testing {

class InteractiveProgram {
 public:
  // Starts tavik with the given working directory; standard error goes to /dev/null.
  explicit InteractiveProgram(const std::string& directory);
  ~InteractiveProgram();
  InteractiveProgram(const InteractiveProgram&) = delete;
  InteractiveProgram& operator=(const InteractiveProgram&) = delete;

  bool started() const { return pid_ > 0 && input_ >= 0 && output_ >= 0; }
  // Sends one line (a line feed is added).
  void send(const std::string& line);
  // Everything printed up to and including the first text that ends with terminator; empty on
  // time-out or at the end of the output. Text after the terminator is kept for the next read.
  std::string read_until(const std::string& terminator, int timeout_seconds = 120);
  // Everything printed up to and including the next console prompt.
  std::string read_to_prompt(int timeout_seconds = 120) {
    return read_until("\nTavik -> ", timeout_seconds);
  }
  // Every line printed up to and including the next line that starts with "bestmove"; what was
  // read so far on time-out or at the end of the output.
  std::string read_to_bestmove() {
    std::string text;
    for (;;) {
      const std::string line = read_until("\n");
      if (line.empty()) return text;
      text += line;
      if (line.rfind("bestmove", 0) == 0) return text;
    }
  }
  // Sends the signal to the program.
  void send_signal(int number);
  // Closes the input (the program sees its end) and leaves the program running.
  void close_input();
  // Closes the input and returns the exit status; -1 if the program did not end normally.
  int finish();

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string pending_;
};

}  // namespace tavik::testing
