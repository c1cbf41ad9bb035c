// Threads in the strong search, through the real program: every limit of go with helper
// threads, the lines that must be answered while they search, Threads and Hash changed
// between searches, one thread as exact as ever, and the classic search's notice.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/interactive_program.h"
#include "tests/support/program_runner.h"

namespace tavik {
namespace {

using testing::InteractiveProgram;
using testing::ProgramSandbox;

const char* const kConfig =
    "show_board no\nbook_use no\nlog_use no\nmaximum_depth 40\nminimum_depth 1\n"
    "maximum_quiet_depth 30\n";

// A UCI session with one program in a sandbox of its own, in the strong search with the given
// threads.
class Session {
 public:
  explicit Session(int threads, bool strong = true) {
    sandbox_.write_file("etc/config_file.txt", kConfig);
    program_ = std::make_unique<InteractiveProgram>(sandbox_.directory());
    program_->send("uci");
    program_->read_until("uciok\n");
    if (strong) program_->send("setoption name Search value strong");
    program_->send("setoption name Threads value " + std::to_string(threads));
  }
  void send(const std::string& line) { program_->send(line); }
  std::string read_until(const std::string& terminator) { return program_->read_until(terminator); }
  // Sends go and returns everything up to its bestmove line.
  std::string go(const std::string& limits) {
    program_->send("go " + limits);
    return read_until_bestmove();
  }
  std::string read_until_bestmove() { return program_->read_to_bestmove(); }
  // Waits for readyok, so that every line before has been read.
  std::string sync() {
    program_->send("isready");
    return program_->read_until("readyok\n");
  }
  int quit() {
    program_->send("quit");
    return program_->finish();
  }

 private:
  ProgramSandbox sandbox_;
  std::unique_ptr<InteractiveProgram> program_;
};

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream stream(line);
  std::vector<std::string> words;
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The word after the last occurrence of key in text ("" when there is none).
std::string after_last(const std::string& text, const std::string& key) {
  std::string found;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const std::vector<std::string> words = words_of(line);
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == key) found = words[i + 1];
  }
  return found;
}

std::string bestmove_of(const std::string& text) { return after_last(text, "bestmove"); }
long long last_nodes(const std::string& text) {
  const std::string nodes = after_last(text, "nodes");
  return nodes.empty() ? -1 : std::stoll(nodes);
}

// The report lines without their time and speed: what one thread searches the same way on
// every run.
std::string without_times(const std::string& text) {
  std::string kept;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    if (line.rfind("info string", 0) == 0) continue;
    const std::vector<std::string> words = words_of(line);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (words[i] == "time" || words[i] == "nps") {
        ++i;
        continue;
      }
      kept += words[i] + " ";
    }
    kept += "\n";
  }
  return kept;
}

constexpr const char* kMiddleGame =
    "position fen r1bq1rk1/pp2bppp/2n1pn2/2pp4/2PP4/2N1PN2/PP2BPPP/R1BQ1RK1 w - - 0 8";

TEST(ThreadsTest, EveryLimitOfGoHoldsWithFourThreads) {
  struct Case {
    const char* position;
    const char* go;
    const char* expected_move;  // "" for any legal move
  };
  const Case cases[] = {
      {kMiddleGame, "depth 9", ""},
      {kMiddleGame, "nodes 60000", ""},
      {kMiddleGame, "movetime 300", ""},
      {kMiddleGame, "wtime 3000 btime 3000 winc 50 binc 50", ""},
      {kMiddleGame, "wtime 3000 btime 3000 movestogo 10", ""},
      // Qg7 mates at once, well within two moves.
      {"position fen 6k1/5p1p/5PpQ/8/8/8/8/6K1 w - - 0 1", "mate 2", "h6g7"},
      {kMiddleGame, "depth 8 searchmoves a2a3 h2h3", ""},
  };
  Session session(4);
  for (const Case& c : cases) {
    session.send(c.position);
    const std::string text = session.go(c.go);
    const std::string move = bestmove_of(text);
    ASSERT_EQ(move.size(), 4u) << c.go << "\n" << text;
    const std::string go = c.go;
    if (c.expected_move[0] != '\0') {
      EXPECT_EQ(move, c.expected_move) << go << "\n" << text;
    }
    if (go.find("searchmoves") != std::string::npos) {
      EXPECT_TRUE(move == "a2a3" || move == "h2h3") << text;
    }
    if (go == "depth 9") {
      EXPECT_EQ(after_last(text, "depth"), "9") << text;
    }
    // The nodes of every thread count, and the search stops near the limit.
    if (go.rfind("nodes", 0) == 0) {
      EXPECT_GE(last_nodes(text), 1) << text;
      EXPECT_LE(last_nodes(text), 60000 + 4 * 4096) << text;
    }
  }
  EXPECT_EQ(session.quit(), 0);
}

