// The console commands for play: take-backs, set-up, thinking time and depth.

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "frontend/main_loop.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/position.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

// These answers are compared byte for byte, so the line feeds at both ends count. They are plain
// character pointers and two of them cannot be added directly: each sum needs a std::string, such
// as kPrompt or prompts(), among its first two operands.
constexpr const char* kForced = "\n   Tavik is in forced mode.\n";
constexpr const char* kOneBack = "\n   Tavik took back one half-move.\n";
constexpr const char* kTwoBack = "\n   Tavik took back two half-moves.\n";
constexpr const char* kNoMoveBack = "\n   ERROR : There is no move to take back.\n";
constexpr const char* kNotTwoBack = "\n   ERROR : There are not two moves to take back.\n";

// Gives the output of a run of commands that print nothing but the next prompt. After "force", the
// three moves e4, e5 and Nf3 give prompts(4): one prompt after the answer to force and one after
// each silent move. A count of zero gives an empty string.
std::string prompts(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kPrompt;
  return text;
}

TEST(TakeBackTest, UndoAndRemoveTakeBackOneAndTwoHalfMoves) {
  // Three half-moves are played. undo drops Nf3 and leaves the two that game lists, then remove
  // drops both and leaves none. The list numbers half-moves, so e7-e5 is entry 2. The expected
  // text has no prompt before the first answer or after the last one.
  EXPECT_EQ(answer_of("force\ne4\ne5\nNf3\nundo\ngame\nremove\ngame\n"),
            kForced + prompts(4) + kOneBack + kPrompt + "\n 1 e2-e4 \n 2 e7-e5 \n" + kPrompt +
                kTwoBack + kPrompt + "\n   The game list is empty.\n");
}

TEST(TakeBackTest, TooFewMovesAreAnErrorAndNothingChanges) {
  // On an empty record the two commands give different errors, so each message is checked on its
  // own.
  EXPECT_EQ(answer_of("undo\nremove\n"), kNoMoveBack + kPrompt + kNotTwoBack);
  // remove takes back two half-moves or none. With only e4 played it refuses, and game must still
  // list that move.
  EXPECT_EQ(answer_of("force\ne4\nremove\ngame\n"),
            kForced + prompts(2) + kNotTwoBack + kPrompt + "\n 1 e2-e4 \n");
  // A set-up position starts the record: nothing before it can be taken back.
  EXPECT_EQ(answer_of("force\ne4\nposition startpos moves d2d4\nremove\nundo\nundo\ngame\n"),
            kForced + prompts(3) + kNotTwoBack + kPrompt + kOneBack + kPrompt + kNoMoveBack +
                kPrompt + "\n   The game list is empty.\n");
}

TEST(TakeBackTest, TheBoardIsDrawnAfterATakeBack) {
  const ProgramRun run =
      run_with_config("show_board yes\nbook_use no\n", "force\ne4\nundo\nquit\n");
  // The message of the take-back comes before the board, and the board is the starting one again.
  // force changes no position and draws none. The last line feed is the one quit prints.
  EXPECT_EQ(run.output, kBanner + kStartBoard + kPrompt + kForced + kPrompt + kBoardAfterE2E4 +
                            kPrompt + kOneBack + kStartBoard + kPrompt + "\n");
}

TEST(TakeBackTest, AfterATakeBackTheEngineWaitsForTheUser) {
  // The engine answers e4; undo takes its answer back and leaves black's move to the user,
  // remove takes back a pair and leaves white's move to the user.
  const ProgramRun run =
      run_with_config(kQuickEngineConfig, "e4\nundo\ngame\nremove\ngame\nquit\n");
  // The count of one covers the whole run: the engine answered e4 and then did not move again. An
  // engine that kept its colour after undo would replay Black's move at once and make the count
  // two.
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
  EXPECT_NE(run.output.find(kOneBack + kPrompt + "\n 1 e2-e4 \n" + kPrompt), std::string::npos)
      << run.output;
  // One half-move left: remove refuses, and the engine still waits.
  EXPECT_NE(run.output.find(kNotTwoBack + kPrompt + "\n 1 e2-e4 \n" + kPrompt + "\n"),
            std::string::npos)
      << run.output;
}

