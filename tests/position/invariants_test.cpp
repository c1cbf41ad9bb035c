// The engine's own check of the board invariants: Debug builds stop at the first routine that
// leaves a broken position behind and name it; Release builds check nothing and go on.

#include "position/invariants.h"

#include <gtest/gtest.h>

#include <functional>

#include "position/make_move.h"
#include "position/position.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class EngineInvariantCheckTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override { reset_engine(); }
};

// A key (and its entry in the game record) that no longer matches the board: the fault each
// routine below runs into.
void spoil_key() {
  game.h_position.low ^= 1;
  game.h_position_history[game.game_ply] = game.h_position;
}

TEST_F(EngineInvariantCheckTest, EachRoutineThatChangesThePositionIsChecked) {
  const struct {
    const char* routine;
    std::function<void()> run;  // spoils the position, then calls the routine
  } cases[] = {
      {"make_move",
       [] {
         const Move move = generated_move("e2e4");
         spoil_key();
         make_move(move);
       }},
      {"unmake_move",
       [] {
         const Move move = generated_move("e2e4");
         make_move(move);
         game.h_position_history[0].high ^= 1;  // the key that unmaking restores
         unmake_move(move);
       }},
      {"build_piece_lists",
       [] {
         spoil_key();
         build_piece_lists();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    reset_engine();
    if (kEngineChecksInvariants) {
      EXPECT_DEATH(c.run(), std::string("board invariant broken after ") + c.routine +
                                ": h_position differs from compute_hash");
    } else {
      c.run();  // the engine goes on with the broken position
      EXPECT_NE(check_board_invariants(), nullptr);
    }
  }
}

}  // namespace
}  // namespace tavik
