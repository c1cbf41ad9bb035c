// The main loop: typed moves, their errors, and lines that no reader knows.

#include "frontend/main_loop.h"

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "base/routine_table.h"
#include "position/invariants.h"
#include "position/position.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

constexpr const char* kNotPossible = "\n   ERROR : This is not a possible move.\n";
constexpr const char* kNotLegal = "\n   ERROR : The move is not legal.\n";
constexpr const char* kTooLong =
    "\n   ERROR : The game is too long, no more moves can be played.\n";

TEST(TypedMoveTest, LegalMoveIsPlayedAndTheBoardDrawn) {
  const ProgramRun run = run_with_config("show_board yes\n", "force\ne2e4\ngame\nquit\n");
  EXPECT_EQ(run.output, kBanner + kStartBoard + kPrompt + "\n   Tavik is in forced mode.\n" +
                            kPrompt + kBoardAfterE2E4 + kPrompt + "\n 1 e2-e4 \n" + kPrompt + "\n");
}

TEST(TypedMoveTest, InForcedModeBothSidesAreTyped) {
  EXPECT_EQ(answer_of("force\ne2e4\ne7e5\ng1f3\ngame\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt + kPrompt + kPrompt +
                "\n 1 e2-e4 \n 2 e7-e5 \n 3 g1-f3 \n");
}

TEST(TypedMoveTest, FaultyMovesAreRefusedAndThePositionStays) {
  struct Case {
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"e3e4", kNotPossible},  // nothing on the origin
      {"i2i4", kNotPossible},  // no such file
      {"E2E4", kNotPossible},  // move-shaped, but upper-case squares
      {"e2e5", kNotLegal},     // the pawn cannot go there
      {"e7e5", kNotLegal},     // black's pawn while white is to move
      {"e2e4 please",
       "\n   ERROR : e2e4 please is not a move: it is the move e2e4 followed by"
       " \" please\".\n"},  // the move text must be exact
      {"e1g1", kNotLegal},  // castling through pieces
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(answer_of(std::string("force\n") + c.line + "\ngame\n"),
              "\n   Tavik is in forced mode.\n" + kPrompt + c.error + kPrompt +
                  "\n   The game list is empty.\n");
  }
}

// A coordinate move whose squares name a legal move but whose ending does not: the error
// names what is wrong, and nothing is played.
TEST(TypedMoveTest, AWrongEndingOfALegalMoveIsNamed) {
  const std::string promotion = "setboard 4k3/1P6/8/8/8/8/8/4K3 w - - 0 1\n";
  struct Case {
    std::string setup;
    const char* line;
    const char* error;
  };
  const Case cases[] = {
      {"", "e2e3e", "e2e3e is not a move: it is the move e2e3 followed by \"e\"."},
      {"", "e2e4x", "e2e4x is not a move: it is the move e2e4 followed by \"x\"."},
      {"", "e2e4q", "The move e2e4q is no promotion: it is written e2e4, without a piece."},
      {"", "g1f3nb", "g1f3nb is not a move: it is the move g1f3 followed by \"nb\"."},
      {promotion, "b7b8",
       "The move b7b8 needs the piece the pawn becomes: b7b8q, b7b8r, b7b8b or"
       " b7b8n."},
      {promotion, "b7b8k",
       "The move b7b8k needs the piece the pawn becomes: b7b8q, b7b8r, b7b8b"
       " or b7b8n."},
      {promotion, "b7b8qq", "b7b8qq is not a move: it is the move b7b8q followed by \"q\"."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string answer = answer_of("force\n" + c.setup + c.line + "\ngame\n");
    EXPECT_NE(answer.find(kPrompt + "\n   ERROR : " + c.error + "\n" + kPrompt +
                          "\n   The game list is empty.\n"),
              std::string::npos)
        << answer;
  }
}

// Once the game is over, a typed move, in any notation, says so and how to go on.
TEST(TypedMoveTest, AMoveAfterTheEndOfTheGameSaysTheGameIsOver) {
  const std::string over =
      "\n   ERROR : The game is over. Type new to start a new game (or undo to take back a"
      " move).\n";
  // Fool's mate typed in forced mode: black has mated, white has no move.
  const std::string mate = "force\nf3\ne5\ng4\nQh4\n";
  for (const char* line : {"e2e4", "e4", "Kf2", "e2e4x", "a2a3"}) {
    SCOPED_TRACE(line);
    const std::string answer = answer_of(mate + line + "\ngame\n");
    EXPECT_NE(
        answer.find(kPrompt + over + kPrompt + "\n 1 f2-f3 \n 2 e7-e5 \n 3 g2-g4 \n 4 d8-h4 \n"),
        std::string::npos)
        << answer;
  }
  // The engine mates and announces it: the next move is refused; undo and new go on.
  const ProgramRun run =
      run_with_config(kQuickEngineConfig,
                      "setboard 7k/8/5K2/8/8/8/8/6Q1 w - - 0 1\nplay\nKg6\nnew\ne4\ngame\nquit\n");
  EXPECT_NE(run.output.find("1-0 (white mates)\n" + kPrompt + over + kPrompt +
                            "\n   Tavik will play a new game.\n"),
            std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\n 1 e2-e4 \n"), std::string::npos) << run.output;
}

TEST(UnknownInputTest, LinesNoReaderKnowsAreEchoed) {
  for (const char* line : {"", "2e4e", "ee24", "Board", "no  board", "i9", "perftx"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(answer_of(std::string(line) + "\n"),
              std::string("\n   ERROR : Unknown input : ") + line + "\n");
  }
  // Only blanks: the empty line.
  EXPECT_EQ(answer_of(" \t \n"), "\n   ERROR : Unknown input : \n");
}

// At the console, blanks and tabs around a line are not part of it (between words they are).
TEST(UnknownInputTest, BlanksAroundALineAreIgnoredAtTheConsole) {
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"no board ", "\n   Tavik will not show the board.\n"},
      {"\t game", "\n   The game list is empty.\n"},
      {"  e2e4  \ngame", "\n 1 e2-e4 \n"},
      {"Nf3 \ngame", "\n 1 g1-f3 \n"},
      {" setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1 \ngame", "\n   The game list is empty.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string answer = answer_of(std::string("force\n") + c.line + "\n");
    EXPECT_EQ(answer.substr(answer.rfind(kPrompt) + kPrompt.size()), c.answer) << answer;
  }
  // A quit with blanks around it ends the run.
  const ProgramRun run = run_with_config(kQuietConfig, "  quit \ngame\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n");
}

TEST(TypedMoveTest, EngineAnswersAMoveOutsideForcedMode) {
  const ProgramRun run = run_with_config(kQuickEngineConfig, "e2e4\ngame\nquit\n");
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u);
  EXPECT_NE(run.output.find("\n 1 e2-e4 \n 2 "), std::string::npos) << run.output;
}

// A knight's round trip for both sides that leaves the position as it was: four half-moves.
constexpr const char* kShuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};

