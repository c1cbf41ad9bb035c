// The UCI engine while it thinks, driven as an interface drives it: the limits of "go", the
// commands it answers during a search, and the clock. Timing bounds are generous: they tell a
// move that waits for its budget or its command from one that does not.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "position/position.h"
#include "tests/support/interactive_program.h"
#include "tests/support/program_runner.h"
#include "tests/support/text_pattern.h"

namespace tavik::testing {
namespace {

using Clock = std::chrono::steady_clock;

// An engine in UCI mode with the book off, at the start position; the configured minimum
// depth is one no quick search reaches, so that only the limits of "go" end a search early.
class UciThinkingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sandbox_.write_file("etc/config_file.txt",
                        with_every_key("book_use no\nshow_board no\nmaximum_depth 20\n"
                                       "minimum_depth 8\nmaximum_quiet_depth 30\n"));
    engine_ = std::make_unique<InteractiveProgram>(sandbox_.directory());
    ASSERT_TRUE(engine_->started());
    engine_->send("uci");
    ASSERT_NE(engine_->read_until("uciok\n"), "");
  }

  // Starts the engine again (after one that has ended), in UCI mode.
  void restart() {
    engine_ = std::make_unique<InteractiveProgram>(sandbox_.directory());
    ASSERT_TRUE(engine_->started());
    engine_->send("uci");
    ASSERT_NE(engine_->read_until("uciok\n"), "");
  }

  // Sends the lines and returns what comes up to the end of the bestmove line, with the
  // milliseconds it took.
  std::string answer(const std::vector<std::string>& lines, long long& milliseconds,
                     int timeout_seconds = 60) {
    const auto start = Clock::now();
    for (const std::string& line : lines) engine_->send(line);
    std::string text = engine_->read_until("bestmove ", timeout_seconds);
    if (!text.empty()) text += engine_->read_until("\n", timeout_seconds);
    milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
    return text;
  }

  ProgramSandbox sandbox_;
  std::unique_ptr<InteractiveProgram> engine_;
};

// The depths of the report lines of a search.
std::vector<int> reported_depths(const std::string& text) {
  std::vector<int> depths;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("info depth ", 0) == 0) depths.push_back(std::stoi(line.substr(11)));
  return depths;
}

// The node counts of the report lines of a search.
std::vector<long long> reported_nodes(const std::string& text) {
  std::vector<long long> counts;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    const auto at = line.find(" nodes ");
    if (line.rfind("info depth ", 0) == 0 && at != std::string::npos)
      counts.push_back(std::stoll(line.substr(at + 7)));
  }
  return counts;
}

// The move of the bestmove line that ends text.
std::string best_move(const std::string& text) {
  const auto at = text.rfind("bestmove ");
  if (at == std::string::npos) return "";
  return text.substr(at + 9, text.find('\n', at) - at - 9);
}

// The report lines and the bestmove line of a search, without the figures of time and speed
// (and without the progress lines, which come by the clock).
std::string search_lines_without_times(const std::string& text) {
  std::string lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    const bool report =
        line.rfind("info depth ", 0) == 0 && line.find(" currmove ") == std::string::npos;
    if (report || line.rfind("bestmove ", 0) == 0) lines += line + "\n";
  }
  return replace_pattern(replace_pattern(lines, " time # ", " time - "), " nps # ", " nps - ");
}

TEST_F(UciThinkingTest, EveryGoSearchesThePositionThatPositionSetUp) {
  long long ms = 0;
  engine_->send("position startpos");
  const std::string first = search_lines_without_times(answer({"go depth 6"}, ms));
  ASSERT_FALSE(reported_depths(first).empty()) << first;
  for (int again = 0; again < 2; ++again)
    EXPECT_EQ(search_lines_without_times(answer({"go depth 6"}, ms)), first);

  // The clock's state carries over as if the position were sent again before each "go".
  engine_->send("ucinewgame");
  std::string kept;
  for (int turn = 0; turn < 3; ++turn)
    kept += answer({"position startpos moves e2e4", "go wtime 3000 btime 2000"}, ms);
  engine_->send("ucinewgame");
  engine_->send("position startpos moves e2e4");
  std::string repeated;
  for (int turn = 0; turn < 3; ++turn) repeated += answer({"go wtime 3000 btime 2000"}, ms);
  std::vector<std::string> kept_lines;
  std::vector<std::string> repeated_lines;
  for (const auto& [text, lines] : {std::pair{&kept, &kept_lines}, {&repeated, &repeated_lines}}) {
    std::istringstream stream(*text);
    for (std::string line; std::getline(stream, line);)
      if (line.rfind("info string Time for move", 0) == 0) lines->push_back(line);
  }
  EXPECT_EQ(kept_lines.size(), 3u) << kept;
  EXPECT_EQ(repeated_lines, kept_lines);
}

