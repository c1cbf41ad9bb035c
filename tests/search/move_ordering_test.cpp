// Move ordering: ordering scores, selection order and the killer records.

#include "search/move_ordering.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "base/config.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/search_state.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

class MoveOrderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    game.search_ply = 1;
    search.depth = 1;
    for (KillerRecord& record : search.killer_table) record = {-1000000, -1000000, 0, 0, 0};
  }

  // Generates the moves of the position set up from fen into list_; returns their number.
  int generate(const char* fen, bool captures_only = false) {
    set_position(fen);
    n_ = generate_moves(list_, captures_only);
    return n_;
  }

  // The list entry of the move from -> to (the first one when several promotions match).
  Move& find(Square from, Square to) {
    for (int i = 1; i <= n_; ++i) {
      if (list_[i].from == from && list_[i].to == to) return list_[i];
    }
    ADD_FAILURE() << "no move " << from << "-" << to;
    return list_[0];
  }

  MoveList list_{};
  int n_ = 0;
};

TEST_F(MoveOrderingTest, QuietKillerTwoWithHistoryScoresSixHundredEight) {
  generate(kStandardStartPosition);
  search.depth = 3;
  search.killer_table[1].killer2 = move_code(35, 55, 0);  // e2e4
  search.history_table[35][55] = 64;
  search.follow_pv = false;
  score_moves(list_, n_);
  EXPECT_EQ(find(35, 55).score, 608);
  EXPECT_EQ(find(34, 54).score, 0);  // d2d4: no killer, no history
}

TEST_F(MoveOrderingTest, KillerBonusesTakeTheFirstMatchingSlot) {
  generate(kStandardStartPosition);
  // killer1 e2e4, killer2 c2c4, killer3 e2e4 again.
  search.killer_table[1] = {-1000000, -1000000, move_code(35, 55, 0), move_code(33, 53, 0),
                            move_code(35, 55, 0)};
  score_moves(list_, n_);
  EXPECT_EQ(find(35, 55).score, 900);  // killer1 wins over killer3
  EXPECT_EQ(find(33, 53).score, 600);
  EXPECT_EQ(find(34, 54).score, 0);
}

TEST_F(MoveOrderingTest, CaptureScoresWeighVictimAgainstAttacker) {
  // Pawn e5 takes d6 en passant, pawn b4 takes queen a5, queen h5 takes pawn f7, king takes
  // the knight on e2.
  generate("4k3/5p2/8/q2pP2Q/1P6/8/4n3/4K3 w - d6 0 1");
  score_moves(list_, n_);
  EXPECT_EQ(find(65, 74).score, 1000);  // e5xd6 en passant
  EXPECT_EQ(find(52, 61).score, 1800);  // b4xa5, a queen taken by a pawn
  EXPECT_EQ(find(68, 86).score, 200);   // Qh5xf7, a pawn taken by a queen
  EXPECT_EQ(find(25, 35).score, 1300);  // Ke1xe2, the knight's value + 1000
}

TEST_F(MoveOrderingTest, PrincipalVariationMoveComesFirstWithoutBonuses) {
  generate("4k3/5p2/8/q2pP2Q/1P6/8/4n3/4K3 w - d6 0 1");
  const Move& line_move = find(68, 86);  // Qh5xf7
  search.principal_variations.rows[1][1] = line_move;
  search.killer_table[1].killer1 = line_move.code;
  search.history_table[68][86] = 1 << 20;
  search.follow_pv = true;
  score_moves(list_, n_);
  EXPECT_EQ(find(68, 86).score, 1000000 + 200);
  EXPECT_TRUE(search.follow_pv);
  EXPECT_EQ(select_next_move(list_, n_)->code, line_move.code);
}

TEST_F(MoveOrderingTest, FollowPvIsClearedWhenTheLineMoveIsMissingOrThereAreNoMoves) {
  generate(kStandardStartPosition);
  search.principal_variations.rows[1][1].code = move_code(35, 65, 0);  // e2e5: not a move here
  search.follow_pv = true;
  score_moves(list_, n_);
  EXPECT_FALSE(search.follow_pv);

  search.follow_pv = true;
  score_moves(list_, 0);
  EXPECT_FALSE(search.follow_pv);

  // Once cleared it stays cleared, even when the line move is present.
  search.principal_variations.rows[1][1] = find(35, 55);
  score_moves(list_, n_);
  EXPECT_FALSE(search.follow_pv);
  EXPECT_LT(find(35, 55).score, 1000000);
}

TEST_F(MoveOrderingTest, LineMoveIsLookedUpAtTheNodesPly) {
  generate(kStandardStartPosition);
  game.search_ply = 3;
  search.principal_variations.rows[1][1] = find(34, 54);
  search.principal_variations.rows[1][3] = find(35, 55);
  search.follow_pv = true;
  score_moves(list_, n_);
  EXPECT_TRUE(search.follow_pv);
  EXPECT_EQ(find(35, 55).score, 1000000);
  EXPECT_EQ(find(34, 54).score, 0);
}

TEST_F(MoveOrderingTest, HistoryIsShiftedByTheIterationDepth) {
  generate(kStandardStartPosition);
  search.history_table[35][55] = 1000;
  search.depth = 4;
  score_moves(list_, n_);
  EXPECT_EQ(find(35, 55).score, 1000 >> 4);
}