TEST(TypedMoveTest, GameStopsBeforeItsLongestLength) {
  std::string input = "force\n";
  for (int ply = 0; ply < kMaxGamePly; ++ply) input += std::string(kShuffle[ply % 4]) + "\n";
  input += "game\n";
  const ProgramRun run = run_with_config(kQuietConfig, input + "quit\n");
  EXPECT_EQ(count_occurrences(run.output, kTooLong), 1u);
  // The list shows the last move played and nothing after it.
  const std::string last = format("\n%2d %s \n", kMaxGamePly - 1, "f3-g1");
  const std::string::size_type at = run.output.find(last);
  ASSERT_NE(at, std::string::npos);
  EXPECT_EQ(run.output.substr(at + last.size()), kPrompt + "\n");
}

class TypedMoveInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_engine();
    show_board = false;
  }
  void TearDown() override { reset_engine(); }
};

TEST_F(TypedMoveInProcessTest, RefusedMoveAtTheLongestGameLeavesThePositionAlone) {
  int ply = 0;
  for (; game.game_ply + 1 < kMaxGamePly; ++ply) play_typed_move(kShuffle[ply % 4]);
  ASSERT_EQ(game.game_ply, kMaxGamePly - 1);
  const HashKey key = game.h_position;
  const int side = game.active_color;
  EXPECT_EQ(captured_output([&] { play_typed_move(kShuffle[ply % 4]); }), kTooLong);
  EXPECT_EQ(game.game_ply, kMaxGamePly - 1);
  EXPECT_EQ(game.h_position, key);
  EXPECT_EQ(game.active_color, side);
  EXPECT_EQ(check_board_invariants(), nullptr);
}

// The engine's turn stops at the same length: it refuses its move before it searches.
TEST_F(TypedMoveInProcessTest, EngineTurnAtTheLongestGameIsRefusedToo) {
  for (int ply = 0; game.game_ply < kLongestGame; ++ply) play_typed_move(kShuffle[ply % 4]);
  ASSERT_EQ(game.game_ply, kMaxGamePly - 1);
  game.computer_color = game.active_color;
  EXPECT_EQ(captured_output([] { routines.computer_move(); }),
            "\n   ERROR : Tavik can't play on: the game record is full\n");
  EXPECT_EQ(game.game_ply, kMaxGamePly - 1);
  EXPECT_EQ(check_board_invariants(), nullptr);
}

TEST(MoveShapeTest, OnlyTheFirstFourCharactersCount) {
  EXPECT_TRUE(is_move_shaped("e2e4"));
  EXPECT_TRUE(is_move_shaped("E2E4"));
  EXPECT_TRUE(is_move_shaped("e7e8q"));
  EXPECT_TRUE(is_move_shaped("z9z9 anything"));
  EXPECT_FALSE(is_move_shaped("2e4e"));
  EXPECT_FALSE(is_move_shaped("ee24"));
  EXPECT_FALSE(is_move_shaped("e2e"));
  EXPECT_FALSE(is_move_shaped(""));
  EXPECT_FALSE(
      is_move_shaped("\xe9"
                     "2e4"));  // bytes above 127 are no letters
}

}  // namespace
}  // namespace tavik::testing
