// The FEN of the current position, and the record of the position a game started from.

#include <gtest/gtest.h>

#include <string>

#include "position/fen.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class FenWriterTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override { reset_engine(); }
};

std::string current_fen() {
  char text[kFenBufferSize];
  write_fen(text);
  return text;
}

TEST_F(FenWriterTest, WritesThePositionAsItWasSetUp) {
  struct Case {
    const char* given;
    const char* written;
  };
  const Case cases[] = {
      {kStartFen, kStartFen},
      {kKiwipeteFen, kKiwipeteFen},
      {kCheckFen, kCheckFen},
      {"8/8/8/8/8/8/8/K6k b - - 99 1234", "8/8/8/8/8/8/8/K6k b - - 99 1234"},
      // What set-up keeps: rights only with king and rook at home, an en-passant square only
      // behind a pawn that can just have stepped twice, missing fields as their defaults.
      {"4k3/8/8/8/8/8/8/4K3 w KQkq e6 0 1", "4k3/8/8/8/8/8/8/4K3 w - - 0 1"},
      {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3",
       "rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3"},
      {"  4k3/8/8/8/8/8/8/4K2R   w   K", "4k3/8/8/8/8/8/8/4K2R w K - 0 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    set_up(c.given);
    EXPECT_EQ(current_fen(), c.written);
    EXPECT_EQ(std::string(game.setup_fen), c.written);
  }
}

TEST_F(FenWriterTest, FollowsTheMovesWhileTheSetUpRecordStays) {
  play_all({"e2e4", "c7c5", "g1f3"});
  EXPECT_EQ(current_fen(), "rnbqkbnr/pp1ppppp/8/2p5/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2");
  EXPECT_EQ(std::string(game.setup_fen), kStartFen);
  play_all({"d7d5", "e4d5", "e8d7"});
  EXPECT_EQ(current_fen(), "rnbq1bnr/pp1kpppp/8/2pP4/8/5N2/PPPP1PPP/RNBQKB1R w KQ - 1 4");
}

}  // namespace
}  // namespace tavik
