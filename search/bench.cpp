#include "search/bench.h"

#include "base/game_clock.h"
#include "base/routine_table.h"
#include "position/position.h"
#include "search/depth_limited_search.h"
#include "search/engine_state.h"
#include "search/iterative_deepening.h"
#include "search/search_state.h"
#include "search/strong_search.h"
#include "search/time_management.h"
#include "search/turn.h"

namespace tavik {

namespace {

// Openings, middle games with tactics, end games and a mate.
constexpr const char* kBenchPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r1bq1rk1/pp2ppbp/2np1np1/8/3NP3/2N1BP2/PPPQ2PP/R3KB1R w KQ - 3 9",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "1K1k4/1P6/8/8/8/8/r7/2R5 w - - 0 1",
    "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1",
    "r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 10",
};

}  // namespace

// Searches the bench positions to a fixed depth with the silent hooks, telling each one.
BenchTotals run_bench(void (*tell)(const BenchLine& line)) {
  // The engine as it was before the bench, put back whole at the end. Static: it holds a
  // copy of the search's tables.
  static EngineState saved_state;
  save_engine_state(saved_state);

  // Depth-limited searches (the fixed quiescence depth keeps the node count off the
  // configuration), with no report lines and no input read.
  BenchTotals totals{0, 0};
  int number = 0;
  for (const char* fen : kBenchPositions) {
    ++number;
    reset_search_state();
    search.hooks = kSilentHooks;
    clear_strong_search();
    game.repetition_count = 0;
    use_depth_limited_search(strong_search_chosen() ? kStrongBenchSearch : kBenchSearch);
    // One thread: the bench's node count is its signature.
    settings.threads = 1;
    routines.set_position(fen);
    game.computer_color = game.active_color;

    Move best = empty_move;
    start_clock = clock_now();
    const std::int64_t processor_start = processor_time_now();
    iterative_deepening(best);
    totals.microseconds += processor_time_now() - processor_start;
    totals.nodes += search.nodes;
    tell({number, best, search.nodes});
  }

  restore_engine_state(saved_state);
  return totals;
}

}  // namespace tavik
