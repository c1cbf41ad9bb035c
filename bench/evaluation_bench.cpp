// Speed of the static evaluation on a few typical positions.

#include <benchmark/benchmark.h>

#include "base/config.h"
#include "base/routine_table.h"
#include "evaluation/evaluate.h"
#include "frontend/engine_start.h"
#include "position/fen.h"
#include "position/position.h"
#include "search/search_state.h"

namespace {

// Brings the engine up once (routine table, keys, default settings) and sets up fen.
void prepare_position(const char* fen) {
  static const bool engine_ready = [] {
    tavik::start_engine(tavik::StartSettings::kDefaults);
    return true;
  }();
  (void)engine_ready;
  tavik::set_position(fen);
  tavik::game.start_piece_count = tavik::game.piece_count;
}

// evaluate() on the position given.
void BM_Evaluate(benchmark::State& state, const char* fen) {
  prepare_position(fen);
  for (auto _ : state) benchmark::DoNotOptimize(tavik::evaluate());
  tavik::game.start_piece_count = 0;
}

BENCHMARK_CAPTURE(BM_Evaluate, start_position,
                  "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
BENCHMARK_CAPTURE(BM_Evaluate, middle_game,
                  "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1");
BENCHMARK_CAPTURE(BM_Evaluate, castled_middle_game,
                  "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8");
BENCHMARK_CAPTURE(BM_Evaluate, end_game, "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1");

}  // namespace
