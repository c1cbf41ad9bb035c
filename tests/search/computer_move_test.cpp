// The engine's turn: results found at the root, mates found and announced, the move played
// and reported in both modes, and the turns on which there is nothing to search.

#include "search/computer_move.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "frontend/uci.h"
#include "position/attack.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/depth_limited_search.h"
#include "search/search_hooks.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_environment.h"
#include "tests/support/text_pattern.h"

namespace tavik {
namespace {

class ComputerMoveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    reset_search_state();
    uci_mode = false;
    forced_mode = false;
    book_use = false;
    show_board = false;
    use_depth_limited_search({.maximum_depth = 3, .minimum_depth = 1});
    search.announced_phase = 3;
  }
  void TearDown() override {
    uci_mode = false;
    testing::reset_engine();
  }

  // Plays the engine's turn for the side to move and returns what it printed: at the
  // console's rules, or with both clocks given at clock milliseconds as "go" gives them.
  static std::string play_turn(int clock = 0) {
    game.computer_color = game.active_color;
    ::testing::internal::CaptureStdout();
    if (clock == 0) {
      computer_move();
    } else {
      SearchLimits limits;
      limits.wtime = limits.btime = clock;
      limits.clock = true;
      computer_move(limits);
    }
    return ::testing::internal::GetCapturedStdout();
  }

  // Plays a move given as text on the game position, as the front end does.
  static void play(const char* text) {
    Move move;
    ASSERT_TRUE(is_legal_move(text)) << text;
    ASSERT_TRUE(parse_move(text, move));
    make_move(move);
    build_piece_lists();
    ASSERT_EQ(check_board_invariants(), nullptr);
  }

  // The text of the first legal move in generation order.
  static std::string first_legal_move_text() {
    MoveList list;
    const int n = generate_moves(list, false);
    for (int i = 1; i <= n; ++i) {
      make_move(list[i]);
      const bool legal = king_safe_after(list[i]);
      unmake_move(list[i]);
      if (legal) {
        char text[8];
        move_to_text(list[i], text);
        return text;
      }
    }
    return "";
  }

  static bool ends_with(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
  }
};

struct RootResultCase {
  const char* name;
  const char* fen;
  int result;
  const char* text;
};

