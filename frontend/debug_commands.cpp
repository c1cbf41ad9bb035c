#include "frontend/debug_commands.h"

#include <cstdint>
#include <ctime>

#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "frontend/command_table.h"
#include "frontend/eval_breakdown.h"
#include "position/legal_moves.h"
#include "position/make_move.h"
#include "position/perft.h"
#include "position/position.h"
#include "search/bench.h"
#include "search/search_state.h"

namespace tavik {

namespace {

// Generations per pass and passes of the move-generator timing test.
constexpr int kTestGenerations = 10000000;
constexpr int kTestPasses = 5;
// The deepest perft the command runs: the game record keeps room for the longest game
// plus this many plies.
constexpr int kDeepestPerft = 64;

void dump_command(const char*) { routines.dump_state(); }

// "evaluate": the static evaluation of the position, in pawns, for the side to move.
void evaluate_command(const char*) {
  routines.print_out(true, "\n   Evaluation : %5.2f\n", routines.evaluate() / 100.0);
}

// "eval": the evaluation term by term.
void eval_command(const char*) { print_evaluation_breakdown(); }

// "hhistory": the key of every position of the game record.
void hhistory_command(const char*) {
  routines.print_out(true, "\n   History of hash values for all positions :\n\n");
  for (int ply = 0; ply <= game.game_ply; ++ply)
    routines.print_out(true, "   h_position_history[%2d] %8x %8x\n", ply,
                       game.h_position_history[ply].low, game.h_position_history[ply].high);
}

// "hposition": the key of the current position, computed afresh.
void hposition_command(const char*) {
  const HashKey key = routines.compute_hash();
  routines.print_out(true, "\n   Current hash value %8x %8x\n", key.low, key.high);
}

void htest_command(const char*) {
  routines.print_out(true, "\n   Please wait, the test is running ...\n");
  routines.hash_test();
}

// "moves": every legal move with the evaluation after it, from white's point of view.
void moves_command(const char*) {
  routines.print_out(true, "\n");
  int legal = 0;
  for_each_legal_move([&](const Move& move) {
    ++legal;
    char row[kMoveRowSize];
    write_move_row(move, row);
    routines.print_out(true, "   %s ", row);
    const int score = routines.evaluate();
    // Negating the integer first keeps a score of 0 from printing as -0.00.
    routines.print_out(true, "%5.2f\n",
                       game.active_color == kWhite ? score / 100.0 : (-score) / 100.0);
    return false;
  });
  if (legal == 0)
    routines.print_out(true, "   There's no legal moves.\n");
  else
    routines.print_out(true, "\n   Number of legal moves : %d\n", legal);
}

// "test": times the move generator on the current position.
void test_command(const char*) {
  routines.print_out(true, "\n   Please wait, the test is running ...\n");
  routines.print_out(true, "\n   (It will run %d times the moves\n", kTestGenerations);
  routines.print_out(true, "    generator, and this, 5 times)\n\n");
  MoveList list;
  for (int pass = 0; pass < kTestPasses; ++pass) {
    const std::clock_t start = std::clock();
    for (int i = 0; i < kTestGenerations; ++i) routines.generate_moves(list, false);
    const std::clock_t end = std::clock();
    routines.print_out(true, "   Elapsed time for test : %.2f\n",
                       static_cast<double>(end - start) / CLOCKS_PER_SEC);
  }
}

void tree_command(const char*) { routines.print_out(true, "\n   Only available in debug mode.\n"); }

// The depth of "perft N": N written in digits after one blank; 0 when it is missing or bad.
int perft_depth(const char* line) {
  const char* digits = line + 5;  // after "perft"
  if (*digits++ != ' ') return 0;
  int depth = 0;
  const char* c = digits;
  for (; *c >= '0' && *c <= '9'; ++c) {
    depth = depth * 10 + (*c - '0');
    if (depth > kDeepestPerft) depth = kDeepestPerft + 1;
  }
  if (c == digits || *c != '\0') return 0;
  return depth;
}

// "perft N": the leaf count below every legal move of the position, then the total.
void perft_command(const char* line) {
  const int depth = perft_depth(line);
  if (depth < 1) {
    print_message("\n   ERROR : perft needs a depth of 1 or more (perft N).\n");
    return;
  }
  if (depth > kDeepestPerft) {
    print_message("\n   ERROR : perft can't count deeper than %d plies.\n", kDeepestPerft);
    return;
  }
  routines.print_out(true, "\n");
  std::uint64_t total = 0;
  for_each_legal_move([&](const Move& move) {
    // One ply deeper, so that the count keeps the halfmove clock this move saved.
    std::uint64_t leaves = 0;
    {
      const NestedMoves nested;
      leaves = perft(depth - 1);
    }
    total += leaves;
    char text[8];
    routines.move_to_text(move, text);
    routines.print_out(true, "%s: %llu\n", text, static_cast<unsigned long long>(leaves));
    return false;
  });
  routines.print_out(true, "\nNodes searched: %llu\n", static_cast<unsigned long long>(total));
}

// One line of the bench: the position's number, the move found and the nodes.
void print_bench_line(const BenchLine& line) {
  char text[8] = "none";
  if (line.best.code != 0) routines.move_to_text(line.best, text);
  routines.print_out(true, "   Position %2d : bestmove %-5s nodes %lld\n", line.number, text,
                     static_cast<long long>(line.nodes));
}

// "bench": the fixed depth-limited search over the bench positions, with its totals.
void bench_command(const char*) {
  routines.print_out(true, "\n");
  const BenchTotals totals = run_bench(print_bench_line);
  const long long per_second =
      totals.microseconds > 0 ? totals.nodes * 1000000 / totals.microseconds : 0;
  routines.print_out(true, "\nTotal time (ms) : %lld\n",
                     static_cast<long long>(totals.microseconds / 1000));
  routines.print_out(true, "Nodes searched  : %lld\n", static_cast<long long>(totals.nodes));
  routines.print_out(true, "Nodes/second    : %lld\n", per_second);
}

// The debug commands, in the order they are compared.
constexpr Command kDebugCommands[] = {
    {"dump", CommandMatch::kWholeLine, dump_command},
    {"d", CommandMatch::kWholeLine, dump_command},
    {"evaluate", CommandMatch::kWholeLine, evaluate_command},
    {"e", CommandMatch::kWholeLine, evaluate_command},
    {"eval", CommandMatch::kWholeLine, eval_command},
    {"hhistory", CommandMatch::kWholeLine, hhistory_command},
    {"hposition", CommandMatch::kWholeLine, hposition_command},
    {"htest", CommandMatch::kWholeLine, htest_command},
    {"moves", CommandMatch::kWholeLine, moves_command},
    {"test", CommandMatch::kWholeLine, test_command},
    {"tree", CommandMatch::kWholeLine, tree_command},
    {"perft", CommandMatch::kWord, perft_command},
    {"bench", CommandMatch::kWholeLine, bench_command},
};

}  // namespace

bool parse_debug_command(const char* line) { return run_command(kDebugCommands, line); }

}  // namespace tavik
