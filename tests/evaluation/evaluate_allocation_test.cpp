// The evaluation allocates nothing: the global allocation functions of this test program
// count the calls made while a scoring loop runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "evaluation/evaluate.h"
#include "position/fen.h"
#include "search/search_state.h"
#include "tests/support/test_environment.h"

namespace {

bool counting = false;
long allocations = 0;

// Shared body of the replaced allocation functions.
void* counted_allocation(std::size_t size) {
  if (counting) ++allocations;
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return counted_allocation(size); }
void* operator new[](std::size_t size) { return counted_allocation(size); }
void operator delete(void* block) noexcept { std::free(block); }
void operator delete[](void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete[](void* block, std::size_t) noexcept { std::free(block); }

namespace tavik {
namespace {

TEST(EvaluateAllocation, ScoringAllocatesNothing) {
  testing::reset_engine();
  const char* const fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "4k3/8/8/8/1PnP4/2P5/8/4K3 w - - 0 1",
  };
  for (const char* fen : fens) {
    set_position(fen);
    game.start_piece_count = game.piece_count;
    allocations = 0;
    counting = true;
    for (int i = 0; i < 100; ++i) evaluate();
    counting = false;
    EXPECT_EQ(allocations, 0) << fen;
  }
  game.start_piece_count = 0;
  testing::reset_engine();
}

}  // namespace
}  // namespace tavik
