// The strong search through the real program: its own bench signature, mate distances with a
// warm table, repetitions the table cannot hide, Clear Hash, and the features of the exact
// search (MultiPV, searchmoves, a bot's session), and seldepth in its reports.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/interactive_program.h"
#include "tests/support/program_runner.h"

namespace tavik {
namespace {

using testing::InteractiveProgram;
using testing::ProgramRun;
using testing::ProgramSandbox;

constexpr long long kStrongBenchSignature = TAVIK_STRONG_BENCH_SIGNATURE;

const char* const kConfig =
    "show_board no\nbook_use no\nlog_use no\nmaximum_depth 40\nminimum_depth 1\n"
    "maximum_quiet_depth 30\n";

// A UCI session with one program, strong or exact, in a sandbox of its own.
class Session {
 public:
  explicit Session(bool strong) {
    sandbox_.write_file("etc/config_file.txt", kConfig);
    program_ = std::make_unique<InteractiveProgram>(sandbox_.directory());
    program_->send("uci");
    program_->read_until("uciok\n");
    if (strong) program_->send("setoption name Search value strong");
  }
  void send(const std::string& line) { program_->send(line); }
  // Sends go and returns everything up to its bestmove line.
  std::string go(const std::string& limits) {
    program_->send("go " + limits);
    return read_bestmove();
  }
  std::string read_bestmove() { return program_->read_to_bestmove(); }
  // Waits for readyok, so that every line before has been read.
  std::string sync() {
    program_->send("isready");
    return program_->read_until("readyok\n");
  }