TEST(TakeBackTest, RemoveInAGameWithTheEngineLeavesTheSameSideToMove) {
  const ProgramRun run = run_with_config(kQuickEngineConfig, "e4\nremove\ngame\nd4\ngame\nquit\n");
  // One engine move answers e4 and one answers d4. Taking back a pair leaves White to move again,
  // so the engine goes on playing Black without being told.
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 2u) << run.output;
  EXPECT_NE(run.output.find(kTwoBack + kPrompt + "\n   The game list is empty.\n"),
            std::string::npos)
      << run.output;
  // The text stops after the number of the second half-move, because the test does not depend on
  // which reply the engine chooses.
  EXPECT_NE(run.output.find("\n 1 d2-d4 \n 2 "), std::string::npos) << run.output;
}

// In-process: every take-back gives back the very position the game had at that ply.
class TakeBackInProcessTest : public ::testing::Test {
 protected:
  // Forced mode lets the test type the moves of both sides without an engine reply in between. The
  // board is switched off because the answer to undo is compared with the bare message.
  void SetUp() override {
    reset_engine();
    show_board = false;
    forced_mode = true;
  }
  // The engine state is global to the process, so forced mode is cleared and the engine reset
  // before another test runs.
  void TearDown() override {
    forced_mode = false;
    reset_engine();
  }
};

TEST_F(TakeBackInProcessTest, TakeBacksRestoreEachEarlierPositionExactly) {
  // Castling on both wings, en passant, captures, a promotion with capture, from a set-up
  // position with clocks of its own.
  handle_input_line("setboard r3k2r/1p4P1/8/8/1p6/8/P7/R3K2R w KQkq - 3 20");
  // The index into this vector is the game ply: entry 0 is the set-up position, where game_ply is
  // 0 although the FEN gives move 20. Ten moves make eleven snapshots.
  std::vector<Snapshot> positions{Snapshot::take()};
  std::vector<HashKey> keys{game.h_position};
  for (const char* move :
       {"a4", "bxa3", "O-O", "O-O-O", "gxh8=Q", "Rxh8", "Rxa3", "Rh1+", "Kxh1", "b5"}) {
    captured_output([&] { handle_input_line(move); });
    // Checked before the new snapshot is added, so after the first move the size is still 1 and
    // the ply must be 1. A refused move would shift every later index, hence ASSERT, which stops
    // the test here.
    ASSERT_EQ(game.game_ply, static_cast<int>(positions.size())) << move;
    positions.push_back(Snapshot::take());
  }
  while (game.game_ply > 0) {
    // Kept because undo lowers game_ply, and the check after it needs the old value.
    const int ply = game.game_ply;
    EXPECT_EQ(captured_output([] { handle_input_line("undo"); }), kOneBack);
    ASSERT_EQ(game.game_ply, ply - 1);
    EXPECT_TRUE(Snapshot::take() == positions[static_cast<std::size_t>(game.game_ply)]) << ply;
    // The exclusive or turns one colour into the other, so the engine holds the side that is not
    // to move and waits for the user after each undo.
    EXPECT_EQ(game.computer_color, game.active_color ^ 1);
  }
}

TEST(SetboardTest, SetsUpThePositionAndDrawsTheBoard) {
  const ProgramRun run = run_with_config(
      "show_board yes\nbook_use no\n",
      "force\ne4\nsetboard rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\ngame\nundo\n"
      "quit\n");
  std::string board_after_e4 = kBoardAfterE2E4;
  // The FEN is the position after e4, so the drawing matches the one after the move except for the
  // ply. A set-up starts a new record, which makes that 0 instead of 1.
  board_after_e4.replace(board_after_e4.find("1 (game_ply)"), 1, "0");
  EXPECT_EQ(run.output, kBanner + kStartBoard + kPrompt + kForced + kPrompt + kBoardAfterE2E4 +
                            kPrompt + board_after_e4 + kPrompt + "\n   The game list is empty.\n" +
                            kPrompt + kNoMoveBack + kPrompt + "\n");
}

