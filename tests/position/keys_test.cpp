// Zobrist keys: the draw order and the values of the key tables, and the key of a position.

#include "position/keys.h"

#include <gtest/gtest.h>

#include <set>

#include "base/random.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

// One key half from four draws, each contributing minus its top three bits.
std::uint32_t half_from_draws() {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) {
    const std::uint32_t small = static_cast<std::uint32_t>(-(next_random() >> 28));
    value += small << (8 * i);
  }
  return value;
}

// The key drawn at position index of the drawing order, after seed_random(4).
HashKey nth_drawn_key(int index) {
  seed_random(4);
  for (int i = 0; i < index * 8; ++i) next_random();
  HashKey key;
  key.low = half_from_draws();
  key.high = half_from_draws();
  return key;
}

class KeysTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override {
    // Put the tables back as the program draws them.
    seed_random(4);
    init_keys();
    tavik::testing::reset_engine();
  }
};

TEST_F(KeysTest, TablesAreDrawnInTheirFixedOrder) {
  const struct {
    const HashKey* entry;
    int index;
  } cases[] = {
      {&piece_keys[1][square_of(1, 1)], 0},   // black pawn a1: the first key
      {&piece_keys[1][square_of(1, 8)], 7},   // black pawn a8
      {&piece_keys[2][square_of(1, 1)], 8},   // black knight a1
      {&piece_keys[6][square_of(1, 8)], 47},  // black king a8
      {&ep_keys[square_of(1, 6)], 48},        // black's en-passant square on file a
      {&piece_keys[1][square_of(2, 1)], 49},  // file b follows
      {&ep_keys[square_of(8, 6)], 391},
      {&color_keys[kBlack], 392},
      {&piece_keys[9][square_of(1, 1)], 393},  // white pawn a1
      {&ep_keys[square_of(1, 3)], 441},
      {&piece_keys[14][square_of(8, 8)], 392 + 393 - 2},
      {&color_keys[kWhite], 785},
      {&castle_keys[1][0], 786},
      {&castle_keys[1][1], 787},
      {&castle_keys[4][1], 793},
  };
  for (const auto& c : cases) {
    const HashKey expected = nth_drawn_key(c.index);
    EXPECT_EQ(c.entry->low, expected.low) << "key " << c.index;
    EXPECT_EQ(c.entry->high, expected.high) << "key " << c.index;
  }
}

TEST_F(KeysTest, DrawingUses794KeysAndIsRepeatable) {
  seed_random(4);
  for (int i = 0; i < 794 * 8; ++i) next_random();
  const int next_draw = next_random();

  seed_random(4);
  init_keys();
  EXPECT_EQ(next_random(), next_draw);

  // A second drawing after the same seed gives the same key for the same position.
  const HashKey start_key = compute_hash();
  seed_random(4);
  init_keys();
  EXPECT_TRUE(compute_hash() == start_key);
}

TEST_F(KeysTest, StartPositionHasTheKeyOfTheCLibrarysGenerator) {
  // The key that hposition prints at the start, low half first: the same on every platform.
  const HashKey key = compute_hash();
  EXPECT_EQ(key.low, 0xf8fefefeu);
  EXPECT_EQ(key.high, 0xfbf907ffu);
}

