#pragma once
// Texts and helpers shared by the front-end tests.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "tests/support/program_runner.h"

namespace tavik::testing {

inline const std::string kBanner =
    "\n        Tavik 1.0.0 KT"
    "\n        by the Tavik developers\n"
    "\n        Type help to display help !\n";

inline const std::string kMissingConfigWarning =
    "\n   WARNING : Tavik can't open the config file etc/config_file.txt\n"
    "\n   It continues with default values.\n";

inline const std::string kPrompt = "\nTavik -> ";

inline const std::string kSeparatorLine = "     |---+---+---+---+---+---+---+---|\n";

// The start position's picture outside test mode.
inline const std::string kStartBoard =
    "\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   8 | r | n | b | q | k | b | n | r |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   7 | p | p | p | p | p | p | p | p |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   6 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   5 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   4 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   3 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   2 | P | P | P | P | P | P | P | P | 0 (game_ply)\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   1 | R | N | B | Q | K | B | N | R | WHITE to move\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "       a   b   c   d   e   f   g   h\n";

// The picture after 1.e2e4 outside test mode.
inline const std::string kBoardAfterE2E4 =
    "\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   8 | r | n | b | q | k | b | n | r |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   7 | p | p | p | p | p | p | p | p |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   6 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   5 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   4 |   |   |   |   | P |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   3 |   |   |   |   |   |   |   |   |\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   2 | P | P | P | P |   | P | P | P | 1 (game_ply)\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "   1 | R | N | B | Q | K | B | N | R | BLACK to move\n"
    "     |---+---+---+---+---+---+---+---|\n"
    "       a   b   c   d   e   f   g   h\n";

// The answer to "uci" with the options at their defaults and the book off.
inline const std::string kUciIdentification =
    "id name Tavik 1.0.0 KT\nid author the Tavik developers\n"
    "option name OwnBook type check default false\n"
    "option name Move Overhead type spin default 30 min 0 max 5000\n"
    "option name MultiPV type spin default 1 min 1 max 64\n"
    "option name Ponder type check default false\n"
    "option name Skill Level type spin default 20 min 0 max 20\n"
    "option name UCI_AnalyseMode type check default false\n"
    "option name UCI_LimitStrength type check default false\n"
    "option name UCI_Elo type spin default 1800 min 600 max 1800\n"
    "option name UCI_Chess960 type check default false\n"
    "option name Search type combo default classic var classic var strong\n"
    "option name Hash type spin default 16 min 1 max 65536\n"
    "option name Clear Hash type button\n"
    "option name Threads type spin default 1 min 1 max 256\n"
    "uciok\n";

// A configuration that keeps the console quiet: no board, no book, the engine never asked.
inline const std::string kQuietConfig = "show_board no\nbook_use no\n";

// A configuration under which the engine answers at once with a shallow search.
inline const std::string kQuickEngineConfig =
    "show_board no\nbook_use no\nmaximum_depth 2\nminimum_depth 1\nmaximum_quiet_depth 4\n"
    "time_in_console_mode 1000\n";

// Runs the program in a fresh sandbox with the given configuration file content and input.
inline ProgramRun run_with_config(const std::string& config, const std::string& input) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(config));
  return sandbox.run(input);
}

// What the program prints between the prompt after its start-up and the next prompt, for a
// run with the quiet configuration whose last input line is "quit": the answer to the
// commands given (prompts included between them).
inline std::string answer_of(const std::string& commands) {
  const ProgramRun run = run_with_config(kQuietConfig, commands + "quit\n");
  EXPECT_EQ(run.exit_code, 0);
  const std::string head = kBanner + kPrompt;
  const std::string tail = kPrompt + "\n";
  if (run.output.compare(0, head.size(), head) != 0 ||
      run.output.size() < head.size() + tail.size() ||
      run.output.compare(run.output.size() - tail.size(), tail.size(), tail) != 0) {
    ADD_FAILURE() << "unexpected frame around the answer:\n" << run.output;
    return run.output;
  }
  return run.output.substr(head.size(), run.output.size() - head.size() - tail.size());
}

// The same for a run whose configured start position is fen: what the program prints after
// its banner (the messages of the start position's set-up and the first prompt included).
inline std::string answer_from_start_position(const std::string& fen, const std::string& commands) {
  const ProgramRun run =
      run_with_config(kQuietConfig + "start_position " + fen + "\n", commands + "quit\n");
  EXPECT_EQ(run.exit_code, 0);
  const std::string tail = kPrompt + "\n";
  if (run.output.compare(0, kBanner.size(), kBanner) != 0 ||
      run.output.size() < kBanner.size() + tail.size() ||
      run.output.compare(run.output.size() - tail.size(), tail.size(), tail) != 0) {
    ADD_FAILURE() << "unexpected frame around the answer:\n" << run.output;
    return run.output;
  }
  return run.output.substr(kBanner.size(), run.output.size() - kBanner.size() - tail.size());
}

// Everything the routine prints on standard output.
inline std::string captured_output(const std::function<void()>& routine) {
  std::fflush(stdout);
  ::testing::internal::CaptureStdout();
  routine();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

// Text formatted as printf does.
template <typename... Values>
std::string format(const char* pattern, Values... values) {
  char text[512];
  std::snprintf(text, sizeof text, pattern, values...);
  return text;
}

}  // namespace tavik::testing