// Positions whose game is over when the engine is to move.
const RootResultCase kRootResults[] = {
    {"stalemate", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", kStalemate, "1/2-1/2 (draw - stalemate)\n"},
    {"engine black mated", "7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", kWhiteMates, "1-0 (white mates)\n"},
    {"engine white mated", "8/8/8/8/8/6k1/6q1/7K w - - 0 1", kBlackMates, "0-1 (black mates)\n"},
    {"fifty moves", "8/8/8/4k3/8/8/8/R3K3 w - - 100 80", kFiftyMoveDraw,
     "1/2-1/2 (draw - fifty move)\n"},
    {"mated with the fifty-move clock run out", "7k/6Q1/6K1/8/8/8/8/8 b - - 120 90", kWhiteMates,
     "1-0 (white mates)\n"},
};

TEST_F(ComputerMoveTest, GameOverAtTheRootPlaysNoMoveInConsoleMode) {
  for (const RootResultCase& c : kRootResults) {
    SCOPED_TRACE(c.name);
    set_position(c.fen);
    const std::string output = play_turn();
    EXPECT_EQ(game.result, c.result);
    EXPECT_EQ(game.game_ply, 0);
    EXPECT_EQ(output.find("plays"), std::string::npos);
    EXPECT_TRUE(ends_with(output, std::string("\n   ") + c.text)) << output;
  }
}

TEST_F(ComputerMoveTest, GameOverAtTheRootAnswersTheNullMoveInUciMode) {
  uci_mode = true;
  test_mode = true;
  for (const RootResultCase& c : kRootResults) {
    SCOPED_TRACE(c.name);
    set_position(c.fen);
    const std::string output = play_turn();
    EXPECT_EQ(game.result, c.result);
    EXPECT_EQ(game.game_ply, 0);
    EXPECT_TRUE(ends_with(output, std::string("info string ") + c.text + "bestmove 0000\n"))
        << output;
    EXPECT_EQ(testing::count_occurrences(output, "bestmove"), 1u);
  }
}

// A dead position ends the game at the console: at once when the engine is to move in one
// (no search), and after the move that leaves one.
TEST_F(ComputerMoveTest, InsufficientMaterialEndsTheGameAtTheConsole) {
  const std::string draw = "\n   1/2-1/2 (draw - insufficient material)\n";
  set_position("4k3/8/8/8/8/8/8/2B1K3 b - - 0 1");
  search.nodes = 12345;
  std::string output = play_turn();
  EXPECT_EQ(game.result, kInsufficientMaterial);
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_EQ(search.nodes, 12345);
  EXPECT_EQ(output.find("plays"), std::string::npos) << output;
  EXPECT_TRUE(ends_with(output, draw)) << output;

  set_position("4k3/8/8/8/8/8/3p4/4K3 w - - 0 1");
  output = play_turn();
  EXPECT_EQ(game.result, kInsufficientMaterial);
  EXPECT_EQ(game.game_ply, 1);
  EXPECT_NE(output.find("\n   Tavik plays e1d2\n"), std::string::npos) << output;
  EXPECT_TRUE(ends_with(output, draw)) << output;
}

// An interface gets the search's move as in any other position, and the draw as an info
// string: before the move when the position is dead, after it when the move leaves one.
TEST(ComputerMoveProgramTest, InsufficientMaterialIsToldToAnInterface) {
  const testing::ProgramRun run = testing::ProgramSandbox().run(
      "uci\nposition fen 4k3/8/8/8/8/8/8/4K3 w - - 0 1\ngo depth 2\n"
      "position fen 4k3/8/8/8/8/8/3p4/4K3 w - - 0 1\ngo depth 3\nquit\n");
  const std::string draw = "info string 1/2-1/2 (draw - insufficient material)\n";
  EXPECT_TRUE(testing::holds_pattern(run.output, draw + "bestmove @\n")) << run.output;
  EXPECT_NE(run.output.find("bestmove e1d2\n" + draw), std::string::npos) << run.output;
  EXPECT_EQ(testing::count_occurrences(run.output, draw), 2u) << run.output;
  EXPECT_NE(run.output.find("info depth 2 "), std::string::npos) << run.output;
}

// A book move prints no node count: the count is that of an earlier search.
TEST(ComputerMoveProgramTest, ABookMoveShowsNoFiguresOfAnEarlierSearch) {
  testing::ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt",
                     testing::with_every_key("book_use yes\nmaximum_depth 3\nminimum_depth 1\n"
                                             "maximum_quiet_depth 4\ntime_in_console_mode 1000\n"));
  sandbox.write_file("etc/opening_book.txt", "e2e4 e7e5 \n");
  const testing::ProgramRun run =
      sandbox.run("setboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\nplay\nnew\nplay\nquit\n");
  EXPECT_EQ(testing::count_occurrences(run.output, "\n   Tavik plays "), 2u) << run.output;
  EXPECT_EQ(testing::count_occurrences(run.output, "Nodes "), 1u) << run.output;
  const std::string book_move = run.output.substr(run.output.rfind("\n   Tavik plays "));
  EXPECT_EQ(book_move.rfind("\n   Tavik plays e2e4\n", 0), 0u) << run.output;
  EXPECT_EQ(book_move.find("Nodes"), std::string::npos) << run.output;
}

TEST_F(ComputerMoveTest, FiftyMoveRootReportShowsNoLine) {
  set_position("8/8/8/4k3/8/8/8/R3K3 w - - 100 80");
  const std::string output = play_turn();
  // Every iteration's closing report follows the fifty-move test, which empties the line.
  EXPECT_TRUE(testing::holds_pattern(output, "\n    3  0.00~#~#~# : \n")) << output;
  EXPECT_EQ(search.pv_length[1], 0);
}

