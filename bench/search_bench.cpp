// Speed of the search: whole depth-limited searches (nodes per second) and the move
// ordering steps that every node runs.

#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/routine_table.h"
#include "frontend/engine_start.h"
#include "frontend/uci.h"
#include "position/fen.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/depth_limited_search.h"
#include "search/iterative_deepening.h"
#include "search/move_ordering.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace {

// Brings the engine up once and sets up fen with the settings of a silent depth-limited
// console search.
void prepare_search(const char* fen, int search_depth) {
  static const bool engine_ready = [] {
    tavik::start_engine(tavik::StartSettings::kDefaults);
    return true;
  }();
  (void)engine_ready;
  tavik::uci_mode = false;
  // No report lines, no time checks.
  tavik::use_depth_limited_search(
      {.maximum_depth = search_depth, .minimum_depth = search_depth + 1});
  tavik::set_position(fen);
  tavik::game.computer_color = tavik::game.active_color;
}

// One whole search of fen to the given depth, from the state of a fresh program.
void BM_Search(benchmark::State& state, const char* fen) {
  const int search_depth = static_cast<int>(state.range(0));
  std::int64_t searched = 0;
  for (auto _ : state) {
    state.PauseTiming();
    tavik::reset_search_state();
    prepare_search(fen, search_depth);
    state.ResumeTiming();
    tavik::Move best{};
    tavik::start_clock = tavik::clock_now();
    tavik::iterative_deepening(best);
    benchmark::DoNotOptimize(best);
    searched += tavik::search.nodes;
  }
  state.counters["nodes/s"] =
      benchmark::Counter(static_cast<double>(searched), benchmark::Counter::kIsRate);
}

BENCHMARK_CAPTURE(BM_Search, start_position,
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1")
    ->Arg(5)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, tactical_middle_game,
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1")
    ->Arg(4)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, end_game, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1")
    ->Arg(6)
    ->Unit(benchmark::kMillisecond);

// Scoring and then selecting every move of a middle-game node, as a node that searches
// all its moves does.
void BM_OrderAllMoves(benchmark::State& state) {
  prepare_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5);
  tavik::reset_search_state();
  tavik::game.search_ply = 3;
  tavik::search.depth = 5;
  tavik::MoveList list;
  const int n = tavik::generate_moves(list, false);
  for (auto _ : state) {
    tavik::score_moves(list, n);
    while (tavik::Move* move = tavik::select_next_move(list, n)) benchmark::DoNotOptimize(move);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_OrderAllMoves);

// Generating a middle-game node's moves with their ordering scores in one pass, as the search
// does off the previous principal variation: all moves (0) or captures only (1).
void BM_GenerateScoredMoves(benchmark::State& state) {
  prepare_search("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5);
  tavik::reset_search_state();
  tavik::game.search_ply = 3;
  tavik::search.depth = 5;
  tavik::search.follow_pv = false;
  const bool captures_only = state.range(0) != 0;
  tavik::MoveList list;
  for (auto _ : state) {
    int first = 0;
    benchmark::DoNotOptimize(tavik::generate_scored_moves(list, captures_only, first));
    benchmark::DoNotOptimize(first);
  }
}
BENCHMARK(BM_GenerateScoredMoves)->Arg(0)->Arg(1);

}  // namespace
