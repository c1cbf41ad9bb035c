// The quick legality answers against making the move and testing it: over every node of small
// trees (castling, en passant, promotions, pins and checks), a settled answer equals
// king_safe_after's, gives_check equals the attack test on the king to move, and a move
// settled without being made leaves the same stale slot pointer on its target square.

#include "position/legality.h"

#include <gtest/gtest.h>

#include "search/search_state.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

struct Counts {
  long settled = 0;
  long checks = 0;
};

// Walks every legal line of the given depth from the current position.
void walk(int depth, Counts& counts) {
  MoveList list;
  const int n = generate_moves(list, false);
  const int side = game.active_color;
  const bool in_check = is_attacked(game.king_position[side], side ^ 1);
  for (int i = 1; i <= n; ++i) {
    const Move& move = list[i];
    const QuickLegality quick = quick_legality(move, in_check);
    make_move(move);
    const bool legal = king_safe_after(move);
    if (quick != QuickLegality::kUnknown) {
      ++counts.settled;
      ASSERT_EQ(quick == QuickLegality::kLegal, legal) << text_of(move);
    }
    if (legal) {
      const bool checked =
          is_attacked(game.king_position[game.active_color], game.active_color ^ 1);
      counts.checks += checked ? 1 : 0;
      ASSERT_EQ(gives_check(move), checked) << text_of(move);
      if (depth > 1) {
        ++game.search_ply;
        walk(depth - 1, counts);
        --game.search_ply;
      }
    }
    unmake_move(move);
    if (move.type != kKingsideCastling && move.type != kQueensideCastling &&
        move.type != kEnPassant) {
      const PieceSlot left_by_make = game.pieces_ptr[move.to];
      leave_unmade_traces(move);
      ASSERT_EQ(game.pieces_ptr[move.to], left_by_make) << text_of(move);
    }
  }
}

class LegalityTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override { reset_engine(); }
};

TEST_P(LegalityTest, QuickAnswersAgreeWithMakingTheMove) {
  set_up(GetParam());
  game.search_ply = 1;
  Counts counts;
  walk(3, counts);
  EXPECT_GT(counts.settled, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, LegalityTest,
    ::testing::Values(kStartFen, kKiwipeteFen, kRookEndgameFen, kPromotionsFen, kCheckFen,
                      kQuietFen, "4k3/8/8/2KPp2r/8/8/8/8 w - e6 0 1",
                      "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1",
                      // Out of check: a king stepping along the
                      // checking line, a pinned knight that would block.
                      "4k3/4r3/8/8/1b6/8/3N4/4K3 w - - 0 1", "4k3/8/8/8/8/8/6P1/r3K3 w - - 0 1",
                      // Double check; a king taking a guarded queen.
                      "4k3/8/8/8/8/5n2/8/r3K2R w K - 0 1", "4k3/8/8/1b6/8/8/3q4/4K3 w - - 0 1",
                      // A promotion that blocks or takes the checker;
                      // en passant taking the checking pawn.
                      "r6K/1P6/8/8/8/8/8/k7 w - - 0 1", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1"));

}  // namespace
}  // namespace tavik
