// A whole game at the console against the engine: the test plays white by typing moves, the
// engine answers as black, every engine move is checked for legality on a copy of the game,
// and the game runs until the engine announces a result. The engine's search is limited by
// depth alone, so the game is the same in every run.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <regex>
#include <string>

#include "frontend/config.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/position.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

// The real program on a pair of pipes, spoken to one line at a time.
class InteractiveProgram {
 public:
  explicit InteractiveProgram(const std::string& directory) {
    int to_child[2];
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      if (chdir(directory.c_str()) != 0) _exit(126);
      dup2(to_child[0], 0);
      dup2(from_child[1], 1);
      const int null = open("/dev/null", O_WRONLY);
      dup2(null, 2);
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

  ~InteractiveProgram() {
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

  bool started() const { return pid_ > 0 && input_ >= 0 && output_ >= 0; }

  void send(const std::string& line) {
    const std::string text = line + "\n";
    if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
      ADD_FAILURE() << "could not send " << line;
    }
  }

  // Everything printed up to and including the next prompt; empty on time-out or end.
  std::string read_to_prompt(int timeout_seconds = 120) {
    static const std::string kPrompt = "\nTavik -> ";
    std::string text;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeout_seconds);
    while (text.size() < kPrompt.size() ||
           text.compare(text.size() - kPrompt.size(), kPrompt.size(), kPrompt) != 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() <= 0) return "";
      pollfd ready{output_, POLLIN, 0};
      if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) return "";
      char buffer[4096];
      const ssize_t got = read(output_, buffer, sizeof buffer);
      if (got <= 0) return "";
      text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
  }

  // The exit status after the input is closed; -1 if the program did not end normally.
  int finish() {
    close(input_);
    input_ = -1;
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
};

// The legal moves of the current position as text, in generation order.
std::vector<std::string> legal_moves() {
  MoveList list;
  const int n = generate_moves(list, false);
  std::vector<std::string> moves;
  for (int i = 1; i <= n; ++i) {
    make_move(list[i]);
    if (king_safe_after(list[i])) {
      char text[8];
      move_to_text(list[i], text);
      moves.emplace_back(text);
    }
    unmake_move(list[i]);
  }
  return moves;
}

// Plays a move given as text on the test's copy of the game.
void play_on_copy(const std::string& text) {
  Move move;
  ASSERT_TRUE(is_legal_move(text.c_str())) << text;
  ASSERT_TRUE(parse_move(text.c_str(), move));
  make_move(move);
  build_piece_lists();
  ASSERT_EQ(check_board_invariants(), nullptr);
}

TEST(ConsoleGameTest, GameAgainstTheEngineEndsWithAResult) {
  testing::reset_engine();
  testing::ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt",
                     "book_use no\nlog_use no\nshow_board no\ntest_mode no\n"
                     "search_on_depth_limit yes\nmaximum_depth 3\nmaximum_quiet_depth 8\n"
                     "minimum_depth 1\nmaximum_search_time 600000\ntime_in_console_mode 200\n");
  InteractiveProgram program(sandbox.directory());
  ASSERT_TRUE(program.started());
  ASSERT_NE(program.read_to_prompt(), "");

  set_position(kStandardStartPosition);
  const std::regex engine_move(R"(\n   Tavik plays ([a-h][1-8][a-h][1-8][nbrq]?)\n)");
  const std::regex result_line(
      R"(\n   (1-0 \(white mates\)|0-1 \(black mates\)|1/2-1/2 \(draw - [a-z0-9 ]+\))\n)");
  unsigned choice = 12345;
  std::string result;
  for (int turn = 0; turn < 300 && result.empty(); ++turn) {
    // White, the test: a move drawn from the legal ones by a fixed sequence.
    const std::vector<std::string> moves = legal_moves();
    ASSERT_FALSE(moves.empty()) << "the engine should have announced the end";
    choice = choice * 1103515245u + 12345u;
    const std::string typed = moves[(choice >> 16) % moves.size()];
    play_on_copy(typed);
    program.send(typed);
    const std::string answer = program.read_to_prompt();
    ASSERT_NE(answer, "") << "no prompt after " << typed;
    EXPECT_EQ(answer.find("ERROR"), std::string::npos) << answer;

    std::smatch found;
    if (std::regex_search(answer, found, engine_move)) play_on_copy(found[1]);
    if (std::regex_search(answer, found, result_line)) {
      result = found[1];
    } else {
      ASSERT_TRUE(std::regex_search(answer, engine_move)) << answer;
    }
  }
  EXPECT_FALSE(result.empty()) << "the game did not end";
  ::testing::Test::RecordProperty("result", result);
  program.send("quit");
  EXPECT_EQ(program.finish(), 0);
  testing::reset_engine();
}

}  // namespace
}  // namespace tavik