TEST_F(UciThinkingTest, AnUnplayablePositionWaitsForStopBeforeTheNullMove) {
  // Only a configured start position can be unplayable: a set-up by command refuses one.
  sandbox_.write_file("etc/config_file.txt",
                      with_every_key("start_position 8/8/8/8/8/8/8/8 w - - 0 1\n"));
  engine_ = std::make_unique<InteractiveProgram>(sandbox_.directory());
  ASSERT_TRUE(engine_->started());
  engine_->send("uci");
  ASSERT_NE(engine_->read_until("uciok\n"), "");
  for (const char* go : {"go infinite", "go ponder wtime 60000 btime 60000"}) {
    SCOPED_TRACE(go);
    engine_->send("position startpos");
    engine_->send(go);
    EXPECT_EQ(engine_->read_until("bestmove ", 1), "");
    long long ms = 0;
    EXPECT_EQ(best_move(answer({"stop"}, ms, 10)), "0000");
  }
}

// A report line's fields: its depth, its place among several lines (0 when it has none), its
// score in centipawns and the first move of its line.
struct ReportedLine {
  int depth;
  int rank;
  int score;
  std::string move;
};

// The report lines of a search, in order.
std::vector<ReportedLine> reported_lines(const std::string& text) {
  std::vector<ReportedLine> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    PatternFields fields;
    if (fits_pattern(line, "info depth # multipv # score cp % time # nodes # nps # pv @ *",
                     &fields)) {
      lines.push_back(
          {std::stoi(fields[0]), std::stoi(fields[1]), std::stoi(fields[2]), fields[6]});
    } else if (fits_pattern(line, "info depth # score cp % time # nodes # nps # pv @ *", &fields)) {
      lines.push_back({std::stoi(fields[0]), 0, std::stoi(fields[1]), fields[5]});
    }
  }
  return lines;
}

TEST_F(UciThinkingTest, SeveralLinesEachWithTheScoreOfItsMoveSearchedAlone) {
  long long ms = 0;
  engine_->send("setoption name MultiPV value 3");
  const std::string text = answer({"position startpos", "go depth 6"}, ms);
  const std::vector<ReportedLine> lines = reported_lines(text);
  // Three lines for each depth from 1 to 6, best first; bestmove is the first line's move.
  ASSERT_EQ(lines.size(), 18u) << text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i].depth, static_cast<int>(i / 3) + 1) << text;
    EXPECT_EQ(lines[i].rank, static_cast<int>(i % 3) + 1) << text;
    if (i % 3 != 0) {
      EXPECT_LE(lines[i].score, lines[i - 1].score) << text;
    }
  }
  EXPECT_EQ(best_move(text), lines[15].move);
  EXPECT_NE(lines[15].move, lines[16].move);
  EXPECT_NE(lines[16].move, lines[17].move);

  engine_->send("setoption name MultiPV value 1");
  for (std::size_t i = 15; i < 18; ++i) {
    SCOPED_TRACE(lines[i].move);
    const std::string alone = answer({"go depth 6 searchmoves " + lines[i].move}, ms);
    const std::vector<ReportedLine> searched = reported_lines(alone);
    ASSERT_FALSE(searched.empty()) << alone;
    EXPECT_EQ(searched.back().depth, 6) << alone;
    EXPECT_EQ(searched.back().move, lines[i].move) << alone;
    EXPECT_EQ(searched.back().score, lines[i].score) << text << alone;
  }
}