 private:
  ProgramSandbox sandbox_;
  std::unique_ptr<InteractiveProgram> program_;
};

// The lines of text.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// The words of a line.
std::vector<std::string> words_of(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream stream(line);
  for (std::string word; stream >> word;) words.push_back(word);
  return words;
}

// The count words after the last word key of text, joined by blanks; "" when there is none.
std::string after_last(const std::string& text, const std::string& key, int count = 1) {
  std::string found;
  for (const std::string& line : lines_of(text)) {
    const std::vector<std::string> words = words_of(line);
    for (std::size_t i = 0; i + count < words.size(); ++i) {
      if (words[i] != key) continue;
      found.clear();
      for (int k = 1; k <= count; ++k) found += (k > 1 ? " " : "") + words[i + k];
    }
  }
  return found;
}

std::string bestmove_of(const std::string& text) { return after_last(text, "bestmove"); }
std::string last_score(const std::string& text) { return after_last(text, "score", 2); }
// The figures of a search that do not depend on the clock: each report's depth, score, nodes
// and moves, without the messages.
std::string without_times(const std::string& text) {
  std::string kept;
  for (const std::string& line : lines_of(text)) {
    if (line.rfind("info string", 0) == 0) continue;
    const std::vector<std::string> words = words_of(line);
    for (std::size_t i = 0; i < words.size(); ++i) {
      if ((words[i] == "time" || words[i] == "nps") && i + 1 < words.size()) {
        ++i;
        continue;
      }
      kept += words[i] + " ";
    }
    kept += "\n";
  }
  return kept;
}

TEST(StrongSearchTest, BenchHasItsOwnSignatureOnEveryRun) {
  ProgramSandbox sandbox;
  std::string expected = "Nodes searched  : ";
  expected += std::to_string(kStrongBenchSignature);
  for (int run = 0; run < 2; ++run) {
    const ProgramRun result = sandbox.run_with_arguments({"--strong", "bench"});
    EXPECT_EQ("Nodes searched  " + after_last(result.output, "searched", 2), expected)
        << result.output;
  }
}

// A mate is scored at its true distance, also when the table holds the position from a
// search of an earlier move, where every stored mate was found at another ply.
TEST(StrongSearchTest, MateScoresHoldAtAnyDistanceFromTheRoot) {
  struct Case {
    const char* fen;
    const char* first_moves;  // the mating side's move and the reply
    const char* mate;
    const char* mate_after;
  };
  const Case cases[] = {
      {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", "f6a6 f7f6", "mate 3", "mate 2"},
      {"k7/8/2K5/8/8/8/8/1R6 w - - 0 1", "c6c7 a8a7", "mate 2", "mate 1"},
  };
  for (const Case& c : cases) {
    Session session(true);
    session.send(std::string("position fen ") + c.fen);
    EXPECT_EQ(last_score(session.go("depth 8")), c.mate) << c.fen;
    session.send(std::string("position fen ") + c.fen + " moves " + c.first_moves);
    EXPECT_EQ(last_score(session.go("depth 8")), c.mate_after) << c.fen;
    // Seen from the losing side, after the table has learnt the line.
    session.send(std::string("position fen ") + c.fen + " moves " +
                 std::string(c.first_moves).substr(0, 4));
    const std::string losing = last_score(session.go("depth 8"));
    EXPECT_EQ(losing, "mate -" + std::string(c.mate_after).substr(5)) << c.fen;
  }
}

// The start position comes back a third time after f6g8: the table, which holds that
// position's score from the search before, must not hide the draw.
TEST(StrongSearchTest, ARepetitionReachedThroughTheTableIsADraw) {
  Session session(true);
  session.send("position startpos moves e2e4");
  session.go("depth 9");
  session.send("position startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1");
  const std::string text = session.go("depth 7 searchmoves f6g8");
  EXPECT_EQ(last_score(text), "cp 0") << text;
  EXPECT_EQ(bestmove_of(text), "f6g8");
}

// After Clear Hash, and after ucinewgame, a search is that of a fresh engine, line by line.
TEST(StrongSearchTest, ClearHashAndNewGameGiveAFreshEnginesSearch) {
  Session fresh(true);
  fresh.send("position startpos moves d2d4 d7d5 c2c4");
  const std::string expected = without_times(fresh.go("depth 9"));
  for (const char* clear : {"setoption name Clear Hash", "ucinewgame"}) {
    Session session(true);
    session.send("position startpos moves e2e4 e7e5");
    session.go("depth 9");
    session.send(clear);
    session.send("position startpos moves d2d4 d7d5 c2c4");
    EXPECT_EQ(without_times(session.go("depth 9")), expected) << clear;
  }
}

TEST(StrongSearchTest, MultiPvGivesDistinctLinesBestFirst) {
  Session session(true);
  session.send("setoption name MultiPV value 3");
  session.send("position startpos moves e2e4 e7e5 g1f3");
  const std::string text = session.go("depth 8");
  std::vector<int> scores;
  std::set<std::string> moves;
  for (const std::string& line : lines_of(text)) {
    const std::vector<std::string> words = words_of(line);
    // info depth 8 seldepth D multipv I score cp S ... pv M ...: the plies reached below
    // the root, quiescence included, at least the iteration's depth.
    if (words.size() < 10 || words[1] != "depth" || words[2] != "8" || words[3] != "seldepth" ||
        words[5] != "multipv" || words[8] != "cp")
      continue;
    EXPECT_GE(std::stoi(words[4]), 8) << line;
    scores.push_back(std::stoi(words[9]));
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
      if (words[i] == "pv") moves.insert(words[i + 1]);
  }
  ASSERT_EQ(scores.size(), 3u) << text;
  EXPECT_EQ(moves.size(), 3u) << text;
  EXPECT_GE(scores[0], scores[1]);
  EXPECT_GE(scores[1], scores[2]);
}

// Hash, Threads and Move Overhead as lichess-bot sends them, then a game on the clock: legal
// moves from both searches, and no option refused.
TEST(StrongSearchTest, ABotsSessionPlaysInBothSearches) {
  for (bool strong : {false, true}) {
    Session session(strong);
    session.send("setoption name Hash value 256");
    session.send("setoption name Threads value 2");
    session.send("setoption name Move Overhead value 100");
    session.send("ucinewgame");
    const std::string settings = session.sync();
    EXPECT_EQ(settings.find("ERROR"), std::string::npos) << settings;
    EXPECT_EQ(settings.find("No such option"), std::string::npos) << settings;
    session.send("position startpos moves e2e4 e7e5");
    const std::string first = session.go("wtime 3000 btime 3000 winc 100 binc 100");
    EXPECT_EQ(bestmove_of(first).size(), 4u) << first;
    session.send("position startpos moves e2e4 e7e5 g1f3 b8c6");
    const std::string text = session.go(
        "wtime 2900 btime 2900 winc 100 binc 100 searchmoves "
        "f1b5 f1c4");
    const std::string move = bestmove_of(text);
    EXPECT_TRUE(move == "f1b5" || move == "f1c4") << text;
    // Only the strong search tells how deep its lines reached.
    EXPECT_EQ(text.find(" seldepth ") != std::string::npos, strong) << text;
  }
}

}  // namespace
}  // namespace tavik
