// The pawn-structure cache: a score whose pawn terms come from entries left by other positions
// equals the score worked out with an empty cache, across phases, structures and slot orders.

#include "evaluation/pawn_cache.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "evaluation/evaluate.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/search_state.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

class PawnCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    clear_pawn_cache();
  }
  void TearDown() override {
    clear_pawn_cache();
    testing::reset_engine();
  }
};

int evaluate_with_empty_cache() {
  clear_pawn_cache();
  return evaluate();
}

// Positions that share pawn structures in different phases (opening, middle game, end game)
// and with knights on the squares in front of backward pawns in either slot order.
const std::vector<std::string> kPositions = {
    "rnbqkbnr/pp1p1ppp/8/2p1p3/4P3/3P4/PPP2PPP/RNBQKBNR w KQkq - 0 3",
    "r1bqk2r/pp1p1ppp/8/2p1p3/4P3/3P4/PPP2PPP/R1BQK2R w - - 0 12",
    "4k3/pp1p1ppp/8/2p1p3/4P3/3P4/PPP2PPP/4K3 w - - 0 40",
    "4k3/pp1p1ppp/3N4/2p1p3/4P3/3P4/PPP2PPP/4K3 w - - 0 40",
    "4k3/pp1p1ppp/8/2p1p3/4P3/2nPn3/PPP2PPP/4K3 b - - 0 40",
    "4k3/p2n2p1/1p1p3p/1P1P1p2/5P2/2N3P1/P5KP/8 w - - 0 30",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "4k3/P6P/8/8/8/8/p6p/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/8/4K3 w - - 0 1",
};

TEST_F(PawnCacheTest, CachedPawnTermsGiveTheFreshScore) {
  std::vector<int> fresh;
  for (const std::string& fen : kPositions) {
    set_position(fen.c_str());
    fresh.push_back(evaluate_with_empty_cache());
  }
  clear_pawn_cache();
  for (int pass = 0; pass < 2; ++pass) {
    for (std::size_t i = 0; i < kPositions.size(); ++i) {
      const std::size_t index = pass == 0 ? i : kPositions.size() - 1 - i;
      set_position(kPositions[index].c_str());
      EXPECT_EQ(evaluate(), fresh[index]) << kPositions[index];
    }
  }
}

// Every position of a two-ply tree, evaluated in visiting order.
void walk_scores(int depth, bool empty_cache, std::vector<int>& scores) {
  MoveList list;
  const int n = generate_moves(list, false);
  for (int i = 1; i <= n; ++i) {
    make_move(list[i]);
    if (!is_attacked(game.king_position[game.active_color ^ 1], game.active_color)) {
      scores.push_back(empty_cache ? evaluate_with_empty_cache() : evaluate());
      if (depth > 1) {
        ++game.search_ply;
        walk_scores(depth - 1, empty_cache, scores);
        --game.search_ply;
      }
    }
    unmake_move(list[i]);
  }
}

// Looking a structure up: the entry of the last structure serves again only while it still
// holds it; a bucket keeps the last two structures scored in it, and a third pushes the older
// one out.
TEST_F(PawnCacheTest, LookupsScoreEachStructureOnceWhileItStaysInItsBucket) {
  const SquareSet white = 0x000000001000ef00;  // a structure of the opening
  const SquareSet black = 0x00ef100000000000;
  // Two other structures in the same bucket, and one in a different bucket.
  SquareSet rivals[2] = {0, 0};
  SquareSet other = 0;
  for (SquareSet seed = 1; rivals[1] == 0 || other == 0; ++seed) {
    const SquareSet candidate = (seed * 0x9E3779B97F4A7C15ULL) & 0x00ffffffffffff00;
    if (pawn_cache_bucket(candidate, black) == pawn_cache_bucket(white, black)) {
      if (candidate != white && candidate != rivals[0]) rivals[rivals[0] == 0 ? 0 : 1] = candidate;
    } else if (other == 0) {
      other = candidate;
    }
  }
  int fills = 0;
  const auto look_up = [&](SquareSet w, SquareSet b) -> const PawnEntry& {
    return find_pawn_entry(w, b, [&](PawnEntry& entry) {
      ++fills;
      entry.pawns[kWhite] = w;
      entry.pawns[kBlack] = b;
    });
  };
  const SquareSet black_moved = black ^ 0x0000100000100000;  // e6-e5 instead
  const struct {
    SquareSet white, black;
    int fills_after;
  } kLookups[] = {{white, black, 1},       {white, black, 1},     {other, black, 2},
                  {white, black, 2},       {rivals[0], black, 3}, {rivals[0], black, 3},
                  {white, black, 3},       {rivals[1], black, 4}, {rivals[0], black, 4},
                  {white, black, 5},       {other, black, 5},     {rivals[1], black, 5},
                  {white, black_moved, 6}, {white, black, 6},     {white, black_moved, 6}};
  for (const auto& lookup : kLookups) {
    const PawnEntry& entry = look_up(lookup.white, lookup.black);
    EXPECT_TRUE(pawn_entry_holds(entry, lookup.white, lookup.black));
    EXPECT_EQ(fills, lookup.fills_after) << std::hex << lookup.white << " " << lookup.black;
  }
  // An emptied cache holds the structure without pawns everywhere and forgets the others.
  clear_pawn_cache();
  EXPECT_TRUE(pawn_entry_holds(look_up(0, 0), 0, 0));
  EXPECT_EQ(fills, 6);
  look_up(white, black);
  EXPECT_EQ(fills, 7);
}

TEST_F(PawnCacheTest, ScoresThroughASearchTreeMatchFreshOnes) {
  for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "4k3/p2n2p1/1p1p3p/1P1P1p2/5P2/2N3P1/P5KP/8 w - - 0 30"}) {
    set_position(fen);
    game.search_ply = 1;
    std::vector<int> fresh;
    walk_scores(2, true, fresh);
    clear_pawn_cache();
    std::vector<int> cached;
    walk_scores(2, false, cached);
    EXPECT_EQ(cached, fresh) << fen;
    EXPECT_GT(fresh.size(), 100u) << fen;
  }
}

}  // namespace
}  // namespace tavik