TEST_F(UciThinkingTest, SearchMovesLimitTheRootMoves) {
  struct Case {
    const char* go;
    std::vector<std::string> moves;  // the moves the search may answer; empty: any
    int depth;                       // the deepest report
  };
  const Case cases[] = {
      // Unknown and illegal moves are dropped, a move named twice counts once.
      {"go depth 3 searchmoves e2e4 zz e7e5 a1a8 e2e4", {"e2e4"}, 3},
      // The list ends at the next word of "go", whose limits apply as usual.
      {"go searchmoves d2d4 g1f3 depth 4", {"d2d4", "g1f3"}, 4},
      {"go searchmoves h2h3 nodes 1000000 movetime 500 depth 2", {"h2h3"}, 2},
      // Nothing legal is named: every move is searched.
      {"go depth 3 searchmoves zz h2h5", {}, 3},
      {"go depth 3 searchmoves", {}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.go);
    long long ms = 0;
    const std::string text = answer({"position startpos", c.go}, ms);
    const std::vector<ReportedLine> lines = reported_lines(text);
    ASSERT_FALSE(lines.empty()) << text;
    EXPECT_EQ(lines.back().depth, c.depth) << text;
    std::vector<std::string> answers{best_move(text)};
    for (const ReportedLine& line : lines) answers.push_back(line.move);
    for (const std::string& move : answers) {
      EXPECT_EQ(move.size(), 4u) << text;
      if (!c.moves.empty()) {
        EXPECT_NE(std::find(c.moves.begin(), c.moves.end(), move), c.moves.end()) << text;
      }
    }
  }

  // Several lines among the moves named, or among all legal moves when fewer than wanted.
  engine_->send("setoption name MultiPV value 5");
  const Case several[] = {
      {"go depth 3 searchmoves a2a3 b2b3", {"a2a3", "b2b3"}, 3},
      {"go depth 3", {"h8g8", "h8g7"}, 3},  // in check by the rook: two legal moves
  };
  for (const Case& c : several) {
    SCOPED_TRACE(c.go);
    long long ms = 0;
    const char* setup =
        c.moves[0] == "a2a3" ? "position startpos" : "position fen 7k/8/8/8/8/8/8/K6R b - - 0 1";
    const std::string text = answer({setup, c.go}, ms);
    const std::vector<ReportedLine> lines = reported_lines(text);
    ASSERT_EQ(lines.size(), 6u) << text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_EQ(lines[i].rank, static_cast<int>(i % 2) + 1) << text;
      EXPECT_NE(std::find(c.moves.begin(), c.moves.end(), lines[i].move), c.moves.end()) << text;
    }
  }
}

TEST_F(UciThinkingTest, ALongSearchTellsItsProgressEverySecond) {
  // A search shorter than a second tells none.
  long long ms = 0;
  std::string text = answer({"position startpos", "go depth 4"}, ms);
  EXPECT_EQ(text.find("currmove"), std::string::npos) << text;

  engine_->send("go infinite");
  EXPECT_EQ(engine_->read_until("bestmove ", 3), "");
  text = answer({"stop"}, ms, 10);
  std::vector<long long> times;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) {
    PatternFields fields;
    if (line.find("currmove") == std::string::npos) continue;
    ASSERT_TRUE(fits_pattern(line, "info depth # currmove @ currmovenumber # nodes # nps # time #",
                             &fields))
        << line;
    EXPECT_GE(std::stoi(fields[2]), 1) << line;
    times.push_back(std::stoll(fields[5]));
  }
  ASSERT_GE(times.size(), 2u) << text;
  EXPECT_GE(times.front(), 1000) << text;
  EXPECT_LE(times.front(), 2000) << text;
  for (std::size_t i = 1; i < times.size(); ++i) EXPECT_LE(times[i] - times[i - 1], 2000) << text;
}

TEST_F(UciThinkingTest, TheEndOfTheInputEndsTheSearchAndTheRun) {
  for (const char* go :
       {"go infinite", "go ponder wtime 60000 btime 60000", "go depth 30", "go movetime 60000"}) {
    SCOPED_TRACE(go);
    restart();
    engine_->send("position startpos moves e2e4");
    engine_->send(go);
    engine_->send("isready");
    ASSERT_NE(engine_->read_until("readyok\n", 10), "");
    engine_->close_input();
    const std::string text = engine_->read_until("bestmove ", 10);
    ASSERT_NE(text, "") << "no answer at the end of the input";
    EXPECT_EQ(engine_->read_until("\n", 10).size(), 5u);
    EXPECT_EQ(engine_->finish(), 0);
  }
}