// The FEN faults that used to load a position (on rank 1, after it, in the en-passant field
// and after the clocks) are refused alike by setboard, a PGN FEN tag and "position fen", each
// naming what is wrong, and reported when the configured start position has them.
TEST(FenSetUpTest, EveryEntryHoldsTheFieldsToTheSameRule) {
  // The overlong rank 4K2RR counts 4+1+2+1+1 = 9 files. An en-passant square on e3 is one that
  // White's pawn has just passed, which fits only with Black to move.
  const struct {
    const char* fen;
    const char* message;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K3/8 w - - 0 1", "Bad position (more than 8 ranks): \"/8\" after rank 1"},
      {"4k3/8/8/8/8/8/8/4K2RR w - - 0 1", "Bad position (rank too long): rank 1"},
      {"4k3/8/8/8/8/8/8/4K3x w - - 0 1", "Bad position (rank): \"x\" after rank 1"},
      {"4k3/8/8/8/8/8/8/4K3 w - e9 0 1", "Bad position (rank for ep square): \"e9\""},
      {"4k3/8/8/8/8/8/8/4K3 w - e66 0 1", "Bad position (rank for ep square): \"e66\""},
      {"4k3/8/8/8/4P3/8/8/4K3 w - e3 0 1",
       "Bad position (rank for ep square): \"e3\", but with white to move it is on rank 6"},
      {"4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra",
       "Bad position (text after the fullmove number): \"extra\""},
  };
  const std::string not_set_up = "ERROR : The position is not set up";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
    sandbox.write_file("game.pgn", std::string("[FEN \"") + c.fen + "\"]\n*\n");
    const std::string fen = c.fen;
    // e4 is played first so that there is a game to lose. Both refusals before "game" must leave
    // it listed, and force keeps the engine from adding a reply of its own.
    const ProgramRun run =
        sandbox.run("force\ne4\nsetboard " + fen + "\npgnload game.pgn\ngame\nuci\nposition fen " +
                    fen + " moves e1d1\nd\nquit\n");
    // One report each from setboard, pgnload and position fen. The same three entries account for
    // the count of refusals below.
    EXPECT_EQ(count_occurrences(run.output, std::string("ERROR : ") + c.message), 3u) << run.output;
    EXPECT_EQ(count_occurrences(run.output, not_set_up), 3u) << run.output;
    EXPECT_NE(run.output.find("\n 1 e2-e4 \n"), std::string::npos) << run.output;
    // The configured start position is reported at start-up and on "new".
    const ProgramRun started =
        run_with_config(kQuietConfig + "start_position " + fen + "\n", "new\nquit\n");
    EXPECT_EQ(count_occurrences(started.output, std::string("ERROR : ") + c.message), 2u)
        << started.output;
  }
}

TEST(SetboardTest, FaultyPositionsGetTheMessagesOfTheSetUp) {
  const std::string not_set_up =
      "\n   ERROR : The position is not set up; the position and the game stay as they were.\n";
  // A refused set-up prints two messages: first the particular fault, then the general one saying
  // that nothing changed.
  EXPECT_EQ(answer_of("setboard 8/8/8/8/8/8/8/K6k x - - 0 1\n"),
            "\n   ERROR : Bad position (unknown color): \"x\"\n" + not_set_up);
  // The game goes on: the move typed before the faulty set-up is still in it.
  EXPECT_EQ(answer_of("force\ne4\nsetboard 8/8/8/8/8/8/8/8 w - - 0 1\ngame\n"),
            kForced + prompts(2) +
                "\n   ERROR : Bad position (there must be one king of each colour)\n" + not_set_up +
                kPrompt + "\n 1 e2-e4 \n");
  // A missing FEN and one made only of blanks count as the same error, which shows an example and
  // does not go through the messages for a faulty position.
  for (const char* line : {"setboard", "setboard ", "setboard    "}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(answer_of(std::string(line) + "\n"),
              "\n   ERROR : setboard needs a position in FEN, as in setboard"
              " 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\n");
  }
  // The command word must end where its name ends; a longer word is unknown input, not setboard
  // with an argument.
  EXPECT_EQ(answer_of("setboardx\n"), "\n   ERROR : Unknown input : setboardx\n");
}

