// The engine's pseudo-random generator against the numbers the GNU C library's rand() gives
// after srand (taken from glibc 2.36 on Linux).

#include "base/random.h"

#include <gtest/gtest.h>

namespace tavik {
namespace {

TEST(RandomTest, FirstDrawsAfterASeedAreThoseOfTheCLibrary) {
  const struct {
    unsigned seed;
    int draws[10];
  } cases[] = {
      // The start-up seed, from which every Zobrist key is drawn.
      {4u,
       {1968078301, 287724083, 410622274, 558519326, 460165363, 773440537, 901520025, 1404622363,
        417397028, 665131385}},
      {12345u,
       {383100999, 858300821, 357768173, 455528251, 133005921, 116285904, 591987137, 102557902,
        689413528, 585691128}},
      // Seed 0 starts the sequence of seed 1.
      {0u,
       {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335, 719885386, 1649760492,
        596516649, 1189641421}},
      {1u,
       {1804289383, 846930886, 1681692777, 1714636915, 1957747793, 424238335, 719885386, 1649760492,
        596516649, 1189641421}},
      // A wall-clock seed, and seeds above 2^31 - 1, which the seeding takes as negative words.
      {1766200000u,
       {1160287073, 1308620692, 1821465434, 1991721628, 1427367545, 2010447553, 1577653060,
        235197343, 334983715, 571644127}},
      {3000000000u,
       {2058147116, 854483408, 922419988, 286396165, 2068523933, 1172167191, 573677598, 1899216469,
        2012042016, 2030034241}},
      {4294967295u,
       {254925627, 1205188300, 366127624, 1401405153, 76053476, 1604170158, 1302235366, 362229243,
        334960208, 1882140968}},
  };
  for (const auto& c : cases) {
    seed_random(c.seed);
    for (int i = 0; i < 10; ++i)
      EXPECT_EQ(next_random(), c.draws[i]) << "seed " << c.seed << ", draw " << i + 1;
  }
}

TEST(RandomTest, LongRunsFollowTheCLibraryAndASeedStartsAfresh) {
  seed_random(4);
  int draw = 0;
  for (int i = 0; i < 100000; ++i) {
    draw = next_random();
    ASSERT_GE(draw, 0);
    ASSERT_LE(draw, kRandomMax);
  }
  EXPECT_EQ(draw, 99959643);  // the 100000th number after srand(4)
  // Nothing of the long run carries over into the next seeding.
  seed_random(4);
  EXPECT_EQ(next_random(), 1968078301);
}

}  // namespace
}  // namespace tavik
