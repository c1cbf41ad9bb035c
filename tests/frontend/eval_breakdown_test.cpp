// The "eval" command: a row per term whose columns add up, and a sum that is exactly the
// evaluation "e" prints, at the positions along games of etc/games.txt, through a search tree
// and with the end-game trade and repetition adjustments live; in UCI mode as info strings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "evaluation/evaluate.h"
#include "evaluation/terms.h"
#include "frontend/debug_commands.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/games_reader.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/typed_move.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

// A value of the table in centipawns; "-" (no value for a side) reads as 0.
int centipawns(const std::string& text) {
  return text == "-" ? 0 : static_cast<int>(std::lround(std::stod(text) * 100));
}

// One row of the table: the term's name and its white, black and total columns.
struct Row {
  std::string name;
  std::string white, black, total;
};

// True for a column of the table: a number with two decimals, or "-".
bool is_column(const std::string& word) {
  if (word == "-") return true;
  const std::size_t point = word.find('.');
  return point != std::string::npos && point + 3 == word.size() &&
         word.find_first_not_of("-0123456789.") == std::string::npos;
}

// The rows of the table: each line whose last three words are columns.
std::vector<Row> table_rows(const std::string& output) {
  std::vector<Row> rows;
  std::istringstream lines(output);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::vector<std::string> word;
    for (std::string w; words >> w;) word.push_back(w);
    if (word.size() < 4 || !is_column(word[word.size() - 1]) || !is_column(word[word.size() - 2]) ||
        !is_column(word[word.size() - 3]))
      continue;
    Row row;
    row.total = word.back();
    row.black = word[word.size() - 2];
    row.white = word[word.size() - 3];
    for (std::size_t i = 0; i + 3 < word.size(); ++i) row.name += (i ? " " : "") + word[i];
    rows.push_back(row);
  }
  return rows;
}

// The output of a debug command run in this process.
std::string debug_output(const char* command) {
  return captured_output([&] { EXPECT_TRUE(parse_debug_command(command)); });
}

// "eval" at the current position: a row per term in order, each per-side row's total its
// white column less its black one, the sum row the sums of the columns, and the last line the
// very answer of "e".
::testing::AssertionResult breakdown_adds_up() {
  const std::string output = debug_output("eval");
  const std::string evaluation = debug_output("e");
  const std::vector<Row> rows = table_rows(output);
  if (rows.size() != kTermCount + 1)
    return ::testing::AssertionFailure() << rows.size() << " rows in\n" << output;
  int sums[3] = {0, 0, 0};
  for (int term = 0; term < kTermCount; ++term) {
    const Row& row = rows[term];
    if (row.name != term_name(static_cast<Term>(term)))
      return ::testing::AssertionFailure() << "row " << term << " is " << row.name;
    const int white = centipawns(row.white), black = centipawns(row.black),
              total = centipawns(row.total);
    const bool adds_up =
        term < kFirstAdjustment ? total == white - black : row.white == "-" && row.black == "-";
    if (!adds_up)
      return ::testing::AssertionFailure() << row.name << " does not add up in\n" << output;
    sums[0] += white;
    sums[1] += black;
    sums[2] += total;
  }
  const Row& sum = rows.back();
  if (sum.name != "Sum" || centipawns(sum.white) != sums[0] || centipawns(sum.black) != sums[1] ||
      centipawns(sum.total) != sums[2])
    return ::testing::AssertionFailure() << "the sum row is not the sum of the rows in\n" << output;
  const int white_view = game.active_color == kWhite ? evaluate() : -evaluate();
  if (sums[2] != white_view)
    return ::testing::AssertionFailure() << "sum " << sums[2] << ", evaluation " << white_view;
  if (output.size() < evaluation.size() ||
      output.compare(output.size() - evaluation.size(), evaluation.size(), evaluation) != 0)
    return ::testing::AssertionFailure() << "no line as " << evaluation << " at the end of\n"
                                         << output;
  return ::testing::AssertionSuccess();
}

class EvalCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override {
    game.start_piece_count = 0;
    game.repetition_count = 0;
    evaluation_clock = EvaluationClock{};
    reset_engine();
  }
};

