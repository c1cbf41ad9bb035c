// The debug commands: perft, the move list, the evaluation and the key displays.

#include "frontend/debug_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "evaluation/evaluate.h"
#include "position/fen.h"
#include "position/keys.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/position.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

// The start position's perft 3 by root move, in the generator's order.
constexpr const char* kStartPerft3 =
    "\n"
    "a2a3: 380\na2a4: 420\nb2b3: 420\nb2b4: 421\nc2c3: 420\nc2c4: 441\nd2d3: 539\nd2d4: 560\n"
    "e2e3: 599\ne2e4: 600\nf2f3: 380\nf2f4: 401\ng2g3: 420\ng2g4: 421\nh2h3: 380\nh2h4: 420\n"
    "b1c3: 440\nb1a3: 400\ng1h3: 400\ng1f3: 440\n"
    "\nNodes searched: 8902\n";

TEST(PerftCommandTest, CountsEachRootMoveThenTheTotal) {
  EXPECT_EQ(answer_of("perft 3\n"), kStartPerft3);
}

TEST(PerftCommandTest, LeavesThePositionAsItWas) {
  // The same count twice, and the game list still empty.
  EXPECT_EQ(answer_of("perft 2\nperft 2\ngame\n"), answer_of("perft 2\n") + kPrompt +
                                                       answer_of("perft 2\n") + kPrompt +
                                                       "\n   The game list is empty.\n");
}

// A diagnostic run in the middle of a console game leaves the game as it found it: the game
// list, the side to move and the engine's side are those of before.
TEST(DiagnosticsTest, LeaveTheConsoleGameAsTheyFoundIt) {
  const std::string game = "force\ne2e4\ne7e5\n";
  const std::string after = answer_of(game + "game\n");
  for (const char* diagnostic : {"perft 2", "bench", "eval", "moves"}) {
    SCOPED_TRACE(diagnostic);
    const std::string run = answer_of(game + diagnostic + "\ngame\n");
    ASSERT_GE(run.size(), after.size());
    const std::string listing = after.substr(after.rfind(kPrompt));
    EXPECT_EQ(run.substr(run.size() - listing.size()), listing);
  }
}

// The counts below a root move make their moves one ply deeper, so that taking the root move
// back restores the halfmove clock it saved (a deeper make at the same ply overwrote it).
TEST(PerftCommandTest, KeepsTheClocksOfThePosition) {
  reset_engine();
  captured_output([] { set_position("4k3/8/8/8/8/8/8/4K1N1 w - - 5 20"); });
  for (const char* line : {"perft 1", "perft 2", "perft 3"}) {
    SCOPED_TRACE(line);
    captured_output([&] { EXPECT_TRUE(parse_debug_command(line)); });
    EXPECT_EQ(game.halfmove, 5);
    EXPECT_EQ(game.fullmove, 20);
    EXPECT_EQ(game.game_ply, 0);
  }
  reset_engine();
}

TEST(PerftCommandTest, WorksFromAnyPosition) {
  // Kiwipete: 48 moves, 2039 leaves at depth 2; a mated side has no moves at all.
  const std::string kiwipete =
      "position fen r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1\n";
  const std::string one = answer_of(kiwipete + "perft 1\n");
  EXPECT_EQ(count_occurrences(one, ": 1\n"), 48u) << one;
  EXPECT_NE(one.find("\ne1g1: 1\n"), std::string::npos) << one;
  EXPECT_NE(one.find("\nNodes searched: 48\n"), std::string::npos) << one;
  const std::string two = answer_of(kiwipete + "perft 2\n");
  EXPECT_NE(two.find("\nNodes searched: 2039\n"), std::string::npos) << two;
  EXPECT_EQ(answer_of("position fen 7k/6Q1/5K2/8/8/8/8/8 b - - 0 1\nperft 1\n"),
            kPrompt + "\n\nNodes searched: 0\n");
}

TEST(PerftCommandTest, BadDepthsAreReported) {
  const std::string error = "\n   ERROR : perft needs a depth of 1 or more (perft N).\n";
  for (const char* line : {"perft", "perft ", "perft 0", "perft -1", "perft x", "perft  3",
                           "perft 3 x", "perft 3x", "perft 2.5"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(answer_of(std::string(line) + "\n"), error);
  }
  EXPECT_EQ(answer_of("perft 65\n"), "\n   ERROR : perft can't count deeper than 64 plies.\n");
  EXPECT_EQ(answer_of("perft 99999999999999999999\n"),
            "\n   ERROR : perft can't count deeper than 64 plies.\n");
}

TEST(DebugCommandTest, TreeIsOnlyAvailableInDebugMode) {
  EXPECT_EQ(answer_of("tree\n"), "\n   Only available in debug mode.\n");
  const ProgramRun run = run_with_config("test_mode yes\n", "tree\nquit\n");
  EXPECT_NE(run.output.find("\n   Only available in debug mode.\n"), std::string::npos);
}

class DebugExpectationTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override { reset_engine(); }

  // Plays a move on the in-process position (the sandboxed program plays the same).
  static void play(const char* text) {
    Move move{};
    ASSERT_TRUE(parse_move(text, move));
    ASSERT_TRUE(is_legal_move(text));
    make_move(move);
    build_piece_lists();
  }
};

