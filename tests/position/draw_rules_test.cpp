// Threefold repetition, dead positions and the game phase.

#include "position/draw_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class DrawRulesTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

const std::vector<std::string> kKnightDance = {"g1f3", "g8f6", "f3g1", "f6g8"};

TEST_F(DrawRulesTest, ThirdOccurrenceIsARepetition) {
  play_all(kKnightDance);
  EXPECT_EQ(game.halfmove, 4);
  game.repetition_count = 0;
  EXPECT_FALSE(is_repetition());  // the clock is below 6
  EXPECT_EQ(game.repetition_count, 1);

  play_all({"g1f3", "g8f6"});
  EXPECT_FALSE(is_repetition());
  EXPECT_EQ(game.repetition_count, 2);  // the position after g8f6 stood at ply 2 as well
  play_all({"f3g1", "f6g8"});
  game.repetition_count = 0;
  EXPECT_TRUE(is_repetition());
  EXPECT_EQ(game.repetition_count, 0);  // not stored when the answer is true
}

TEST_F(DrawRulesTest, ShortClockNeverRepeats) {
  set_up(std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 1 1"));
  play_all(kKnightDance);
  EXPECT_EQ(game.halfmove, 5);
  EXPECT_FALSE(is_repetition());
  EXPECT_EQ(game.repetition_count, 1);

  set_up(std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 2 1"));
  play_all(kKnightDance);
  EXPECT_FALSE(is_repetition());
  EXPECT_EQ(game.repetition_count, 2);
}

TEST_F(DrawRulesTest, ScanStopsAtTheSetUpPosition) {
  // A clock far larger than the game record: only plies 0.. are read.
  set_up("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 90 50");
  play_all(kKnightDance);
  EXPECT_FALSE(is_repetition());
  EXPECT_EQ(game.repetition_count, 2);
  play_all(kKnightDance);
  EXPECT_TRUE(is_repetition());
}

TEST_F(DrawRulesTest, PawnMoveOrCaptureResetsTheWindow) {
  play_all(kKnightDance);
  play_all({"e2e3", "e7e6"});  // single steps: no en-passant square in the keys
  play_all(kKnightDance);
  play_all(kKnightDance);
  EXPECT_EQ(game.halfmove, 8);
  EXPECT_TRUE(is_repetition());

  // The clock bounds the scan: with 6 the start position at ply 0 is out of reach.
  set_up(kStartFen);
  play_all(kKnightDance);
  play_all(kKnightDance);
  EXPECT_TRUE(is_repetition());
  game.halfmove = 6;
  EXPECT_FALSE(is_repetition());
  EXPECT_EQ(game.repetition_count, 2);
}

TEST_F(DrawRulesTest, DeadPositionsHaveInsufficientMaterial) {
  struct Case {
    const char* fen;
    bool dead;
  };
  const Case cases[] = {
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", true},         // king against king
      {"4k3/8/8/8/8/8/8/2B1K3 w - - 0 1", true},       // and a bishop
      {"4k3/8/8/8/8/8/8/1N2K3 b - - 0 1", true},       // and a knight
      {"4k3/8/8/8/3n4/8/8/4K3 w - - 0 1", true},       // the knight black's
      {"4kb2/8/8/8/8/8/8/2B1K3 w - - 0 1", true},      // bishops on dark squares, one each
      {"4k3/8/8/8/8/2B5/1B6/B3K1B1 w - - 0 1", true},  // four, all on dark squares
      {"b3k3/8/8/8/8/8/8/4KB2 w - - 0 1", true},       // a8 and f1, both light
      {"2b1k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},    // c8 light, c1 dark
      {"4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1", false},     // one side's bishops on both colours
      {"4k3/8/8/8/8/8/8/1NN1K3 w - - 0 1", false},     // two knights can still mate
      {"4k3/8/8/8/8/8/8/1N2KB2 w - - 0 1", false},     // bishop and knight
      {"1n2k3/8/8/8/8/8/8/2B1K3 w - - 0 1", false},    // a minor piece each
      {"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1", false},      // a pawn
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", false},       // a rook
      {"4k3/8/8/8/8/8/8/3QK3 w - - 0 1", false},       // a queen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_position(c.fen);
    EXPECT_EQ(insufficient_material(), c.dead);
  }
  // Capturing the last pawn makes the position dead.
  set_position("4k3/8/8/8/8/8/3p4/4K3 w - - 0 1");
  EXPECT_FALSE(insufficient_material());
  play("e1d2");
  EXPECT_TRUE(insufficient_material());
}

TEST_F(DrawRulesTest, StartPositionIsOpeningUntilCastlingOrTheTwentyFirstPly) {
  EXPECT_EQ(game_phase(), kOpening);
  // Twenty plies of knight moves keep the opening; the twenty-first ends it.
  for (int i = 0; i < 5; ++i) play_all(kKnightDance);
  EXPECT_EQ(game.game_ply, 20);
  EXPECT_EQ(game_phase(), kOpening);
  play("g1f3");
  EXPECT_EQ(game_phase(), kMiddleGame);

  set_up("r3kn1r/pppppppp/8/8/8/8/PPPPPPPP/R2NK2R w KQkq - 0 1");
  EXPECT_EQ(game_phase(), kOpening);
  play("e1g1");
  EXPECT_EQ(game_phase(), kMiddleGame);
  set_up("r3kn1r/pppppppp/8/8/8/8/PPPPPPPP/R2NK2R b KQkq - 0 1");
  EXPECT_EQ(game_phase(), kOpening);
  play("e8c8");
  EXPECT_EQ(game_phase(), kMiddleGame);
}

TEST_F(DrawRulesTest, ASideWithoutRightsThatDisturbedItsBackRankLeavesTheOpening) {
  play_all({"b1c3", "a7a6", "g1f3", "h7h6", "e2e4", "a6a5"});
  EXPECT_EQ(game_phase(), kOpening);  // b1 and g1 disturbed, but the rights are still there
  play("e1e2");                       // e1 is the third square, and no rights are left
  EXPECT_EQ(game_phase(), kMiddleGame);

  // Without rights but with only two disturbed squares it stays the opening.
  set_up("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w kq - 0 1");
  play_all({"b1c3", "a7a6", "g1f3"});
  EXPECT_EQ(game_phase(), kOpening);
  play_all({"a6a5", "e2e3", "a5a4", "f1e2"});
  EXPECT_EQ(game_phase(), kMiddleGame);
}

TEST_F(DrawRulesTest, FewPiecesMakeTheEndGame) {
  const struct {
    const char* fen;
    int phase;
  } cases[] = {
      {"4k3/4p3/8/8/8/8/4P3/4K3 w - - 0 1", kEndGame},       // kings and a pawn each
      {"rn2k3/8/8/8/8/8/8/RN2K3 w - - 0 1", kEndGame},       // four pieces
      {"rnb1k3/8/8/8/8/8/8/RN2K3 w - - 0 1", kMiddleGame},   // five, no rights, 3 squares
      {"r3k3/8/8/8/8/8/8/RNBQK3 w Qq - 0 1", kOpening},      // five with rights
      {"rnbqkbnr/8/8/8/8/8/8/4K3 w kq - 0 1", kMiddleGame},  // white: no rights, 5 empty
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", kEndGame},
  };
  for (const auto& c : cases) {
    set_up(c.fen);
    EXPECT_EQ(game_phase(), c.phase) << c.fen;
  }
}

}  // namespace
}  // namespace tavik