// A set-up that reports a fault, at the console or in UCI mode, leaves everything as it was:
// the board, the piece lists, the game record, whose turn it is, the result and the book.
TEST(SetboardTest, RefusedSetUpLeavesThePositionAndTheGameAsTheyWere) {
  // The faults lie at different depths: in the piece field, in later fields, and in positions that
  // read well but break a rule, such as the pawn on d7 attacking the king on e8 with White to
  // move. A set-up that wrote to the game while still reading would fail on the later ones.
  const char* const kFaultyFens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNx w KQkq - 0 1",  // one bad letter
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP w KQkq - 0 1",           // a rank short
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",  // 9 is no digit of a rank
      "4k3/8/8/8/8/8/8/4K3 v - - 0 1",                             // the side to move
      "4k3/8/8/8/8/8/8/4K3 w - z6 0 1",                            // the en-passant field
      "4k3/8/8/8/8/8/8/4K3 w - - x 1",                             // a clock
      "4k3/8/8/8/8/8/8/8 w - - 0 1",                               // a king missing
      "4k3/3P4/8/8/8/8/8/4K3 w - - 0 1",                           // the king can be taken
  };
  for (const bool uci : {false, true}) {
    for (const char* fen : kFaultyFens) {
      SCOPED_TRACE(std::string(uci ? "position fen " : "setboard ") + fen);
      reset_engine();
      show_board = false;
      // Switched on so that a refused set-up that turned the book off would show.
      book_use = true;
      for (const char* move : {"e4", "c5", "Nf3"})
        captured_output([&] { handle_input_line(move); });
      // After three half-moves Black is to move, so this makes it the engine's turn, which the
      // refusal must leave as it is.
      game.computer_color = kBlack;
      const Snapshot before = Snapshot::take();
      std::vector<int> codes;
      // The codes of the played moves are copied before the set-up. Comparing the two vectors
      // later catches a changed move and also a changed number of plies.
      for (int ply = 0; ply < game.game_ply; ++ply) codes.push_back(game.move_history[ply].code);
      uci_mode = uci;
      // In UCI mode the line also carries d7d6, which is legal in the game being played. If the
      // moves were still carried out after the position was refused, they would land on the old
      // board and the snapshot would differ.
      const std::string printed = captured_output([&] {
        handle_input_line(
            ((uci ? "position fen " : "setboard ") + std::string(fen) + (uci ? " moves d7d6" : ""))
                .c_str());
      });
      // Put back before the checks, since the undo below is a console command and is expected to
      // give the console answer.
      uci_mode = false;
      EXPECT_NE(printed.find("ERROR : Bad position"), std::string::npos) << printed;
      EXPECT_NE(printed.find("ERROR : The position is not set up; the position and the game stay"
                             " as they were.\n"),
                std::string::npos)
          << printed;
      EXPECT_TRUE(Snapshot::take() == before);
      std::vector<int> codes_after;
      for (int ply = 0; ply < game.game_ply; ++ply)
        codes_after.push_back(game.move_history[ply].code);
      EXPECT_EQ(codes_after, codes);
      EXPECT_EQ(game.computer_color, kBlack);
      EXPECT_EQ(game.result, kNoResult);
      EXPECT_TRUE(game.kings_valid);
      EXPECT_TRUE(book_use);
      EXPECT_EQ(check_board_invariants(), nullptr);
      // The game goes on from where it stood, and takes back as before.
      EXPECT_EQ(captured_output([] { handle_input_line("undo"); }), kOneBack);
      // Three half-moves were played and one was taken back.
      EXPECT_EQ(game.game_ply, 2);
    }
  }
  reset_engine();
}

TEST(SetboardTest, TheBookSettingStaysAndTheUserMovesNext) {
  reset_engine();
  // The set-up is tried with the book on and then off, since a set-up that forced either value
  // would pass one of the two checks. The side to move changes as well, and the engine gets the
  // other colour.
  book_use = true;
  captured_output([] { handle_input_line("setboard 4k3/8/8/8/8/8/4P3/4K3 b - - 0 1"); });
  EXPECT_TRUE(book_use);
  EXPECT_EQ(game.active_color, kBlack);
  EXPECT_EQ(game.computer_color, kWhite);
  book_use = false;
  captured_output([] { handle_input_line("setboard 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1"); });
  EXPECT_FALSE(book_use);
  reset_engine();
}

