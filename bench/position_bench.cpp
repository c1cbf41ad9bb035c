// Speed of the position subsystem: perft, move generation, make and unmake, attack tests.

#include <benchmark/benchmark.h>

#include "base/routine_table.h"
#include "frontend/engine_start.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/perft.h"
#include "position/position.h"

namespace tavik {
namespace {

constexpr const char* kStart = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
constexpr const char* kKiwipete =
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* kRookEndgame = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";

// Draws the keys and sets up the position, as the program does at start-up.
void prepare(const char* fen) {
  // Start-up runs once for the whole program; later calls, also the library's repeated calls of
  // one benchmark, only set up the position again.
  static bool ready = false;
  if (!ready) {
    start_engine(StartSettings::kDefaults);
    ready = true;
  }
  set_position(fen);
}

void perft_from(benchmark::State& state, const char* fen) {
  prepare(fen);
  const int depth = static_cast<int>(state.range(0));
  std::uint64_t leaves = 0;
  for (auto _ : state) {
    leaves = perft(depth);
    benchmark::DoNotOptimize(leaves);
  }
  // Each iteration counts the same leaves, so the last count times the iterations is the total,
  // which kIsRate divides by the measured time: 1000 leaves over 20 iterations in 2 seconds show
  // as 10000 per second.
  state.counters["leaves/s"] =
      benchmark::Counter(static_cast<double>(leaves) * static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}

void BM_PerftStart(benchmark::State& state) { perft_from(state, kStart); }
void BM_PerftKiwipete(benchmark::State& state) { perft_from(state, kKiwipete); }
void BM_PerftRookEndgame(benchmark::State& state) { perft_from(state, kRookEndgame); }
// The argument is the perft depth that perft_from reads through state.range(0).
BENCHMARK(BM_PerftStart)->Arg(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftKiwipete)->Arg(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PerftRookEndgame)->Arg(5)->Unit(benchmark::kMillisecond);

void BM_GenerateMoves(benchmark::State& state) {
  prepare(kKiwipete);
  const bool captures_only = state.range(0) != 0;
  MoveList list;
  for (auto _ : state) {
    benchmark::DoNotOptimize(generate_moves(list, captures_only));
    // Makes the compiler assume that the list's memory is read, so that the writes into it are not
    // dropped.
    benchmark::ClobberMemory();
  }
}
// 0 times the generation of all moves, 1 that of captures only.
BENCHMARK(BM_GenerateMoves)->Arg(0)->Arg(1);

void BM_MakeUnmake(benchmark::State& state) {
  prepare(kKiwipete);
  MoveList list;
  const int count = generate_moves(list, false);
  for (auto _ : state) {
    // The list is filled from entry 1. Its moves belong to the prepared position, so each one is
    // taken back before the next is made.
    for (int index = 1; index <= count; ++index) {
      make_move(list[index]);
      unmake_move(list[index]);
    }
    benchmark::ClobberMemory();
  }
  // An item is one make and unmake pair, not one pass over the list.
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_MakeUnmake);

void BM_IsAttacked(benchmark::State& state) {
  prepare(kKiwipete);
  int attacked = 0;
  for (auto _ : state) {
    for (int rank = 1; rank <= 8; ++rank)
      for (int file = 1; file <= 8; ++file)
        attacked += is_attacked(square_of(file, rank), kBlack) ? 1 : 0;
    benchmark::DoNotOptimize(attacked);
  }
  // One pass tests the 8 x 8 squares, so an item is a single is_attacked call.
  state.SetItemsProcessed(state.iterations() * 64);
}
BENCHMARK(BM_IsAttacked);

void BM_LegalityAfterMake(benchmark::State& state) {
  prepare(kKiwipete);
  MoveList list;
  const int count = generate_moves(list, false);
  int legal = 0;
  for (auto _ : state) {
    for (int index = 1; index <= count; ++index) {
      make_move(list[index]);
      // The test looks at the position after the move, so it stands between make and unmake. Their
      // cost is timed with it; BM_MakeUnmake runs the same loop without the test, for comparison.
      legal += king_safe_after(list[index]) ? 1 : 0;
      unmake_move(list[index]);
    }
    benchmark::DoNotOptimize(legal);
  }
  state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_LegalityAfterMake);

}  // namespace
}  // namespace tavik
