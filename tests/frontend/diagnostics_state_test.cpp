// The diagnostics leave the game's whole state as they found it: the evaluation, which reads
// more of the game than the board (the piece count at the start of the last search, the
// repetition count), prints the same before and after each of them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// End games where the trade terms count (the slower diagnostics run in the first two),
// openings and middle games.
constexpr const char* kPositions[] = {
    "4k3/8/8/8/8/8/8/2B1KB2 w - - 0 1",
    "2n1kn2/8/8/8/8/8/8/2B1KB2 w - - 0 1",
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r2rk1/pp1bqpp1/2n1p2p/3pP3/3P4/P1PB1N2/5PPP/R2Q1RK1 b - - 0 16",
    "1r4k1/1P3ppp/8/3R4/2p5/2P2P2/r5PP/6K1 w - - 0 35",
    "4B3/6NP/Pr1r3k/1b6/4Q1n1/3qRP1P/1P6/2K5 b - - 2 20",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "1n2k3/8/8/8/8/8/8/2B1K3 w - - 0 1",
    "4k3/8/3n4/8/4N3/8/8/4K3 w - - 0 1",
    "4k3/4r3/8/8/1b6/8/3N4/4K3 w - - 0 1",
    "4k3/8/8/8/8/8/4r3/4KB2 w - - 0 1",
    "4k3/8/8/8/1PNP4/2P5/8/4K3 w - - 0 1",
    "4k3/8/2p5/1pnp4/8/8/8/4K3 w - - 0 1",
    "4k3/8/8/8/7Q/8/8/4q1K1 w - - 0 1",
    "3q3k/8/8/8/8/8/8/3RK3 w - - 0 1",
    "4k3/8/8/8/8/5n2/8/r3K2R w K - 0 1",
    "1nnnk3/8/8/8/8/6PP/5PK1/1NNN4 w - - 0 1",
    "4k3/5p2/8/q2pP2Q/1P6/8/4n3/4K3 w - d6 0 1",
};

// The diagnostics run in every position; bench in the first two, and "test", which runs
// the move generator for a while, in the first alone. ("htest" is left out: it replays the
// games file and leaves the configured start position set up, as it tells.)
constexpr const char* kDiagnostics[] = {"perft 2",   "moves",    "eval",
                                        "hposition", "hhistory", "dump"};
constexpr int kPositionsWithBench = 2;

// The diagnostics run in the position of that number (0 for the first).
std::vector<const char*> diagnostics_for(int number) {
  std::vector<const char*> diagnostics(std::begin(kDiagnostics), std::end(kDiagnostics));
  if (number < kPositionsWithBench) diagnostics.push_back("bench");
  if (number == 0) diagnostics.push_back("test");
  return diagnostics;
}

// The values that the answers to "e" show, in order: the evaluation lines right after a
// prompt (the table of "eval" ends with one of its own).
std::vector<std::string> evaluations_in(const std::string& output) {
  std::vector<std::string> values;
  const std::string label = kPrompt + "\n   Evaluation : ";
  for (auto at = output.find(label); at != std::string::npos; at = output.find(label, at + 1)) {
    const auto begin = at + label.size();
    values.push_back(output.substr(begin, output.find('\n', begin) - begin));
  }
  return values;
}

TEST(DiagnosticsTest, LeaveTheEvaluationAsTheyFoundIt) {
  // Each position: its evaluation, then each diagnostic followed by the evaluation again.
  std::string script = "force\n";
  std::vector<std::string> runs;  // per evaluation: the position and what ran before it
  for (int number = 0; number < static_cast<int>(std::size(kPositions)); ++number) {
    const std::string fen = kPositions[number];
    script += "setboard " + fen + "\ne\n";
    runs.push_back(fen);
    for (const char* diagnostic : diagnostics_for(number)) {
      script += std::string(diagnostic) + "\ne\n";
      runs.push_back(fen + ", after " + diagnostic);
    }
  }

  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  const ProgramRun run = sandbox.run(script + "quit\n", 600);
  ASSERT_EQ(run.exit_code, 0) << run.output;

  const std::vector<std::string> values = evaluations_in(run.output);
  ASSERT_EQ(values.size(), runs.size()) << run.output;
  std::size_t first = 0;
  for (std::size_t k = 0; k < runs.size(); ++k) {
    if (runs[k].find(", after ") == std::string::npos) first = k;
    EXPECT_EQ(values[k], values[first]) << runs[k];
  }
}

}  // namespace
}  // namespace tavik::testing
