// The whole program on the nastiest input: positions it cannot play, overlong and binary lines,
// CR LF line ends, huge and negative clock values, a configuration out of range, empty games
// files and input that ends in the middle of a command sequence. Whatever comes, the program
// answers with its messages, goes on, and ends with exit code 0 at the end of its input.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/config.h"
#include "base/game_clock.h"
#include "frontend/uci.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/position.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

const std::string kNotPlayableText =
    "ERROR : The position is not playable (it needs one king of each colour, and the side not to"
    " move may not be in check).\n";
const std::string kNotPlayable = "\n   " + kNotPlayableText;
const std::string kSideNotToMoveInCheck =
    "\n   ERROR : Bad position (the side not to move is in check)\n";
const std::string kWrongKings =
    "\n   ERROR : Bad position (there must be one king of each colour)\n";
const std::string kEmptyGame = "\n   The game list is empty.\n";
const std::string kNotSetUp =
    "\n   ERROR : The position is not set up; the position and the game stay as they were.\n";
// "uci" read after the console prompt ends the prompt's line first.
const std::string kIdentification = "\n" + kUciIdentification;

// The number of half-moves the game list at the end of an answer shows.
std::string::size_type listed_moves(const std::string& answer) {
  const std::string::size_type last = answer.rfind(kPrompt);
  const std::string list =
      last == std::string::npos ? answer : answer.substr(last + kPrompt.size());
  if (list == kEmptyGame) return 0;
  return count_occurrences(list, "\n") - 1;
}

// A white pawn on d7 could take the black king at once: no game can be played from here.
constexpr const char* kKingInTake = "4k3/3P4/8/8/8/8/8/4K3 w - - 0 1";