// Every position along the first games of the games file, played as typed moves are.
TEST_F(EvalCommandTest, AddsUpToTheEvaluationAlongGames) {
  const std::string path = std::string(TAVIK_SOURCE_DIR) + "/etc/games.txt";
  std::FILE* games = std::fopen(path.c_str(), "r");
  ASSERT_NE(games, nullptr) << path;
  char move_line[kLineSize];
  int positions = 0;
  for (int game = 0; game < 12 && read_game(games, move_line); ++game) {
    captured_output([] { set_position(kStandardStartPosition); });
    MoveLineCursor cursor = start_move_line(move_line);
    MoveText move;
    while (next_move_text(cursor, true, move) && move.ended_by_blank) {
      if (play_move_text(move.text, ListsAfterMove::kAsMade) != TypedMove::kPlayed) break;
      build_piece_lists();
      ASSERT_TRUE(breakdown_adds_up()) << "game " << game + 1 << " after " << move.text;
      ++positions;
    }
  }
  std::fclose(games);
  EXPECT_GT(positions, 500);
}

// Every position of a two-ply tree and its captures, where captured pieces leave empty slots.
void walk_tree(int depth) {
  ASSERT_TRUE(breakdown_adds_up()) << "at ply " << game.game_ply;
  if (depth == 0) return;
  MoveList list;
  const int n = generate_moves(list, depth == 1);
  for (int i = 1; i <= n && !::testing::Test::HasFatalFailure(); ++i) {
    make_move(list[i]);
    ++game.search_ply;
    if (!is_attacked(game.king_position[game.active_color ^ 1], game.active_color))
      walk_tree(depth - 1);
    --game.search_ply;
    unmake_move(list[i]);
  }
}

TEST_F(EvalCommandTest, AddsUpToTheEvaluationThroughASearchTree) {
  for (const char* fen : {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
    SCOPED_TRACE(fen);
    captured_output([&] { set_position(fen); });
    game.start_piece_count = game.piece_count;
    game.search_ply = 1;
    walk_tree(2);
    if (HasFatalFailure()) return;
  }
}

// A trade behind the position where the search began and a repeated position with time in
// hand: the adjustments show in their rows and the total is still the evaluation.
TEST_F(EvalCommandTest, ShowsTheAdjustments) {
  captured_output([] { set_position("4k3/8/8/8/8/8/8/R3K3 w - - 0 1"); });
  game.start_piece_count = game.piece_count + 1;
  game.repetition_count = 2;
  evaluation_clock = {60000, 0, 1000};  // as a search gives it, the engine playing black
  ASSERT_TRUE(breakdown_adds_up());
  const std::vector<Row> rows = table_rows(debug_output("eval"));
  ASSERT_EQ(rows.size(), kTermCount + 1u);
  // 508 and the trade bonus 8, then 2 x -16 for the repetition: 484.
  EXPECT_EQ(rows[kTradeAhead].total, "0.08");
  EXPECT_EQ(rows[kTradeBehind].total, "0.00");
  EXPECT_EQ(rows[kRepetition].total, "-0.32");
  EXPECT_EQ(rows.back().total, "4.84");
}

// The table names the phase of its weights with the words of the phase line of the engine's
// turn, in each of the three phases.
TEST(EvalCommandProgramTest, TheTableNamesThePhaseAsTheTurnDoes) {
  const struct {
    const char* fen;
    const char* phase;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "opening"},
      {"2r2rk1/pp1bqpp1/2n1p2p/3pP3/3P4/P1PB1N2/5PPP/R2Q1RK1 b - - 0 16", "middle of game"},
      {"4k3/8/8/8/1PnP4/2P5/8/4K3 w - - 0 1", "end of game"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    const ProgramRun run = run_with_config(
        kQuickEngineConfig, std::string("setboard ") + c.fen + "\neval\nplay\nquit\n");
    const std::string phase = c.phase;
    EXPECT_NE(run.output.find("\n   Evaluation terms in the " + phase + ", in pawns:"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\n   Tavik is in the " + phase + ".\n"), std::string::npos)
        << run.output;
  }
}

// In UCI mode every line of the table is an info string, the last one the evaluation.
TEST(EvalCommandProgramTest, InUciModeTheTableComesAsInfoStrings) {
  const ProgramRun run = run_with_config(
      kQuietConfig, "uci\nposition fen 4k3/8/8/8/1PnP4/2P5/8/4K3 w - - 0 1\neval\nquit\n");
  const std::size_t table = run.output.find("info string Evaluation terms in the end of game");
  ASSERT_NE(table, std::string::npos) << run.output;
  const std::string lines = run.output.substr(table);
  std::istringstream stream(lines);
  int count = 0;
  std::string last;
  for (std::string line; std::getline(stream, line); ++count) {
    EXPECT_EQ(line.rfind("info string ", 0), 0u) << line;
    last = line;
  }
  EXPECT_EQ(count, kTermCount + 7);
  EXPECT_EQ(last, "info string Evaluation :  1.15");
}

}  // namespace
}  // namespace tavik::testing