TEST_F(KeysTest, EveryHalfIsMadeOfFourSmallDraws) {
  std::set<std::uint32_t> possible;
  for (int a = -7; a <= 0; ++a)
    for (int b = -7; b <= 0; ++b)
      for (int c = -7; c <= 0; ++c)
        for (int d = -7; d <= 0; ++d)
          possible.insert(static_cast<std::uint32_t>(a) + 256u * static_cast<std::uint32_t>(b) +
                          65536u * static_cast<std::uint32_t>(c) +
                          16777216u * static_cast<std::uint32_t>(d));
  ASSERT_EQ(possible.size(), 4096u);
  auto expect_possible = [&](const HashKey& key) {
    EXPECT_TRUE(possible.count(key.low) == 1 && possible.count(key.high) == 1);
  };
  for (int code : {1, 2, 3, 4, 5, 6, 9, 10, 11, 12, 13, 14})
    for (int rank = 1; rank <= 8; ++rank)
      for (int file = 1; file <= 8; ++file)
        expect_possible(piece_keys[code][square_of(file, rank)]);
  for (int file = 1; file <= 8; ++file) {
    expect_possible(ep_keys[square_of(file, 3)]);
    expect_possible(ep_keys[square_of(file, 6)]);
  }
  expect_possible(color_keys[0]);
  expect_possible(color_keys[1]);
  for (int right = 1; right <= 4; ++right) {
    expect_possible(castle_keys[right][0]);
    expect_possible(castle_keys[right][1]);
  }
}

TEST_F(KeysTest, UndrawnEntriesAreZero) {
  const HashKey zero{0, 0};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    EXPECT_TRUE(piece_keys[0][cell] == zero);
    EXPECT_TRUE(piece_keys[7][cell] == zero);
    EXPECT_TRUE(piece_keys[8][cell] == zero);
    if (rank_of[cell] == 0) {
      EXPECT_TRUE(piece_keys[13][cell] == zero) << cell;
    }
    if (rank_of[cell] != 3 && rank_of[cell] != 6) {
      EXPECT_TRUE(ep_keys[cell] == zero) << cell;
    }
  }
}

TEST_F(KeysTest, XorKeyCombinesBothHalves) {
  HashKey target{0x12345678u, 0x9abcdef0u};
  xor_key(target, HashKey{0xffff0000u, 0x0000ffffu});
  EXPECT_EQ(target.low, 0xedcb5678u);
  EXPECT_EQ(target.high, 0x9abc210fu);
}

TEST_F(KeysTest, CastledFlagsAreNotHashed) {
  const HashKey key = compute_hash();
  game.castle_status[game.game_ply] |= kWhiteCastled | kBlackCastled;
  EXPECT_TRUE(compute_hash() == key);
  game.castle_status[game.game_ply] &= ~kWhiteKingside;
  EXPECT_FALSE(compute_hash() == key);
  tavik::testing::reset_engine();
}

TEST_F(KeysTest, DoubleStepAddsTheKeyOfThePassedSquare) {
  set_up("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1");
  const HashKey without_ep = game.h_position;
  set_up("rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1");
  HashKey with_ep = without_ep;
  xor_key(with_ep, ep_keys[45]);
  EXPECT_TRUE(game.h_position == with_ep);

  set_up(kStartFen);
  play("e2e4");
  EXPECT_EQ(game.ep_square[game.game_ply], 45);
  EXPECT_TRUE(game.h_position == with_ep);
  play("e7e6");
  EXPECT_EQ(game.ep_square[game.game_ply], 0);
  EXPECT_TRUE(game.h_position == compute_hash());
}

TEST_F(KeysTest, TranspositionsReachTheSameKey) {
  play_all({"g1f3", "g8f6", "b1c3", "d7d5", "e2e4", "d5e4"});
  const HashKey first = game.h_position;
  set_up(kStartFen);
  play_all({"e2e4", "d7d5", "b1c3", "g8f6", "g1f3", "d5e4"});
  EXPECT_TRUE(game.h_position == first);
  // The same placement with the other side to move differs.
  set_up("rnbqkb1r/ppp1pppp/5n2/8/4p3/2N2N2/PPPP1PPP/R1BQKB1R w KQkq - 0 4");
  EXPECT_TRUE(game.h_position == first);
  set_up("rnbqkb1r/ppp1pppp/5n2/8/4p3/2N2N2/PPPP1PPP/R1BQKB1R b KQkq - 0 4");
  EXPECT_FALSE(game.h_position == first);
}

}  // namespace
}  // namespace tavik
