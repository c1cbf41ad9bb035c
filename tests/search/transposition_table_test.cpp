#include "search/transposition_table.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace tavik {
namespace {

class TranspositionTableTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(table.resize(1)); }

  // Keys that fall into one bucket: the same low bits, different high bits.
  static std::uint64_t key_in_first_bucket(int n) {
    return (static_cast<std::uint64_t>(n + 1) << 40) | 0x40;
  }

  TranspositionTable table;
};

TEST_F(TranspositionTableTest, FindsWhatWasStoredAndNothingElse) {
  const std::uint64_t key = 0x123456789abcdef0ULL;
  TableHit hit{};
  EXPECT_FALSE(table.probe(key, hit));
  table.store(key, 3125, -42, 7, Bound::kLower);
  ASSERT_TRUE(table.probe(key, hit));
  EXPECT_EQ(hit.move_code, 3125);
  EXPECT_EQ(hit.score, -42);
  EXPECT_EQ(hit.depth, 7);
  EXPECT_EQ(hit.bound, Bound::kLower);
  // Another key of the same bucket is not taken for it.
  EXPECT_FALSE(table.probe(key ^ (1ULL << 50), hit));
  // Nor is the key 0 found in an empty table.
  EXPECT_FALSE(table.probe(0, hit));
}

TEST_F(TranspositionTableTest, KeepsTheMoveWhenANewResultHasNone) {
  const std::uint64_t key = 77;
  table.store(key, 999, 10, 2, Bound::kExact);
  table.store(key, 0, -30, 4, Bound::kUpper);
  TableHit hit{};
  ASSERT_TRUE(table.probe(key, hit));
  EXPECT_EQ(hit.move_code, 999);
  EXPECT_EQ(hit.score, -30);
  EXPECT_EQ(hit.bound, Bound::kUpper);
}

TEST_F(TranspositionTableTest, AShallowBoundDoesNotReplaceADeepResult) {
  const std::uint64_t key = 91;
  table.store(key, 5, 100, 12, Bound::kLower);
  table.store(key, 6, 50, 2, Bound::kUpper);
  TableHit hit{};
  ASSERT_TRUE(table.probe(key, hit));
  EXPECT_EQ(hit.depth, 12);
  // An exact score always replaces it.
  table.store(key, 6, 50, 2, Bound::kExact);
  ASSERT_TRUE(table.probe(key, hit));
  EXPECT_EQ(hit.depth, 2);
}

TEST_F(TranspositionTableTest, AFullBucketGivesUpItsShallowestAndOldestEntries) {
  for (int i = 0; i < 4; ++i) table.store(key_in_first_bucket(i), i + 1, 0, 10 + i, Bound::kExact);
  // A fifth position replaces the shallowest of the four.
  table.store(key_in_first_bucket(4), 5, 0, 1, Bound::kExact);
  TableHit hit{};
  EXPECT_FALSE(table.probe(key_in_first_bucket(0), hit));
  for (int i = 1; i <= 4; ++i) EXPECT_TRUE(table.probe(key_in_first_bucket(i), hit)) << i;
  // In a later search, entries of the earlier one go first, however deep.
  table.new_search();
  table.new_search();
  table.store(key_in_first_bucket(5), 6, 0, 1, Bound::kExact);
  table.store(key_in_first_bucket(6), 7, 0, 1, Bound::kExact);
  EXPECT_TRUE(table.probe(key_in_first_bucket(4), hit) + table.probe(key_in_first_bucket(3), hit) +
                  table.probe(key_in_first_bucket(2), hit) +
                  table.probe(key_in_first_bucket(1), hit) ==
              2);
  EXPECT_TRUE(table.probe(key_in_first_bucket(5), hit));
  EXPECT_TRUE(table.probe(key_in_first_bucket(6), hit));
}

TEST_F(TranspositionTableTest, ClearEmptiesAndHashfullCountsThisSearchAlone) {
  EXPECT_EQ(table.hashfull(), 0);
  // One entry in each of the first thousand buckets: a quarter of the sampled entries.
  for (std::uint64_t key = 0; key < 1000; ++key) table.store(key, 1, 0, 1, Bound::kExact);
  EXPECT_EQ(table.hashfull(), 250);
  table.new_search();
  EXPECT_EQ(table.hashfull(), 0);
  table.store(8, 1, 0, 1, Bound::kExact);
  table.clear();
  TableHit hit{};
  EXPECT_FALSE(table.probe(8, hit));
  EXPECT_EQ(table.hashfull(), 0);
}

TEST_F(TranspositionTableTest, ResizeGivesAPowerOfTwoWithinTheSizeAndEmpties) {
  table.store(5, 1, 0, 1, Bound::kExact);
  ASSERT_TRUE(table.resize(3));
  EXPECT_EQ(table.megabytes(), 3u);
  EXPECT_EQ(table.entry_count(), 2u * 1024 * 1024 / 16);
  TableHit hit{};
  EXPECT_FALSE(table.probe(5, hit));
  // The same size again keeps the memory but empties it.
  table.store(5, 1, 0, 1, Bound::kExact);
  ASSERT_TRUE(table.resize(2));
  EXPECT_FALSE(table.probe(5, hit));
}

// Mate scores are stored as the distance from the storing node and read back at another ply
// as the distance from the root of that search.
TEST(TableScoreTest, MateScoresAreRelativeToTheNode) {
  struct Case {
    int score, ply, stored, read_at, read;
  };
  const Case cases[] = {
      {1000000 - 7, 3, 1000000 - 4, 5, 1000000 - 9},       // mating: 4 plies from the node
      {-1000000 + 6, 2, -1000000 + 4, 10, -1000000 + 14},  // mated: 4 plies from the node
      {350, 9, 350, 1, 350},                               // an ordinary score stays
      {-kTableMateBound + 1, 4, -kTableMateBound + 1, 8, -kTableMateBound + 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(score_to_table(c.score, c.ply), c.stored) << c.score;
    EXPECT_EQ(score_from_table(c.stored, c.read_at), c.read) << c.score;
    EXPECT_EQ(score_from_table(score_to_table(c.score, c.ply), c.ply), c.score);
  }
}

}  // namespace
}  // namespace tavik