// Such positions come only from the configured start position: a set-up by command refuses
// them.
TEST(UnplayablePositionTest, TypedMovesAreRefusedAndDebugCommandsStillWork) {
  const std::string answer = answer_from_start_position(
      kKingInTake, "force\nd7e8q\ne1e2\ngame\nperft 1\nmoves\nhposition\ngame\n");
  const std::string head = kSideNotToMoveInCheck + kPrompt + "\n   Tavik is in forced mode.\n" +
                           kPrompt + kNotPlayable + kPrompt + kNotPlayable + kPrompt + kEmptyGame +
                           kPrompt;
  ASSERT_EQ(answer.substr(0, head.size()), head) << answer;
  // Four promotions, four captures of the king that promote, five king moves.
  EXPECT_NE(answer.find("\nd7e8q: 1\n"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\nNodes searched: 13\n"), std::string::npos) << answer;
  EXPECT_NE(answer.find("\n   Number of legal moves : 13\n"), std::string::npos) << answer;
  EXPECT_EQ(answer.substr(answer.size() - kEmptyGame.size()), kEmptyGame);
}

TEST(UnplayablePositionTest, PositionWithoutKingsRefusesMovesUntilAPlayableOneIsSet) {
  EXPECT_EQ(answer_from_start_position("8/8/8/8/8/8/4P3/8 w - - 0 1",
                                       "force\ne2e4\nposition fen rnbqkbnr/pppppppp/8/8/8/8/"
                                       "PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves e2e4\ngame\n"),
            kWrongKings + kPrompt + "\n   Tavik is in forced mode.\n" + kPrompt + kNotPlayable +
                kPrompt + kPrompt + "\n 1 e2-e4 \n");
}

TEST(UnplayablePositionTest, UciMovesAndGoAreRefused) {
  const ProgramRun run =
      run_with_config(kQuickEngineConfig + "start_position " + kKingInTake + "\n",
                      "uci\nposition startpos moves d7e8q e8d8\ngame\ngo wtime 1000 btime 1000\n"
                      "position startpos moves\ngo\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  const std::string in_check =
      "info string ERROR : Bad position (the side not to move is in check)\n";
  const std::string head = kBanner + kSideNotToMoveInCheck + kPrompt + kIdentification + in_check +
                           "info string " + kNotPlayableText + kEmptyGame;
  ASSERT_EQ(run.output.substr(0, head.size()), head) << run.output;
  // Both searches are refused with the null move; nothing was played.
  EXPECT_EQ(count_occurrences(run.output, "bestmove "), 2u) << run.output;
  EXPECT_EQ(count_occurrences(run.output, "bestmove 0000\n"), 2u) << run.output;
  // A "moves" part without moves asks for no move: only the position's own message, then the
  // refusal of "go".
  EXPECT_NE(run.output.find(in_check + "info string " + kNotPlayableText + "bestmove 0000\n"),
            std::string::npos)
      << run.output;
}

TEST(NastyInputTest, OverlongLineIsReportedAndDroppedWhole) {
  // A knight shuffle of 20,000 moves (100,024 characters): longer than any game's position
  // line. None of it is played (no cut move list), and the next line is read as usual.
  const char* const shuffle[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string line = "position startpos moves";
  for (int ply = 0; ply < 20000; ++ply) line += std::string(" ") + shuffle[ply % 4];
  const std::string answer = answer_of("force\n" + line + "\ngame\n");
  EXPECT_EQ(answer, "\n   Tavik is in forced mode.\n" + kPrompt +
                        "\n   ERROR : The input line is longer than 8191 characters, it is"
                        " dropped.\n" +
                        kPrompt + kEmptyGame);
}

TEST(NastyInputTest, BinaryAndNulBytesInLines) {
  struct Case {
    std::string line;
    std::string answer;
  };
  const Case cases[] = {
      // A NUL byte ends the text the readers see.
      {std::string("tr\0ee", 5), "\n   ERROR : Unknown input : tr\n"},
      {std::string("\0tree", 5), "\n   ERROR : Unknown input : \n"},
      {std::string("e2e4\0e7e5", 9), "\n 1 e2-e4 \n"},
      // Other bytes are echoed as they came.
      {"\x01\x02\x7f\xff\xfe", "\n   ERROR : Unknown input : \x01\x02\x7f\xff\xfe\n"},
      {"\xe9"
       "2e4",
       "\n   ERROR : Unknown input : \xe9"
       "2e4\n"},
      {"e2\xff"
       "4",
       "\n   ERROR : Unknown input : e2\xff"
       "4\n"},
      {"e\xff"
       "e4",
       "\n   ERROR : Unknown input : e\xff"
       "e4\n"},
      {"e2e4\xff",
       "\n   ERROR : e2e4\xff is not a move: it is the move e2e4 followed by \"\xff\".\n"},
      {"position startpos moves e2e4 \x01\x02",
       "\n   ERROR : The move \x01\x02 of the position"
       " command is not legal, the moves after it are"
       " dropped.\n"},
      {"position fen \xff\xfe\x01",
       "\n   ERROR : Bad position (unknown piece): \"\xff\" on rank 8\n"
       "\n   ERROR : Bad position (too few squares): rank 8 has 3\n" +
           kWrongKings + kNotSetUp},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string answer = answer_of("force\n" + c.line + "\ngame\n");
    const std::string head = "\n   Tavik is in forced mode.\n" + kPrompt;
    EXPECT_EQ(answer.substr(0, head.size()), head);
    EXPECT_NE(answer.find(c.answer), std::string::npos) << answer;
  }
}

TEST(NastyInputTest, CarriageReturnsBeforeLineFeedsAreDropped) {
  const ProgramRun run =
      run_with_config(kQuietConfig,
                      "force\r\ntree\r\ne2e4\r\nisready\r\nposition startpos moves e2e4 e7e5\r\n"
                      "game\r\nquit\r\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n   Tavik is in forced mode.\n" + kPrompt +
                            "\n   Only available in debug mode.\n" + kPrompt + kPrompt +
                            "readyok\n" + kPrompt + kPrompt + "\n 1 e2-e4 \n 2 e7-e5 \n" + kPrompt +
                            "\n");
}

TEST(NastyInputTest, MalformedMovesInAPositionListAreRefused) {
  struct Case {
    const char* moves;
    const char* refused;  // the move the error names
    int played;           // half-moves played before it
  };
  const Case cases[] = {
      {"e2e4 e7e5 e1e3", "e1e3", 2},
      {"e2e4q", "e2e4q", 0},
      {"e2e4 e7e8", "e7e8", 1},
      {"E2E4", "E2E4", 0},
      {"e2e4 e2e4", "e2e4", 1},
      {"e1g1", "e1g1", 0},
      {"e2e4 e7e5 0000", "0000", 2},
      {"a1", "a1", 0},
      {"i9i9", "i9i9", 0},
      {"e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2 e8e7 e2e3 e7e6 e3e3", "e3e3", 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.moves);
    const std::string answer =
        answer_of(std::string("force\nposition startpos moves ") + c.moves + "\ngame\n");
    EXPECT_NE(answer.find(std::string("\n   ERROR : The move ") + c.refused +
                          " of the position command is not legal, the moves after it are"
                          " dropped.\n"),
              std::string::npos)
        << answer;
    EXPECT_EQ(listed_moves(answer), static_cast<std::string::size_type>(c.played)) << answer;
  }
}

TEST(NastyInputTest, OddPositionsAreSearchedOrRefused) {
  struct Case {
    const char* fen;
    const char* bestmove;  // the exact answer, or null when any real move will do
  };
  const Case cases[] = {
      {"8/8/8/8/8/8/8/8 w - - 0 1", "bestmove 0000\n"},           // no kings
      {"4k3/8/8/8/8/8/8/8 b - - 0 1", "bestmove 0000\n"},         // one king
      {"4k3/3P4/8/8/8/8/4r3/4K3 w - - 0 1", "bestmove 0000\n"},   // both in check
      {"3k4/pppppppp/8/8/8/8/QQQQQQQQ/Q3K3 b - - 0 1", nullptr},  // nine queens
      {"3k4/pppppppp/8/8/8/8/QQQQQQQQ/Q3K3 w - - 0 1", nullptr},
      {"          ", "bestmove 0000\n"},  // only blanks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fen);
    const ProgramRun run =
        run_with_config(kQuickEngineConfig + "start_position " + c.fen + "\n",
                        "uci\nposition startpos\ngo wtime 1000 btime 1000\nquit\n");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output;
    if (c.bestmove != nullptr)
      EXPECT_NE(run.output.find(c.bestmove), std::string::npos) << run.output;
    else
      EXPECT_EQ(run.output.find("bestmove 0000"), std::string::npos) << run.output;
  }
}

TEST(NastyInputTest, NegativeAndHugeClockValues) {
  const char* const gos[] = {
      "go wtime -5 btime -5 winc -1 binc -1",
      "go wtime 0 btime 0",
      "go wtime 99999999999999999999 btime 99999999999999999999 winc 99999999999 binc 999999999999",
      "go wtime -2147483648 btime 2147483647 winc -2147483648 binc 2147483647",
      "go wtime -99999999999999999999 btime 1 movestogo -3 movetime -9 depth 9999999999 nodes -1",
      "go wtime 1e9 btime 0x7fffffff winc - binc +",
  };
  std::string input = "uci\n";
  for (const char* go : gos)
    input += std::string("ucinewgame\nposition startpos moves e2e4\n") + go + "\n";
  const ProgramRun run = run_with_config(kQuickEngineConfig, input + "quit\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(count_occurrences(run.output, "bestmove "), std::size(gos)) << run.output;
  EXPECT_EQ(run.output.find("bestmove 0000"), std::string::npos) << run.output;
}

TEST(NastyInputTest, ConfigurationWithEveryKeyOutOfRange) {
  const std::string config =
      "book_use maybe\nlog_use 1\nshow_board YES\ntest_mode\nsearch_on_depth_limit yes please\n"
      "maximum_depth 99999999999\nmaximum_quiet_depth -99999999999\nminimum_depth -7\n"
      "maximum_search_time -99999999999\ntime_in_console_mode 99999999999\n"
      "start_position 4k3/pppppppp/8/8/8/8/PPPPPPPP/4K3 w KQkq z9 -1 +5;\n";
  const ProgramRun run = run_with_config(config, "play\ngame\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  for (const char* message : {
           "   ERROR : Unknown value for parameter book_use (maybe)\n",
           "   ERROR : Unknown value for parameter log_use (1)\n",
           "   ERROR : Unknown value for parameter show_board (YES)\n",
           "   ERROR : Unknown value for parameter test_mode ()\n",
           "\n   WARNING : maximum_depth 2147483647 is out of range, 31 is used instead.\n",
           "\n   WARNING : minimum_depth -7 is out of range, 0 is used instead.\n",
           "\n   WARNING : maximum_quiet_depth -2147483648 is out of range, 0 is used instead.\n",
           "\n   ERROR : Bad position (file for ep square)",
           "\n   ERROR : Bad position (Halfmove is not a digit)",
       })
    EXPECT_NE(run.output.find(message), std::string::npos) << message << "\n" << run.output;
  // The engine thinks for the negative time of maximum_search_time: it plays at once.
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
  EXPECT_NE(run.output.find("\n 1 "), std::string::npos) << run.output;
}

TEST(NastyInputTest, UnplayableStartPositionOfTheConfiguration) {
  for (const char* start : {"     ", "8/8/8/8/8/8/8/8 w - - 0 1", "4k3/3P4/8/8/8/8/8/4K3 w"}) {
    SCOPED_TRACE(start);
    const ProgramRun run = run_with_config(kQuickEngineConfig + "start_position " + start + "\n",
                                           "play\ne2e4\nnew\ngame\nposition startpos\ngo\nquit\n");
    EXPECT_EQ(run.exit_code, 0);
    // The typed move, "play" and "go" are refused.
    EXPECT_EQ(count_occurrences(run.output, kNotPlayable), 3u) << run.output;
    EXPECT_EQ(run.output.find("Tavik plays"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(kEmptyGame), std::string::npos) << run.output;
  }
}

TEST(NastyInputTest, EmptyAndOneLineGamesFiles) {
  for (const char* games : {"", "1.e2-e4 e7-e5 \n", "1.e2-e4 e7-e5 ", "\n"}) {
    SCOPED_TRACE(games);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
    sandbox.write_file("etc/games.txt", games);
    const ProgramRun run = sandbox.run("makebook\nhtest\nbook\nplay\nquit\n");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.output.find("   Tavik write 0 lines in its openings book.\n\n"),
              std::string::npos)
        << run.output;
    EXPECT_NE(run.output.find("\n   Tavik has detected 0 collision(s) for 0 games.\n"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(sandbox.read_file("etc/opening_book.txt"), "");
    // An empty book holds no fitting line: the engine searches.
    EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
  }
}

TEST(NastyInputTest, EndOfInputInTheMiddleOfACommandSequence) {
  struct Case {
    const char* input;
    const char* last_answer;  // what the run prints last
  };
  const Case cases[] = {
      // The last line has no line feed: it is read and carried out all the same.
      {"uci\nposition startpos moves e2e4\ngo wtime 100", "bestmove "},
      {"uci\nposition startpos moves e2e4 e7", "dropped.\n"},
      {"uci\nposition fen ", "as they were.\n"},
      {"uci\ngo wtime", "ERROR : Missing argument with uci command.\n"},
      {"force\nposition startpos moves", "\nTavik -> \n"},
      {"force\ne9", "\n   ERROR : e9 is not a move: \"9\" is not a rank (1 to 8).\n\nTavik -> \n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    const ProgramRun run = run_with_config(kQuickEngineConfig, c.input);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(run.timed_out);
    EXPECT_NE(run.output.rfind(c.last_answer), std::string::npos) << run.output;
  }
}

// In-process: after any of these lines the position stays consistent.
class NastyLineInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_engine();
    show_board = false;
    book_use = false;
  }
  void TearDown() override {
    uci_mode = false;
    forced_mode = false;
    reset_engine();
  }
};

TEST_F(NastyLineInProcessTest, UnplayablePositionKeepsItsKeyThroughRefusedMoves) {
  std::strcpy(start_position, "rnbqkbnr/pppPPPP0PPP/PNBQKBNR w KQkq f6 0 3");
  captured_output([] { parse_uci_command("position startpos"); });
  ASSERT_FALSE(game.kings_valid);
  const HashKey key = game.h_position;
  const int castling = game.castle_status[0];
  const std::string refused =
      captured_output([] { parse_uci_command("position startpos moves d7e8q e8e7"); });
  std::strcpy(start_position, kStandardStartPosition);
  EXPECT_NE(refused.find(kNotPlayable), std::string::npos) << refused;
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_TRUE(game.h_position == key);
  EXPECT_EQ(game.castle_status[0], castling);
  EXPECT_EQ(check_board_invariants(), nullptr);
}

}  // namespace
}  // namespace tavik::testing