TEST_F(DebugExpectationTest, HhistoryListsTheKeyOfEveryPly) {
  const HashKey start = game.h_position_history[0];
  play("e2e4");
  const HashKey after = game.h_position_history[1];
  EXPECT_EQ(answer_of("force\ne2e4\nhhistory\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt +
                "\n   History of hash values for all positions :\n\n" +
                format("   h_position_history[%2d] %8x %8x\n", 0, start.low, start.high) +
                format("   h_position_history[%2d] %8x %8x\n", 1, after.low, after.high));
}

TEST_F(DebugExpectationTest, HpositionComputesTheKeyAfresh) {
  play("g1f3");
  const HashKey key = compute_hash();
  EXPECT_EQ(answer_of("force\ng1f3\nhposition\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt +
                format("\n   Current hash value %8x %8x\n", key.low, key.high));
}

TEST_F(DebugExpectationTest, EvaluateShowsPawnsForTheSideToMove) {
  play("e2e4");
  play("g8f6");
  play("d2d4");
  const int score = evaluate();
  const std::string expected = format("\n   Evaluation : %5.2f\n", score / 100.0);
  for (const char* command : {"evaluate", "e"}) {
    SCOPED_TRACE(command);
    EXPECT_EQ(answer_of(std::string("force\ne2e4\ng8f6\nd2d4\n") + command + "\n"),
              "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt + kPrompt + kPrompt + expected);
  }
}

TEST_F(DebugExpectationTest, MovesShowsTheEvaluationFromWhitesSide) {
  // White to move: after e2e4 black is to move, so the evaluation is negated.
  play("e2e4");
  const int after_e2e4 = evaluate();
  set_position(kStandardStartPosition);
  const std::string white_list = answer_of("moves\n");
  EXPECT_NE(white_list.find(format("\n   e2-e4  %5.2f\n", (-after_e2e4) / 100.0)),
            std::string::npos)
      << white_list;
  EXPECT_EQ(white_list.substr(white_list.size() - 31), "\n   Number of legal moves : 20\n");

  // Black to move: after e7e5 white is to move, so the evaluation is taken as it is.
  play("e2e4");
  play("e7e5");
  const int after_e7e5 = evaluate();
  const std::string black_list = answer_of("force\ne2e4\nmoves\n");
  EXPECT_NE(black_list.find(format("\n   e7-e5  %5.2f\n", after_e7e5 / 100.0)), std::string::npos)
      << black_list;
  EXPECT_EQ(black_list.find("-0.00"), std::string::npos) << black_list;
}

TEST(MovesCommandTest, CapturesAndPromotionsAreMarked) {
  const std::string list = answer_of("position fen 1n2k3/P7/8/8/8/8/8/4K3 w - - 0 1\nmoves\n");
  for (const char* row : {"   a7-a8q ", "   a7-a8n ", "   a7xb8q ", "   a7xb8r ", "   e1-d1  "})
    EXPECT_NE(list.find(row), std::string::npos) << row << "\n" << list;
  EXPECT_NE(list.find("\n   Number of legal moves : 13\n"), std::string::npos) << list;
}

TEST(MovesCommandTest, NoLegalMovesInMateOrStalemate) {
  for (const char* fen : {"7k/6Q1/5K2/8/8/8/8/8 b - - 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
    SCOPED_TRACE(fen);
    EXPECT_EQ(answer_of(std::string("position fen ") + fen + "\nmoves\n"),
              kPrompt + "\n   There's no legal moves.\n");
  }
}

TEST(DebugCommandTest, DumpWritesTheDumpFile) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  for (const char* command : {"dump", "d"}) {
    SCOPED_TRACE(command);
    sandbox.remove("log/dump_file.txt");
    const ProgramRun run = sandbox.run(std::string(command) + "\nquit\n");
    EXPECT_EQ(run.output,
              kBanner + kPrompt + "\n   Data are written in log/dump_file.txt.\n" + kPrompt + "\n");
    EXPECT_TRUE(sandbox.exists("log/dump_file.txt"));
  }
}

TEST(DebugCommandTest, HtestAnnouncesItselfAndRuns) {
  const std::string answer = answer_of("htest\n");
  EXPECT_EQ(answer.rfind("\n   Please wait, the test is running ...\n", 0), 0u) << answer;
}

TEST(DebugCommandTest, OnlyExactWordsAreCommands) {
  for (const char* line :
       {"Dump", "e ", "Eval", "eval 1", "tree2", "moves ", "hhistory\r", "Perft 1"})
    EXPECT_FALSE(parse_debug_command(line)) << line;
}

}  // namespace
}  // namespace tavik::testing
