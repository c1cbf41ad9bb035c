// MoveSelector yields a scored list in the very order of repeated select_next_move calls,
// ties included, whether or not it is told the first move, however many moves it scans.

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "search/move_ordering.h"

namespace tavik {
namespace {

// The entries in the order that repeated select_next_move calls take them.
std::vector<int> scanned_order(MoveList& list, int n) {
  std::vector<int> order;
  while (Move* move = select_next_move(list, n)) order.push_back(static_cast<int>(move - list));
  return order;
}

std::vector<int> selector_order(MoveSelector selector, MoveList& list) {
  std::vector<int> order;
  while (Move* move = selector.next()) order.push_back(static_cast<int>(move - list));
  return order;
}

TEST(MoveSelectorTest, TakesMovesInTheOrderOfRepeatedSelection) {
  std::mt19937 random(7);
  for (int round = 0; round < 400; ++round) {
    const int n = static_cast<int>(random() % 60);
    // Few distinct scores, so that ties are common.
    const int spread = 1 + static_cast<int>(random() % 8);
    MoveList scanned, plain, told;
    int first = 0;
    for (int i = 1; i <= n; ++i) {
      const int score = static_cast<int>(random() % spread) * 300;
      scanned[i].score = plain[i].score = told[i].score = score;
      if (first == 0 || score > told[first].score) first = i;
    }
    const std::vector<int> expected = scanned_order(scanned, n);
    ASSERT_EQ(selector_order(MoveSelector(plain, n), plain), expected) << "round " << round;
    for (int scanned = 1; scanned <= 3; ++scanned) {
      MoveList copy;
      for (int i = 1; i <= n; ++i) copy[i].score = told[i].score;
      ASSERT_EQ(selector_order(MoveSelector(copy, n, first, scanned), copy), expected)
          << "round " << round << ", " << scanned << " scanned";
      for (int i = 1; i <= n; ++i) ASSERT_EQ(copy[i].score, -1);
    }
  }
}

}  // namespace
}  // namespace tavik