TEST_F(ComputerMoveTest, ThreefoldRepetitionAtTheRoot) {
  for (const char* text : {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}) {
    play(text);
  }
  const std::string output = play_turn();
  EXPECT_EQ(game.result, kRepetitionDraw);
  EXPECT_EQ(game.game_ply, 8);
  EXPECT_EQ(output.find("plays"), std::string::npos);
  EXPECT_TRUE(ends_with(output, "\n   1/2-1/2 (draw - 3 repetitions)\n")) << output;
  EXPECT_EQ(search.principal_variations.rows[1][1].code, 0);
}

TEST_F(ComputerMoveTest, MateInOneIsPlayedAndAnnounced) {
  struct Case {
    const char* fen;
    const char* move;
    int result;
    const char* text;
  };
  const Case cases[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", kWhiteMates, "1-0 (white mates)\n"},
      {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", "a8a1", kBlackMates, "0-1 (black mates)\n"},
      // A mate ends the game before the fifty-move rule, on the 100th half-move and after it.
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", "a1a8", kWhiteMates, "1-0 (white mates)\n"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 100 80", "a1a8", kWhiteMates, "1-0 (white mates)\n"},
      {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 130 90", "a8a1", kBlackMates, "0-1 (black mates)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    set_position(c.fen);
    const std::string output = play_turn();
    EXPECT_EQ(game.result, c.result);
    EXPECT_EQ(game.game_ply, 1);
    EXPECT_NE(output.find(std::string("\n   Tavik plays ") + c.move + "\n"), std::string::npos)
        << output;
    EXPECT_TRUE(ends_with(output, std::string("\n   ") + c.text)) << output;
    EXPECT_NE(output.find("9999.98"), std::string::npos) << output;

    // A clock ample enough that the budget cannot end the search before its last depth,
    // however slow the machine: the result comes from the last iteration's root.
    uci_mode = true;
    test_mode = true;
    base_time = 0;
    set_position(c.fen);
    const std::string uci_output = play_turn(600000);
    EXPECT_TRUE(
        ends_with(uci_output, std::string("bestmove ") + c.move + "\ninfo string " + c.text))
        << uci_output;
    EXPECT_NE(uci_output.find("score mate 1 "), std::string::npos) << uci_output;
    EXPECT_EQ(testing::count_occurrences(uci_output, "bestmove"), 1u);
    uci_mode = false;
  }
}

TEST_F(ComputerMoveTest, ConsoleTurnAnnouncesThePhaseOncePlaysAndPrintsStatistics) {
  set_position("8/8/8/4k3/8/8/8/R3K3 w - - 0 1");
  const std::string first = play_turn();
  EXPECT_EQ(first.rfind("\n   Tavik is in the end of game.\n\n", 0), 0u) << first;
  EXPECT_TRUE(testing::ends_with_pattern(
      first, "\n   Tavik plays @\n\n   Elapsed time #.# - Nodes # (# nps)\n"))
      << first;
  EXPECT_EQ(game.result, kNoResult);
  EXPECT_EQ(game.game_ply, 1);
  EXPECT_EQ(game.active_color, kBlack);

  const std::string second = play_turn();
  EXPECT_EQ(second.find("is in the"), std::string::npos) << second;
  EXPECT_EQ(game.game_ply, 2);
}

TEST_F(ComputerMoveTest, UciTurnPrintsOnlyInfoLinesAndTheBestMove) {
  uci_mode = true;
  const std::string output = play_turn(60000);
  const std::string::size_type last_line = output.rfind('\n', output.size() - 2) + 1;
  EXPECT_TRUE(testing::fits_pattern(output.substr(last_line), "bestmove @\n")) << output;
  for (std::string::size_type at = 0; at < last_line; at = output.find('\n', at) + 1)
    EXPECT_EQ(output.compare(at, 5, "info "), 0) << output;
  EXPECT_EQ(output.rfind("info string Tavik is in the opening.\n"
                         "info string Time for move : 3.0 s (base time 1.0)\n",
                         0),
            0u)
      << output;
  EXPECT_EQ(game.game_ply, 1);
}

TEST_F(ComputerMoveTest, HalfmoveClockOfExactlyOneHundredAfterTheMoveIsNoResultYet) {
  set_position("8/8/8/4k3/8/8/8/R3K3 w - - 99 80");
  play_turn();
  EXPECT_EQ(game.halfmove, 100);
  EXPECT_EQ(game.result, kNoResult);
  const std::string output = play_turn();  // the root of the next search finds the draw
  EXPECT_EQ(game.result, kFiftyMoveDraw);
  EXPECT_TRUE(ends_with(output, "\n   1/2-1/2 (draw - fifty move)\n")) << output;
}

TEST_F(ComputerMoveTest, WithoutAUsableIterationTheFirstLegalMoveIsPlayed) {
  set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  const std::string expected = first_legal_move_text();
  ASSERT_FALSE(expected.empty());

  // No iteration at all.
  maximum_depth = 0;
  std::string output = play_turn();
  EXPECT_NE(output.find("\n   Tavik plays " + expected + "\n"), std::string::npos) << output;
  EXPECT_EQ(game.game_ply, 1);

  // A spent budget and no iteration that must run.
  set_position("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
  maximum_depth = 5;
  minimum_depth = 0;
  search_on_depth_limit = false;
  time_in_console_mode = -1;
  output = play_turn();
  EXPECT_NE(output.find("\n   Tavik plays " + expected + "\n"), std::string::npos) << output;
  EXPECT_EQ(output.find(" : "), std::string::npos) << output;  // no report line

  // With no legal move at all, the result is found without a search.
  set_position("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1");
  maximum_depth = 0;
  uci_mode = true;
  output = play_turn();
  EXPECT_EQ(game.result, kWhiteMates);
  EXPECT_TRUE(ends_with(output, "info string 1-0 (white mates)\nbestmove 0000\n")) << output;
}

TEST_F(ComputerMoveTest, SpentBudgetEndsTheSearchAfterTheMinimumDepth) {
  search_on_depth_limit = false;
  time_in_console_mode = -1;
  maximum_depth = 6;
  minimum_depth = 2;
  const std::string output = play_turn();
  EXPECT_NE(output.find("\n    2 "), std::string::npos) << output;
  EXPECT_EQ(output.find("\n    1 "), std::string::npos) << output;
  EXPECT_EQ(output.find("\n    3 "), std::string::npos) << output;
  EXPECT_EQ(search.depth, 3);
  EXPECT_EQ(game.game_ply, 1);
}

TEST_F(ComputerMoveTest, PositionWithoutBothKingsIsNotSearched) {
  ::testing::internal::CaptureStdout();
  set_position("8/8/8/8/8/8/8/K7 w - - 0 1");
  ::testing::internal::GetCapturedStdout();
  ASSERT_FALSE(game.kings_valid);
  std::string output = play_turn();
  EXPECT_NE(output.find("ERROR"), std::string::npos) << output;
  EXPECT_EQ(output.find("plays"), std::string::npos) << output;
  EXPECT_EQ(game.game_ply, 0);

  uci_mode = true;
  output = play_turn();
  EXPECT_TRUE(ends_with(output, "bestmove 0000\n")) << output;
  EXPECT_EQ(game.game_ply, 0);
}

// The messages of the turn as the search hands them over: codes and values, no text.
std::vector<std::pair<TurnMessage, int>> turn_messages;

TEST_F(ComputerMoveTest, TheTurnHandsItsMessagesOverAsCodesAndValues) {
  struct Case {
    const char* fen;
    std::vector<std::pair<TurnMessage, int>> expected;
  };
  const Case cases[] = {
      {kStandardStartPosition, {{TurnMessage::kPhase, kOpening}}},
      {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", {{TurnMessage::kPhase, kEndGame}}},
      {"8/8/8/8/8/8/8/K7 w - - 0 1", {{TurnMessage::kUnplayablePosition, 0}}},
  };
  const SearchHooks hooks = search.hooks;
  for (const Case& c : cases) {
    search.announced_phase = 3;
    ::testing::internal::CaptureStdout();
    set_position(c.fen);
    ::testing::internal::GetCapturedStdout();
    turn_messages.clear();
    search.hooks.message = [](TurnMessage message, int value) {
      turn_messages.emplace_back(message, value);
    };
    play_turn();
    search.hooks = hooks;
    EXPECT_EQ(turn_messages, c.expected) << c.fen;
  }
}

}  // namespace
}  // namespace tavik
