// Leaf counts of the legal-move tree from well-known positions, compared with the published
// values: the proof that generation, make, unmake and the legality test agree with the rules.

#include "position/perft.h"

#include <gtest/gtest.h>

#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

// Counts the leaves of the legal-move tree for a table of positions and depths and compares them
// with known totals, which catches rule errors that tests of single moves miss. Each row becomes
// its own test: the fixture resets the engine, the test sets the position, counts, and then checks
// that all moves were taken back. A last test covers depths where no move is made.
struct PerftCase {
  const char* name;
  const char* fen;
  int depth;
  std::uint64_t leaves;
};

class PerftTest : public ::testing::TestWithParam<PerftCase> {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
};

TEST_P(PerftTest, CountsThePublishedLeaves) {
  const PerftCase& c = GetParam();
  set_position(c.fen);
  const Snapshot before = Snapshot::take();
  EXPECT_EQ(perft(c.depth), c.leaves);
  // A right count does not prove a clean undo, so the position and the piece lists are checked
  // separately.
  EXPECT_TRUE(Snapshot::take() == before) << "perft changed the position";
  EXPECT_EQ(check_board_invariants(), nullptr);
}

// Depths rise one by one for each position, so the shallowest failing row shows where to start
// looking. Twenty first moves with twenty replies each give the 400 of start2; captures and checks
// make deeper totals impossible to get by multiplying.
const PerftCase kPerftCases[] = {
    {"start1", kStartFen, 1, 20},
    {"start2", kStartFen, 2, 400},
    {"start3", kStartFen, 3, 8902},
    {"start4", kStartFen, 4, 197281},
    {"start5", kStartFen, 5, 4865609},
    {"kiwipete1", kKiwipeteFen, 1, 48},
    {"kiwipete2", kKiwipeteFen, 2, 2039},
    {"kiwipete3", kKiwipeteFen, 3, 97862},
    {"kiwipete4", kKiwipeteFen, 4, 4085603},
    {"rook_endgame1", kRookEndgameFen, 1, 14},
    {"rook_endgame2", kRookEndgameFen, 2, 191},
    {"rook_endgame3", kRookEndgameFen, 3, 2812},
    {"rook_endgame4", kRookEndgameFen, 4, 43238},
    {"rook_endgame5", kRookEndgameFen, 5, 674624},
    {"promotions1", kPromotionsFen, 1, 6},
    {"promotions2", kPromotionsFen, 2, 264},
    {"promotions3", kPromotionsFen, 3, 9467},
    {"promotions4", kPromotionsFen, 4, 422333},
    {"check1", kCheckFen, 1, 44},
    {"check2", kCheckFen, 2, 1486},
    {"check3", kCheckFen, 3, 62379},
    {"quiet1", kQuietFen, 1, 46},
    {"quiet2", kQuietFen, 2, 2079},
    {"quiet3", kQuietFen, 3, 89890},
};

INSTANTIATE_TEST_SUITE_P(PublishedCounts, PerftTest, ::testing::ValuesIn(kPerftCases),
                         [](const ::testing::TestParamInfo<PerftCase>& info) {
                           // GoogleTest needs these names to be unique and made of letters, digits
                           // and underscores, so a new row must keep to that.
                           return std::string(info.param.name);
                         });

// With no move to make, the position itself is the one leaf. A negative depth must end the same
// way, or counting down from it would never reach zero.
TEST(PerftDepthZero, CountsTheRootOnly) {
  tavik::testing::reset_engine();
  EXPECT_EQ(perft(0), 1u);
  EXPECT_EQ(perft(-3), 1u);
}

}  // namespace
}  // namespace tavik