TEST_F(UciThinkingTest, NoAmountOfInputHidesStopOrEndsAWaitingSearch) {
  // A line of 70,000 bytes, then 2,000 option lines: they come in while the engine waits for
  // "stop", and they neither end the wait nor keep "isready" and "stop" from being read.
  const std::string overlong = "position startpos moves " + std::string(70000, 'x');
  const std::vector<std::string> options(2000, "setoption name MultiPV value 2");
  for (const char* go : {"go infinite", "go ponder wtime 60000 btime 60000"}) {
    SCOPED_TRACE(go);
    engine_->send("setoption name MultiPV value 1");
    engine_->send("position startpos moves e2e4");
    engine_->send(go);
    engine_->send(overlong);
    for (const std::string& line : options) engine_->send(line);
    engine_->send("isready");
    std::string text = engine_->read_until("readyok\n", 30);
    ASSERT_NE(text, "");
    EXPECT_EQ(text.find("bestmove"), std::string::npos) << text;
    EXPECT_NE(text.find("info string ERROR : The input line is longer than 8191 characters, it"
                        " is dropped.\n"),
              std::string::npos);
    EXPECT_EQ(engine_->read_until("bestmove ", 1), "");
    long long ms = 0;
    text = answer({"stop"}, ms, 10);
    EXPECT_EQ(best_move(text).size(), 4u) << text;
    // The options were set at once: the next search reports two lines, this one did not.
    EXPECT_EQ(text.find(" multipv "), std::string::npos);
    EXPECT_NE(answer({"go depth 2"}, ms).find("info depth 2 multipv 2 "), std::string::npos);
  }
}

TEST_F(UciThinkingTest, DepthAndNodeLimitsEndTheSearch) {
  long long ms = 0;
  std::string text = answer({"position startpos moves e2e4", "go depth 3"}, ms);
  std::vector<int> depths = reported_depths(text);
  ASSERT_FALSE(depths.empty()) << text;  // reported from depth 1, below the minimum depth
  EXPECT_EQ(depths.front(), 1) << text;
  EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 3) << text;
  EXPECT_NE(best_move(text), "0000");

  text = answer({"position startpos moves e2e4", "go nodes 20000"}, ms);
  const std::vector<long long> counts = reported_nodes(text);
  ASSERT_FALSE(counts.empty()) << text;
  EXPECT_LE(*std::max_element(counts.begin(), counts.end()), 20000 + 200) << text;
  EXPECT_NE(best_move(text), "0000");
}

TEST_F(UciThinkingTest, MateLimitStopsAtTheMate) {
  long long ms = 0;
  // Mate in one: found at depth 1, where the search ends, and told in moves.
  std::string text = answer({"position fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "go mate 1"}, ms);
  EXPECT_EQ(best_move(text), "a1a8") << text;
  EXPECT_NE(text.find(" score mate 1 "), std::string::npos) << text;
  std::vector<int> depths = reported_depths(text);
  ASSERT_FALSE(depths.empty());
  EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 1) << text;

  // No mate within two moves: the search goes no deeper than such a mate needs.
  text = answer({"position startpos", "go mate 2"}, ms);
  depths = reported_depths(text);
  ASSERT_FALSE(depths.empty()) << text;
  EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 3) << text;
}

TEST_F(UciThinkingTest, MoveTimeIsUsedAndKept) {
  long long ms = 0;
  const std::string text = answer({"position startpos moves e2e4", "go movetime 1000"}, ms);
  EXPECT_NE(best_move(text), "") << text;
  EXPECT_GE(ms, 800) << text;
  EXPECT_LE(ms, 3000) << text;
}

TEST_F(UciThinkingTest, InfiniteSearchAnswersOnlyAfterStopAndReadyAtOnce) {
  engine_->send("position startpos moves e2e4 e7e5");
  engine_->send("go infinite");
  EXPECT_EQ(engine_->read_until("bestmove ", 2), "");
  long long ms = 0;
  const auto start = Clock::now();
  engine_->send("isready");
  const std::string ready = engine_->read_until("readyok\n", 10);
  ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
  EXPECT_NE(ready, "");
  EXPECT_EQ(ready.find("bestmove"), std::string::npos) << ready;
  EXPECT_LE(ms, 1000);
  const std::string text = answer({"stop"}, ms, 10);
  EXPECT_LE(ms, 1000);
  const std::string move = best_move(text);
  EXPECT_EQ(move.size(), 4u) << text;
  EXPECT_NE(move, "0000");

  // Quit during an infinite search ends the process (after the move it has).
  engine_->send("go infinite");
  EXPECT_EQ(engine_->read_until("bestmove ", 1), "");
  EXPECT_NE(answer({"quit"}, ms, 10), "");
  EXPECT_EQ(engine_->finish(), 0);
}

