// Attack detection and the legality test of a move just made.

#include "position/attack.h"

#include <gtest/gtest.h>

#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class AttackTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

Square at(const char* name) { return square_of(name[0] - 'a' + 1, name[1] - '0'); }

TEST_F(AttackTest, AttacksFollowEachPiecesMoves) {
  const struct {
    const char* fen;
    const char* square;
    int colour;
    bool attacked;
  } cases[] = {
      // A rook's file, open and blocked by either colour.
      {"4r2k/8/8/8/8/8/8/4K3 w - - 0 1", "e1", kBlack, true},
      {"4r2k/8/8/4P3/8/8/8/4K3 w - - 0 1", "e1", kBlack, false},
      {"4r2k/8/8/4p3/8/8/8/4K3 w - - 0 1", "e1", kBlack, false},
      // Pawns attack diagonally forward only.
      {"7k/8/8/8/3P4/8/8/K7 w - - 0 1", "c5", kWhite, true},
      {"7k/8/8/8/3P4/8/8/K7 w - - 0 1", "e5", kWhite, true},
      {"7k/8/8/8/3P4/8/8/K7 w - - 0 1", "d5", kWhite, false},
      {"7k/8/8/8/3P4/8/8/K7 w - - 0 1", "c3", kWhite, false},
      {"7k/8/8/3p4/8/8/8/K7 w - - 0 1", "c4", kBlack, true},
      {"7k/8/8/3p4/8/8/8/K7 w - - 0 1", "e4", kBlack, true},
      {"7k/8/8/3p4/8/8/8/K7 w - - 0 1", "e6", kBlack, false},
      // The king: next squares only.
      {"7k/8/8/8/3K4/8/8/8 w - - 0 1", "e5", kWhite, true},
      {"7k/8/8/8/3K4/8/8/8 w - - 0 1", "c3", kWhite, true},
      {"7k/8/8/8/3K4/8/8/8 w - - 0 1", "d6", kWhite, false},
      {"7k/8/8/8/3K4/8/8/8 w - - 0 1", "f4", kWhite, false},
      // Sliders up to and including the first occupied square, along their own lines.
      {"7k/8/1p6/8/3B4/8/8/K7 w - - 0 1", "b6", kWhite, true},
      {"7k/p7/1p6/8/3B4/8/8/K7 w - - 0 1", "a7", kWhite, false},
      {"7k/8/8/8/3B4/8/8/K7 w - - 0 1", "d5", kWhite, false},
      {"7k/8/8/8/3R4/8/8/K7 w - - 0 1", "d8", kWhite, true},
      {"7k/8/8/8/3R4/8/8/K7 w - - 0 1", "e5", kWhite, false},
      {"7k/8/8/8/3Q4/8/8/K7 w - - 0 1", "h8", kWhite, true},
      {"7k/8/8/8/3Q4/8/8/K7 w - - 0 1", "h4", kWhite, true},
      {"7k/8/8/8/3Q4/8/8/K7 w - - 0 1", "e6", kWhite, false},
      // Knights jump over everything.
      {"7k/8/8/8/2PPP3/2PNP3/2PPP3/K7 w - - 0 1", "e5", kWhite, true},
      {"7k/8/8/8/2PPP3/2PNP3/2PPP3/K7 w - - 0 1", "b2", kWhite, true},
      {"7k/8/8/8/2PPP3/2PNP3/2PPP3/K7 w - - 0 1", "d1", kWhite, false},
      // The piece on the square itself does not matter; the asked colour does.
      {"7k/8/8/8/3R4/8/8/K2n4 w - - 0 1", "d1", kWhite, true},
      {"7k/8/8/8/3R4/8/8/K2n4 w - - 0 1", "d1", kBlack, false},
      // A piece at the edge of the board never wraps around.
      {"7k/8/8/8/7R/8/8/K7 w - - 0 1", "a3", kWhite, false},
      {"K6k/8/8/8/8/8/8/7N w - - 0 1", "a2", kWhite, false},
      {"7k/8/8/8/P7/8/8/K7 w - - 0 1", "h4", kWhite, false},
  };
  for (const auto& c : cases) {
    set_up(c.fen);
    EXPECT_EQ(is_attacked(at(c.square), c.colour), c.attacked)
        << c.fen << " " << c.square << " by " << c.colour;
  }
}

TEST_F(AttackTest, CellsOffTheBoardAreNeverAttacked) {
  set_up("8/8/8/8/8/8/8/QQQQQQQQ w - - 0 1");  // no kings: king_position holds 0
  for (int cell : {0, 1, 10, 19, 20, 29, 100, 119}) EXPECT_FALSE(is_attacked(cell, kWhite)) << cell;
  EXPECT_FALSE(is_attacked(game.king_position[kBlack], kWhite));
}

TEST_F(AttackTest, CastlingIsTestedOnTheKingsSquares) {
  const struct {
    const char* fen;
    const char* move;
    bool legal;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true},
      {"4r2k/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false},  // e1 attacked: out of check
      {"5r1k/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false},  // f1 attacked
      {"6rk/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false},   // g1 attacked
      {"k6r/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true},    // only h1 attacked
      {"kr6/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", true},    // only b1 attacked
      {"k2r4/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", false},  // d1 attacked
      {"k1r5/8/8/8/8/8/8/R3K3 w Q - 0 1", "e1c1", false},  // c1 attacked
      {"r3k3/8/8/8/8/8/6B1/4K3 b q - 0 1", "e8c8", true},
      {"r3k3/8/8/8/8/8/8/3RK3 b q - 0 1", "e8c8", false},  // d8 attacked
      {"r3k3/8/8/8/8/8/8/1R2K3 b q - 0 1", "e8c8", true},  // only b8 attacked
  };
  for (const auto& c : cases) {
    set_up(c.fen);
    const Move move = generated_move(c.move);
    make_move(move);
    EXPECT_EQ(king_safe_after(move), c.legal) << c.fen << " " << c.move;
    unmake_move(move);
  }
}

TEST_F(AttackTest, PinnedPiecesMayNotMoveButChecksAreAllowed) {
  set_up("4r2k/8/8/8/8/8/4N3/4K3 w - - 0 1");
  for (const Move& move : generated_moves()) {
    make_move(move);
    const bool legal = king_safe_after(move);
    unmake_move(move);
    if (text_of(move).substr(0, 2) == "e2") {
      EXPECT_FALSE(legal) << text_of(move);
    }
  }
  set_up("7k/8/8/8/8/8/8/R3K3 w - - 0 1");
  const Move check = generated_move("a1a8");
  make_move(check);
  EXPECT_TRUE(king_safe_after(check));
  EXPECT_TRUE(is_attacked(game.king_position[kBlack], kWhite));
  unmake_move(check);
}

}  // namespace
}  // namespace tavik