TEST(SearchLimitTest, MessagesAndErrorsOfStAndSd) {
  const std::string st_error =
      "\n   ERROR : st needs a whole number of seconds from 1 to 86400, as in st 10\n";
  const std::string sd_error =
      "\n   ERROR : sd needs a whole number of plies from 1 to 31, as in sd 6\n";
  struct Case {
    const char* line;
    std::string answer;
  };
  // The accepted cases cover both ends of each range, the singular wording for 1, and extra blanks
  // around the number. The refused ones include values just outside the range, signs, fractions,
  // trailing text, and a number too large for a 64-bit integer.
  const Case cases[] = {
      {"st 10", "\n   Tavik will think 10 seconds per move.\n"},
      {"st 1", "\n   Tavik will think 1 second per move.\n"},
      {"st  86400 ", "\n   Tavik will think 86400 seconds per move.\n"},
      {"sd 6", "\n   Tavik will search at most 6 plies.\n"},
      {"sd 1", "\n   Tavik will search at most 1 ply.\n"},
      {"sd 31", "\n   Tavik will search at most 31 plies.\n"},
      {"st", st_error},
      {"st 0", st_error},
      {"st -5", st_error},
      {"st 1.5", st_error},
      {"st 86401", st_error},
      {"st ten", st_error},
      {"st 5s", st_error},
      {"st 99999999999999999999", st_error},
      {"sd", sd_error},
      {"sd 0", sd_error},
      {"sd 32", sd_error},
      {"sd +3", sd_error},
      {"sd 3 4", sd_error},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(answer_of(std::string(c.line) + "\n"), c.answer);
  }
  EXPECT_EQ(answer_of("sdx\n"), "\n   ERROR : Unknown input : sdx\n");
}

TEST(SearchLimitTest, StAndSdSetTheSearchForThisRunAndBadValuesChangeNothing) {
  reset_engine();
  // Set beforehand so that the check below proves that st switches the depth limit off.
  search_on_depth_limit = true;
  captured_output([] { handle_input_line("st 3"); });
  // The command takes seconds and the setting holds milliseconds, so 3 becomes 3000.
  EXPECT_EQ(time_in_console_mode, 3000);
  EXPECT_FALSE(search_on_depth_limit);
  captured_output([] { handle_input_line("st 0"); });
  EXPECT_EQ(time_in_console_mode, 3000);
  captured_output([] { handle_input_line("sd 7"); });
  EXPECT_EQ(maximum_depth, 7);
  // 40 is above the limit of 31, so the 7 from the command before must stay.
  captured_output([] { handle_input_line("sd 40"); });
  EXPECT_EQ(maximum_depth, 7);
  reset_engine();
}

TEST(SearchLimitTest, SdLimitsTheSearchAndTheConfigurationFileStays) {
  ProgramSandbox sandbox;
  const std::string config = with_every_key(
      "show_board no\nbook_use no\nmaximum_depth 6\nminimum_depth 1\nmaximum_quiet_depth 4\n"
      "time_in_console_mode 100000\n");
  sandbox.write_file("etc/config_file.txt", config);
  const ProgramRun run = sandbox.run("sd 2\nst 20\nplay\nquit\n");
  // Search rows begin with their depth. A row for depth 2 and none for depth 3 shows that sd 2
  // overrides the configured maximum of 6.
  EXPECT_NE(run.output.find("\n    2 "), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("\n    3 "), std::string::npos) << run.output;
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
  // The file must be unchanged to the byte: the limits typed at the console last only for the run.
  EXPECT_EQ(sandbox.read_file("etc/config_file.txt"), config);
}