TEST_F(UciThinkingTest, AnalysisSearchesTheStartPositionDespiteTheBook) {
  sandbox_.copy_from_repository("etc/opening_book.txt");
  long long ms = 0;
  engine_->send("setoption name OwnBook value true");
  for (const char* go : {"go infinite", "go ponder wtime 60000 btime 60000"}) {
    SCOPED_TRACE(go);
    engine_->send("position startpos");
    engine_->send(go);
    EXPECT_EQ(engine_->read_until("bestmove ", 1), "");
    const std::string text = answer({"stop"}, ms, 10);
    EXPECT_EQ(text.find("Openings book"), std::string::npos) << text;
    EXPECT_FALSE(reported_depths(text).empty()) << text;
    const std::string move = best_move(text);
    EXPECT_EQ(move.size(), 4u) << text;
    EXPECT_NE(text.find(" pv " + move), std::string::npos) << text;
  }
}

// A limit reached while pondering or in infinite analysis ends the search but holds the
// answer: "isready" is still answered meanwhile, and the one bestmove of the "go" comes with
// "ponderhit" (the limit is then already reached) or "stop".
TEST_F(UciThinkingTest, ALimitReachedWhilePonderingOrInAnalysisHoldsTheAnswer) {
  const struct {
    const char* go;
    const char* release;
  } cases[] = {
      {"go ponder nodes 500", "ponderhit"},
      {"go ponder nodes 500", "stop"},
      {"go infinite nodes 500", "stop"},
      {"go ponder wtime 60000 btime 60000 nodes 500", "ponderhit"},
      {"go infinite depth 1", "stop"},
      {"go ponder mate 1 depth 1", "ponderhit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.go) + ", then " + c.release);
    engine_->send("position startpos moves e2e4");
    engine_->send(c.go);
    engine_->send("isready");
    const std::string held = engine_->read_until("readyok\n", 10);
    EXPECT_NE(held, "");
    EXPECT_EQ(engine_->read_until("bestmove ", 1), "");
    long long ms = 0;
    const std::string text = answer({c.release}, ms, 10);
    EXPECT_NE(best_move(text), "") << text;
    EXPECT_LE(ms, 2000);
    // Exactly one bestmove: none comes after it.
    engine_->send("isready");
    const std::string after = engine_->read_until("readyok\n", 10);
    EXPECT_NE(after, "");
    EXPECT_EQ(after.find("bestmove"), std::string::npos) << after;
  }
}

// After "ponderhit" the reports count the nodes of the whole search over its whole time,
// pondering included: the time field runs from "go", and nps is nodes over that time.
TEST_F(UciThinkingTest, ReportsAfterPonderhitCountTheWholeSearch) {
  engine_->send("position startpos moves e2e4 e7e5");
  // A clock long enough that the search goes on after the hit and reports again, however slow
  // the build.
  engine_->send("go ponder wtime 100000 btime 100000");
  EXPECT_EQ(engine_->read_until("bestmove ", 2), "");
  // The lines of the pondering are those up to the answer to "isready".
  engine_->send("isready");
  ASSERT_NE(engine_->read_until("readyok\n", 10), "");
  long long ms = 0;
  const std::string text = answer({"ponderhit"}, ms, 30);
  ASSERT_NE(best_move(text), "") << text;
  int checked = 0;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("info depth ", 0) != 0) continue;
    const auto field = [&](const char* name) {
      const auto at = line.find(std::string(" ") + name + " ");
      return at == std::string::npos ? -1LL : std::stoll(line.substr(at + std::strlen(name) + 2));
    };
    const long long time = field("time");
    const long long nodes = field("nodes");
    const long long nps = field("nps");
    // Two seconds and more of pondering are counted in the time of every line after the hit.
    ++checked;
    EXPECT_GE(time, 1900) << line;
    // nps is nodes over the same time (truncated to whole milliseconds in the time field).
    EXPECT_LE(nps, nodes * 1000 / time + 1) << line;
    EXPECT_GE(nps, nodes * 1000 / (time + 1) - 1) << line;
  }
  EXPECT_GT(checked, 0) << text;
}

