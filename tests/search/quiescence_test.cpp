// The quiescence search: standing pat, captures and promotions only, and what it leaves behind.

#include "search/quiescence.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "evaluation/evaluate.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/node_kind.h"
#include "search/search_state.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

class QuiescenceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    for (KillerRecord& record : tavik::search.killer_table) record = {-1000000, -1000000, 0, 0, 0};
    tavik::search.depth = 1;
    game.search_ply = 2;
  }

  // Searches the position set up from fen as a horizon node at ply 2 and checks that the
  // position and search_ply come back unchanged.
  int search(const char* fen, int qdepth, int alpha, int beta) {
    set_position(fen);
    game.start_piece_count = game.piece_count;
    const HashKey key = game.h_position;
    const int value = quiescence(qdepth, alpha, beta);
    EXPECT_EQ(game.search_ply, 2);
    EXPECT_EQ(game.game_ply, 0);
    EXPECT_TRUE(game.h_position == key);
    EXPECT_EQ(check_board_invariants(), nullptr);
    return value;
  }

  // The static value of the position set up from fen.
  static int static_value(const char* fen) {
    set_position(fen);
    game.start_piece_count = game.piece_count;
    return evaluate();
  }

  // The number of legal captures and promotions of the position set up from fen.
  static int legal_captures(const char* fen) {
    set_position(fen);
    MoveList list;
    const int n = generate_moves(list, true);
    int legal = 0;
    for (int i = 1; i <= n; ++i) {
      make_move(list[i]);
      legal += king_safe_after(list[i]) ? 1 : 0;
      unmake_move(list[i]);
    }
    return legal;
  }
};

// White to move can take an undefended black queen with its rook.
constexpr const char* kFreeQueen = "3q3k/8/8/8/8/8/8/3RK3 w - - 0 1";
// Black to move is mated; its only capture (the king taking the queen) is illegal.
constexpr const char* kMatedBlack = "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1";
// Quiet position: no capture, no promotion.
constexpr const char* kQuiet = "4k3/8/8/8/8/8/8/R3K3 w - - 0 1";
// White can promote on a8 without capturing.
constexpr const char* kPromotion = "8/P6k/8/8/8/8/8/K7 w - - 0 1";

TEST_F(QuiescenceTest, NoDepthLeftReturnsTheStaticValueAndTouchesNothing) {
  const int v = static_value(kFreeQueen);
  tavik::search.follow_pv = true;
  tavik::search.pv_length[2] = 17;
  EXPECT_EQ(search(kFreeQueen, 0, -1000000, 1000000), v);
  EXPECT_EQ(tavik::search.nodes, 0);
  EXPECT_EQ(tavik::search.qnodes, 0);
  EXPECT_TRUE(tavik::search.follow_pv);
  EXPECT_EQ(tavik::search.pv_length[2], 17);
}

TEST_F(QuiescenceTest, StandPatAtOrAboveBetaIsTheValueItself) {
  const int v = static_value(kFreeQueen);
  tavik::search.pv_length[2] = 17;
  EXPECT_EQ(search(kFreeQueen, 30, v - 300, v - 250), v);
  EXPECT_EQ(search(kFreeQueen, 30, v - 300, v), v);
  EXPECT_EQ(tavik::search.nodes, 0);
  EXPECT_EQ(tavik::search.pv_length[2], 17);
}

TEST_F(QuiescenceTest, CaptureThatReachesBetaReturnsBeta) {
  const int v = static_value(kFreeQueen);
  EXPECT_EQ(search(kFreeQueen, 30, v, v + 100), v + 100);
  EXPECT_GE(tavik::search.nodes, 1);
}

TEST_F(QuiescenceTest, WinningCaptureRaisesAlphaAndBecomesTheLine) {
  const int v = static_value(kFreeQueen);
  const int value = search(kFreeQueen, 30, -1000000, 1000000);
  EXPECT_GT(value, v + 500);
  EXPECT_EQ(tavik::search.pv_length[2], 3);
  EXPECT_EQ(tavik::search.principal_variations.rows[2][2].from, 24);  // d1
  EXPECT_EQ(tavik::search.principal_variations.rows[2][2].to, 94);    // d8
  EXPECT_EQ(tavik::search.killer_table[2].killer1,
            tavik::search.principal_variations.rows[2][2].code);
  EXPECT_EQ(tavik::search.history_table[24][94], 0);  // quiescence never raises the history
  EXPECT_EQ(tavik::search.nodes, tavik::search.qnodes);
}

TEST_F(QuiescenceTest, WithoutLegalCapturesTheStaticValueStandsEvenBelowAlpha) {
  for (const char* fen : {kQuiet, kMatedBlack}) {
    SCOPED_TRACE(fen);
    const int v = static_value(fen);
    EXPECT_EQ(search(fen, 30, v + 100, v + 200), v);
    EXPECT_EQ(search(fen, 30, -1000000, 1000000), v);  // a mated side is not scored as mated
  }
  EXPECT_EQ(tavik::search.nodes, 0);
}

TEST_F(QuiescenceTest, OnlyCapturesAndPromotionsAreSearched) {
  struct Case {
    const char* fen;
    int searched;
  };
  const Case cases[] = {
      {kPromotion, 4},
      {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 0},
      {kQuiet, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    const int expected = c.searched > 0 ? c.searched : legal_captures(c.fen);
    EXPECT_EQ(legal_captures(c.fen), expected);
    tavik::search.nodes = tavik::search.qnodes = 0;
    // With one capture ply left every legal capture or promotion is one child, none deeper.
    search(c.fen, 1, -1000000, 1000000);
    EXPECT_EQ(tavik::search.qnodes, expected);
    EXPECT_EQ(tavik::search.nodes, expected);
  }
}

// The strong search's instance, from the same horizon node at ply 2.
int strong_quiescence(const char* fen, int alpha, int beta) {
  set_position(fen);
  game.start_piece_count = game.piece_count;
  return quiescence_node<StrongNode>(30, alpha, beta, NodeCheck::unknown());
}

TEST_F(QuiescenceTest, StrongInstanceDoesNotStandPatInCheck) {
  // Mated: the exact instance stands pat, the strong one sees the mate at its ply.
  EXPECT_EQ(search(kMatedBlack, 30, -1000000, 1000000), static_value(kMatedBlack));
  EXPECT_EQ(strong_quiescence(kMatedBlack, -1000000, 1000000), 2 - kMateScore);
  EXPECT_EQ(game.search_ply, 2);
  EXPECT_EQ(check_board_invariants(), nullptr);
}

TEST_F(QuiescenceTest, StrongInstanceLeavesHopelessCapturesOut) {
  struct Case {
    const char* fen;
    int alpha;
    const char* what;
  };
  const Case cases[] = {
      // The queen would take a pawn that a pawn guards.
      {"4k3/8/2p5/3p4/8/8/8/3QK3 w - - 0 1", -1000000, "guarded pawn"},
      // Even a free pawn cannot bring the score up to an alpha a rook above.
      {"4k3/8/8/3p4/8/8/8/3RK3 w - - 0 1", 700, "far below alpha"},
  };
  for (const Case& c : cases) {
    tavik::search.qnodes = 0;
    search(c.fen, 30, c.alpha, 1000000);
    EXPECT_GT(tavik::search.qnodes, 0) << c.what;
    tavik::search.qnodes = 0;
    strong_quiescence(c.fen, c.alpha, 1000000);
    EXPECT_EQ(tavik::search.qnodes, 0) << c.what;
  }
}

}  // namespace
}  // namespace tavik