// "level" shows the strength and sets it as UCI_LimitStrength and UCI_Elo do; Skill Level is
// told on the same scale; a bad value changes nothing.
TEST(StrengthLevelCommandTest, LevelShowsAndSetsTheStrength) {
  const std::string full = "\n   Tavik plays at full strength.\n";
  const std::string error =
      "\n   ERROR : level needs off or an Elo from 600 to 1800, as in level 1200\n";
  const std::string at_900 = "\n   Tavik plays at the level of 900 Elo.\n";
  struct Case {
    const char* commands;
    std::string answer;
  };
  // 1800, the top of the scale, counts as full strength. Skill Level 10 shows as 1200, the middle
  // of 600 to 1800. The setoption lines answer with nothing but a prompt, and after six refused
  // values the level is still 900.
  const Case cases[] = {
      {"level\n", full},
      {"level 1200\nlevel\n", "\n   Tavik will play at the level of 1200 Elo.\n" + kPrompt +
                                  "\n   Tavik plays at the level of 1200 Elo.\n"},
      {"level  600 \nlevel off\nlevel\n", "\n   Tavik will play at the level of 600 Elo.\n" +
                                              kPrompt + "\n   Tavik will play at full strength.\n" +
                                              kPrompt + full},
      {"level 1800\n", "\n   Tavik will play at full strength.\n"},
      {"setoption name Skill Level value 10\nlevel\n",
       kPrompt + "\n   Tavik plays at the level of 1200 Elo.\n"},
      {"setoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 900\nlevel\n",
       kPrompt + kPrompt + at_900},
      {"level 900\nlevel 599\nlevel 1801\nlevel strong\nlevel 12 00\nlevel -700\nlevel +950\n"
       "level\n",
       "\n   Tavik will play at the level of 900 Elo.\n" + kPrompt + error + kPrompt + error +
           kPrompt + error + kPrompt + error + kPrompt + error + kPrompt + error + kPrompt +
           at_900},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    EXPECT_EQ(answer_of(c.commands), c.answer);
  }
  // The interface sees the level as the options' values.
  const std::string options = run_with_config(kQuietConfig, "level 1000\nuci\nquit\n").output;
  // The uci answer gives the current values as the defaults, so level 1000 appears as a limit
  // switched on and an Elo of 1000.
  EXPECT_NE(options.find("option name UCI_LimitStrength type check default true\n"
                         "option name UCI_Elo type spin default 1000 min 600 max 1800\n"),
            std::string::npos)
      << options;
}

// At a level the rows start at depth 1, whatever minimum_depth says (5 here), one row per
// iteration at its end, as the documents tell.
TEST(StrengthLevelCommandTest, ALevelReportsEveryIterationFromDepthOne) {
  const ProgramRun run = run_with_config(kQuietConfig +
                                             "maximum_depth 20\nmaximum_quiet_depth 30\n"
                                             "minimum_depth 5\ntime_in_console_mode 5000\n",
                                         "level 1200\ne2e4\nquit\n");
  std::vector<int> depths;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) {
    int depth = 0;
    double score = 0;
    long long seconds = 0, nodes = 0, quiet = 0;
    char colon = 0;
    // A line counts as a search row only if it has five numbers and then a colon. sscanf returns
    // the number of fields it filled, so prompts, messages and other text give less than 6 and are
    // passed over.
    if (std::sscanf(line.c_str(), "%d %lf %lld %lld %lld %c", &depth, &score, &seconds, &nodes,
                    &quiet, &colon) == 6 &&
        colon == ':')
      depths.push_back(depth);
  }
  // Without at least two rows the loop below would prove little or nothing, so the test stops here
  // and shows the output.
  ASSERT_GE(depths.size(), 2u) << run.output;
  // Row i must have depth i + 1, which rules out a start at 5 as well as a skipped or repeated
  // depth.
  for (std::size_t i = 0; i < depths.size(); ++i)
    EXPECT_EQ(depths[i], static_cast<int>(i) + 1) << run.output;
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
}

// A level chosen through the options plays, and takes a mate in one.
TEST(StrengthLevelCommandTest, WeakestLevelStillMatesInOne) {
  const ProgramRun run = run_with_config(
      kQuickEngineConfig,
      "uci\nsetoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 600\n"
      "position fen 6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1\ngo wtime 1000 btime 1000\nquit\n");
  // The rook goes to a8 and mates along the back rank, since the king on g8 is shut in by its own
  // pawns on f7, g7 and h7.
  EXPECT_NE(run.output.find("bestmove a1a8\n"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tavik::testing