TEST_F(UciThinkingTest, PonderSearchAnswersAfterPonderhit) {
  engine_->send("position startpos moves e2e4 e7e5");
  engine_->send("go ponder wtime 4000 btime 4000");
  EXPECT_EQ(engine_->read_until("bestmove ", 2), "");
  long long ms = 0;
  // Pondering, then the clock: within the bound that 4 seconds left set.
  std::string text = answer({"ponderhit"}, ms, 30);
  EXPECT_NE(best_move(text), "") << text;
  EXPECT_LE(ms, 10000);

  // "stop" ends a ponder search at once, with the move it has.
  engine_->send("position startpos moves e2e4 e7e5 g1f3");
  engine_->send("go ponder wtime 60000 btime 60000");
  EXPECT_EQ(engine_->read_until("bestmove ", 1), "");
  text = answer({"stop"}, ms, 10);
  EXPECT_NE(best_move(text), "") << text;
  EXPECT_LE(ms, 1000);
}

TEST_F(UciThinkingTest, ALowClockIsNeverOverrun) {
  // 100 ms left: the move comes in time, on a board of queens too, where even the first
  // iterations take far longer; a large increment to come does not change that.
  for (const char* go : {"go wtime 100 btime 100", "go wtime 100 btime 100 winc 5000 binc 5000",
                         "go wtime 100 btime 100 movestogo 1"}) {
    for (const char* fen :
         {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
          "qqqqkqqq/qqqqqqqq/8/8/8/8/QQQQQQQQ/QQQQKQQQ w - - 0 1",
          "1q1q1q1k/q1q1q1q1/1q1q1q1q/8/8/Q1Q1Q1Q1/1Q1Q1Q1Q/K1Q1Q1Q1 w - - 0 1"}) {
      SCOPED_TRACE(std::string(go) + " at " + fen);
      long long ms = 0;
      const std::string text = answer({std::string("position fen ") + fen, go}, ms, 30);
      const std::string move = best_move(text);
      EXPECT_EQ(move.size(), 4u) << text;
      EXPECT_NE(move, "0000");
      EXPECT_LE(ms, 1000) << text;
    }
  }
}

// A strength level searches within its budget and the clock both: with 100 ms left, the level
// just below full strength (whose budget takes more than a second here) still answers in time.
TEST_F(UciThinkingTest, ALevelAnswersWithinALowClock) {
  engine_->send("setoption name UCI_LimitStrength value true");
  engine_->send("setoption name UCI_Elo value 1799");
  long long ms = 0;
  const std::string position =
      "position fen r2q1rk1/pp1nbppp/2p1pn2/3p1b2/2PP4/1PN1PN2/PB2BPPP/R2Q1RK1 w - - 0 10";
  const std::string text = answer({position, "go wtime 100 btime 100"}, ms, 30);
  EXPECT_EQ(best_move(text).size(), 4u) << text;
  EXPECT_LE(ms, 800) << text;
}

// The clock that comes back after the move is spent on it, but the move still comes before
// the clock, less the reserve, runs out.
TEST_F(UciThinkingTest, AnIncrementIsUsed) {
  long long ms = 0;
  const std::string text = answer(
      {"position startpos moves e2e4", "go wtime 20000 btime 20000 winc 5000 binc 5000"}, ms, 60);
  EXPECT_NE(best_move(text), "") << text;
  EXPECT_GE(ms, 4000) << text;
  EXPECT_LT(ms, 20000 - 30) << text;
}

TEST_F(UciThinkingTest, TheLastMoveBeforeARefillIsGivenTime) {
  long long ms = 0;
  const std::string text =
      answer({"position startpos moves e2e4", "go wtime 50000 btime 50000 movestogo 1"}, ms, 90);
  EXPECT_NE(best_move(text), "") << text;
  EXPECT_GE(ms, 10000) << text;
  EXPECT_LT(ms, 50000 - 30) << text;
}

TEST_F(UciThinkingTest, LinesThatComeWhileThinkingWaitTheirTurn) {
  // A script sent at once: the search does not take the later lines for its own.
  long long ms = 0;
  std::string text = answer({"position startpos moves e2e4", "go depth 4",
                             "position startpos moves e2e4 e7e5", "go depth 1", "isready"},
                            ms);
  EXPECT_EQ(reported_depths(text).back(), 4) << text;
  text = engine_->read_until("readyok\n", 30);
  EXPECT_EQ(count_occurrences(text, "bestmove "), 1u) << text;
  const std::vector<int> depths = reported_depths(text);
  ASSERT_FALSE(depths.empty()) << text;
  EXPECT_EQ(*std::max_element(depths.begin(), depths.end()), 1) << text;
}

}  // namespace
}  // namespace tavik::testing