TEST(ThreadsTest, SeveralLinesWithFourThreadsAreBestFirst) {
  Session session(4);
  session.send("setoption name MultiPV value 3");
  session.send(kMiddleGame);
  const std::string text = session.go("depth 8");
  std::vector<int> scores;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const std::vector<std::string> words = words_of(line);
    if (words.size() < 3 || words[1] != "depth" || words[2] != "8") continue;
    for (std::size_t i = 0; i + 2 < words.size(); ++i)
      if (words[i] == "score" && words[i + 1] == "cp" &&
          line.find(" multipv ") != std::string::npos)
        scores.push_back(std::stoi(words[i + 2]));
  }
  ASSERT_GE(scores.size(), 3u) << text;
  const std::size_t last = scores.size() - 3;
  EXPECT_GE(scores[last], scores[last + 1]) << text;
  EXPECT_GE(scores[last + 1], scores[last + 2]) << text;
}

// While the helpers search, the engine's thread still answers at once: isready, stop,
// ponderhit, and quit, after which the program ends with status 0.
TEST(ThreadsTest, LinesWhileThinkingAreAnsweredWithFourThreads) {
  {
    Session session(4);
    session.send(kMiddleGame);
    session.send("go infinite");
    EXPECT_NE(session.sync(), "");
    session.send("stop");
    EXPECT_EQ(bestmove_of(session.read_until_bestmove()).size(), 4u);

    session.send("setoption name Ponder value true");
    session.send(kMiddleGame + std::string(" moves a2a3"));
    session.send("go ponder wtime 2000 btime 2000 winc 0 binc 0");
    EXPECT_NE(session.sync(), "");
    session.send("ponderhit");
    EXPECT_EQ(bestmove_of(session.read_until_bestmove()).size(), 4u);
    EXPECT_EQ(session.quit(), 0);
  }
  {
    Session session(4);
    session.send(kMiddleGame);
    session.send("go infinite");
    EXPECT_NE(session.sync(), "");
    EXPECT_EQ(session.quit(), 0);
  }
}

// One thread searches the same tree on every run, also after helpers searched in the same
// program and Threads and Hash changed between its searches.
TEST(ThreadsTest, OneThreadAfterSeveralIsAFreshEnginesSearch) {
  Session fresh(1);
  fresh.send(kMiddleGame);
  const std::string expected = without_times(fresh.go("depth 9"));

  Session session(4);
  session.send(kMiddleGame);
  EXPECT_EQ(bestmove_of(session.go("depth 9")).size(), 4u);
  session.send("setoption name Threads value 2");
  session.send("setoption name Hash value 32");
  EXPECT_EQ(bestmove_of(session.go("depth 8")).size(), 4u);
  session.send("setoption name Threads value 1");
  session.send("setoption name Hash value 16");
  session.send("ucinewgame");
  session.send(kMiddleGame);
  EXPECT_EQ(without_times(session.go("depth 9")), expected);
}

// The classic search searches on one thread and says so once after Threads was set above 1:
// at the setting, or at its first search when the setting came in the strong search.
TEST(ThreadsTest, TheClassicSearchSaysOnceThatItIgnoresThreads) {
  const std::string notice = "info string Threads acts in the strong search only.\n";
  Session session(3, false);
  EXPECT_NE(session.sync().find(notice), std::string::npos);
  session.send("position startpos");
  EXPECT_EQ(session.go("depth 3").find(notice), std::string::npos);

  session.send("setoption name Search value strong");
  session.send("setoption name Threads value 4");
  session.send("setoption name Search value classic");
  EXPECT_EQ(session.sync().find(notice), std::string::npos);
  const std::string first = session.go("depth 3");
  EXPECT_NE(first.find(notice), std::string::npos) << first;
  EXPECT_EQ(session.go("depth 3").find(notice), std::string::npos);
}

}  // namespace
}  // namespace tavik