TEST_F(MoveOrderingTest, SelectionTakesEveryMoveOnceBestFirstListOrderAmongEquals) {
  Move list[6]{};
  const int scores[] = {0, 5, 9, 5, 0, 9};
  for (int i = 1; i <= 5; ++i) {
    list[i].code = 100 + i;
    list[i].score = scores[i];
  }
  const int expected[] = {102, 105, 101, 103, 104};
  for (int code : expected) {
    Move* move = select_next_move(list, 5);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->code, code);
    EXPECT_EQ(move->score, -1);
  }
  EXPECT_EQ(select_next_move(list, 5), nullptr);
  EXPECT_EQ(select_next_move(list, 0), nullptr);
}

TEST_F(MoveOrderingTest, KillerUpdates) {
  struct Case {
    KillerRecord before;
    int score;
    int code;
    KillerRecord after;
  };
  const Case cases[] = {
      // A second best score: the new code goes to killer2, the old killer2 to killer3.
      {{80, -1000000, 11, 12, 13}, 50, 99, {80, 50, 11, 99, 12}},
      // A new best score: every code moves down one slot.
      {{80, 50, 11, 12, 13}, 90, 99, {90, 80, 99, 11, 12}},
      // Neither: nothing changes (equal scores do not count).
      {{80, 50, 11, 12, 13}, 50, 99, {80, 50, 11, 12, 13}},
      // Re-recording killer1 with a higher score leaves it in killer1 and killer2.
      {{80, 50, 11, 12, 13}, 100, 11, {100, 80, 11, 11, 12}},
  };
  for (const Case& c : cases) {
    search.killer_table[7] = c.before;
    update_killers(7, c.score, c.code);
    const KillerRecord& r = search.killer_table[7];
    EXPECT_EQ(r.best_score, c.after.best_score);
    EXPECT_EQ(r.second_score, c.after.second_score);
    EXPECT_EQ(r.killer1, c.after.killer1);
    EXPECT_EQ(r.killer2, c.after.killer2);
    EXPECT_EQ(r.killer3, c.after.killer3);
  }
}

// generate_scored_moves writes the list of generate_moves with the scores, the first entry
// and the follow_pv of score_moves_for_selection, at every node of pseudo-legal trees from
// positions with captures, promotions, en passant and castling, under random killers (often
// moves of the node, promotions and captures among them), history counters (up to the
// largest) and depths, on and off the principal variation.
class ScoredGenerationTest : public MoveOrderingTest {
 protected:
  // Sets killers, history and follow_pv at random for the node of plain's moves.
  void randomise(const Move* plain, int n) {
    const auto pick_code = [&]() {
      if (n > 0 && random_() % 4 != 0) return plain[1 + random_() % n].code;
      return static_cast<int>(random_() % 3 == 0 ? 0 : random_() % 0x100000);
    };
    KillerRecord& record = search.killer_table[game.search_ply];
    record.killer1 = pick_code();
    record.killer2 = random_() % 5 == 0 ? record.killer1 : pick_code();
    record.killer3 = pick_code();
    for (int i = 1; i <= n; ++i) {
      const int kind = static_cast<int>(random_() % 4);
      int& counter = search.history_table[plain[i].from][plain[i].to];
      counter = kind == 0   ? 0
                : kind == 1 ? static_cast<int>(random_() % 5000)
                : kind == 2 ? static_cast<int>(random_() % 2000000000)
                            : 2147483647;
    }
    search.depth = 1 + static_cast<int>(random_() % 12);
    const int line = static_cast<int>(random_() % 3);
    search.follow_pv = line != 0;
    search.principal_variations.rows[1][game.search_ply].code =
        n > 0 && line == 1 ? plain[1 + random_() % n].code : 12345;
  }

  // Compares the two ways at this node, then goes on into the legal children.
  void compare_tree(int plies) {
    for (const bool captures_only : {false, true}) {
      MoveList plain, fused;
      std::memset(plain, 0x5a, sizeof plain);
      std::memset(fused, 0x5a, sizeof fused);
      const int n = generate_moves(plain, captures_only);
      randomise(plain, n);
      const bool line = search.follow_pv;
      const int first = score_moves_for_selection(plain, n);
      const bool plain_follow = search.follow_pv;
      search.follow_pv = line;
      int fused_first = -1;
      ASSERT_EQ(generate_scored_moves(fused, captures_only, fused_first), n);
      ASSERT_EQ(fused_first, first);
      ASSERT_EQ(search.follow_pv, plain_follow);
      ASSERT_EQ(std::memcmp(plain + 1, fused + 1, sizeof(Move) * n), 0)
          << (captures_only ? "captures " : "all moves ") << "at ply " << game.search_ply;
    }
    if (plies == 0) return;
    MoveList list;
    const int n = generate_moves(list, false);
    const int side = game.active_color;
    for (int i = 1; i <= n; ++i) {
      make_move(list[i]);
      if (!is_attacked(game.king_position[side], side ^ 1)) {
        ++game.search_ply;
        compare_tree(plies - 1);
        --game.search_ply;
      }
      unmake_move(list[i]);
      if (::testing::Test::HasFatalFailure()) return;
    }
  }

  std::mt19937 random_{2024};
};

TEST_F(ScoredGenerationTest, ScoresFirstEntryAndFollowPvMatchThePlainPassAtEveryNode) {
  const char* const positions[] = {
      kStandardStartPosition,
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "4k3/5p2/8/q2pP2Q/1P6/8/4n3/4K3 w - d6 0 1",
      "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
      "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
  };
  for (const char* fen : positions) {
    set_position(fen);
    game.search_ply = 1;
    compare_tree(2);
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace tavik
