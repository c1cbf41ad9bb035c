// A whole game in UCI mode between two instances of the program, driven as an interface drives
// an engine: every "go" must be answered by exactly one "bestmove" with a legal move, every other
// line must be an "info" line, and the game runs until it is over.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "position/attack.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/position.h"
#include "tests/support/game_copy.h"
#include "tests/support/interactive_program.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

// The longest game this test plays; position lines of the longest games are tested among the
// UCI exchange tests.
constexpr int kLongestGame = 700;

// Opens the UCI exchange with one engine.
void start_uci(testing::InteractiveProgram& engine) {
  engine.send("uci");
  const std::string identity = engine.read_until("uciok\n");
  ASSERT_NE(identity.find("id name Tavik 1.0.0 KT\n"), std::string::npos) << identity;
  engine.send("isready");
  ASSERT_NE(engine.read_until("readyok\n"), "");
  engine.send("ucinewgame");
}

// Asks the engine for its move in the game so far; returns the move text of "bestmove".
std::string ask_for_move(testing::InteractiveProgram& engine, const std::string& moves) {
  engine.send("position startpos" + (moves.empty() ? std::string() : " moves" + moves));
  engine.send("go wtime 60000 btime 60000 winc 0 binc 0");
  const std::string reply = engine.read_until("bestmove ");
  EXPECT_NE(reply, "") << "no bestmove after" << moves;
  std::istringstream lines(reply.substr(0, reply.size() - std::string("bestmove ").size()));
  for (std::string line; std::getline(lines, line);)
    EXPECT_EQ(line.rfind("info ", 0), 0u) << "not an info line: " << line;
  std::string move = engine.read_until("\n");
  move.pop_back();
  // Exactly one answer: nothing but info lines (a result after the move) comes before the
  // answer to "isready".
  engine.send("isready");
  std::istringstream after(engine.read_until("readyok\n"));
  std::string line;
  while (std::getline(after, line) && line != "readyok")
    EXPECT_EQ(line.rfind("info string ", 0), 0u) << "after bestmove: " << line;
  EXPECT_EQ(line, "readyok");
  return move;
}

TEST(UciGameTest, TwoInstancesPlayAWholeGame) {
  testing::reset_engine();
  testing::ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt",
                     testing::with_every_key("book_use yes\nshow_board yes\nmaximum_depth 3\n"
                                             "maximum_quiet_depth 8\nminimum_depth 1\n"));
  sandbox.copy_from_repository("etc/opening_book.txt");
  testing::InteractiveProgram white(sandbox.directory());
  testing::InteractiveProgram black(sandbox.directory());
  ASSERT_TRUE(white.started() && black.started());
  start_uci(white);
  start_uci(black);

  set_position(kStandardStartPosition);
  std::string moves;
  bool over = false;
  int ply = 0;
  for (; ply < kLongestGame && !over; ++ply) {
    testing::InteractiveProgram& engine = game.active_color == kWhite ? white : black;
    const std::vector<std::string> legal = testing::legal_move_texts();
    const std::string move = ask_for_move(engine, moves);
    if (legal.empty()) {
      // Mated or stalemated: the null move.
      EXPECT_EQ(move, "0000");
      over = true;
      break;
    }
    if (game.halfmove >= 100 || is_repetition()) {
      // Drawn by rule: the engine still answers with a legal move.
      EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << move;
      over = true;
      break;
    }
    ASSERT_NE(move, "0000") << "a null move while the game goes on, after" << moves;
    testing::play_on_copy(move);
    moves += " " + move;
  }
  EXPECT_TRUE(over) << "no end after " << ply << " half-moves";
  ::testing::Test::RecordProperty("half-moves", ply);
  white.send("quit");
  black.send("quit");
  EXPECT_EQ(white.finish(), 0);
  EXPECT_EQ(black.finish(), 0);
  testing::reset_engine();
}

}  // namespace
}  // namespace tavik
