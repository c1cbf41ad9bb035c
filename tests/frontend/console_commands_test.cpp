// The console commands: game control, the game list and the help text.

#include "frontend/console_commands.h"

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "position/position.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

// Checks what the console commands print and which settings they change, at two levels. Most tests
// feed input lines to the whole program and compare its output with the banner, board and prompt
// texts of the helpers. The ConsoleInProcessTest tests call parse_console_command in the test
// process instead and read globals such as forced_mode, show_board and game.computer_color, so
// their fixture resets the engine around each test.
TEST(ConsoleCommandTest, MessagesOfTheSwitches) {
  struct Case {
    const char* commands;
    std::string answer;
  };
  // Answers to successive lines are separated by a prompt. "force" is a toggle, so its second use
  // reports the opposite. In the last row e2e4 prints nothing once the board is off, so the text
  // ends with a bare prompt.
  const Case cases[] = {
      {"no board\n", "\n   Tavik will not show the board.\n"},
      {"book\n", "\n   Tavik will use book moves.\n"},
      {"no book\n", "\n   Tavik will not use book moves.\n"},
      {"force\n", "\n   Tavik is in forced mode.\n"},
      {"force\nforce\n",
       "\n   Tavik is in forced mode.\n" + kPrompt + "\n   Tavik is not in forced mode.\n"},
      {"game\n", "\n   The game list is empty.\n"},
      {"new\n", "\n   Tavik will play a new game.\n"},
      {"board\n", kStartBoard},
      {"board\nno board\nforce\ne2e4\n", kStartBoard + kPrompt +
                                             "\n   Tavik will not show the board.\n" + kPrompt +
                                             "\n   Tavik is in forced mode.\n" + kPrompt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    EXPECT_EQ(answer_of(c.commands), c.answer);
  }
}

TEST(ConsoleCommandTest, BoardSwitchesTheBoardOnForLaterMoves) {
  // "board" does two things: it draws the position at once and leaves drawing on, so e2e4 is
  // followed by a picture.
  EXPECT_EQ(answer_of("board\nforce\ne2e4\n"),
            kStartBoard + kPrompt + "\n   Tavik is in forced mode.\n" + kPrompt + kBoardAfterE2E4);
}

TEST(ConsoleCommandTest, NewStartsAgainFromTheConfiguredPositionAndDrawsTheBoard) {
  const ProgramRun run = run_with_config("show_board yes\n", "force\ne2e4\nnew\ngame\nquit\n");
  // The empty game list after "new" shows that e2e4 was dropped along with the position.
  EXPECT_EQ(run.output, kBanner + kStartBoard + kPrompt + "\n   Tavik is in forced mode.\n" +
                            kPrompt + kBoardAfterE2E4 + kPrompt +
                            "\n   Tavik will play a new game.\n" + kStartBoard + kPrompt +
                            "\n   The game list is empty.\n" + kPrompt + "\n");
}

TEST(ConsoleCommandTest, GameListMarksCapturesAndPromotions) {
  // Black moves first, so the twelfth half-move is white's capture that promotes.
  EXPECT_EQ(answer_of("position fen r3k3/1P6/8/8/8/8/8/4K3 b - - 0 1 moves e8f8 e1d1 f8e8 d1e1"
                      " e8f8 e1d1 f8e8 d1e1 e8f8 e1d1 f8e8 b7a8q\ngame\n"),
            kPrompt +
                "\n 1 e8-f8 \n 2 e1-d1 \n 3 f8-e8 \n 4 d1-e1 \n 5 e8-f8 \n 6 e1-d1 "
                "\n 7 f8-e8 \n 8 d1-e1 \n 9 e8-f8 \n10 e1-d1 \n11 f8-e8 \n12 b7xa8q\n");
}

TEST(ConsoleCommandTest, GameListShowsCastlingAsTheKingsMoveAndEnPassantAsACapture) {
  // The pawn on e5 captures onto the empty square d6, so the "x" can't come from looking at the
  // target square alone. Numbers are padded to two places and a row holds six half-moves.
  EXPECT_EQ(answer_of("force\nposition startpos moves e2e4 a7a6 e4e5 d7d5 e5d6 a6a5 g1f3 a5a4"
                      " f1e2 a4a3 e1g1\ngame\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt +
                "\n 1 e2-e4 \n 2 a7-a6 \n 3 e4-e5 \n 4 d7-d5 \n 5 e5xd6 \n 6 a6-a5 "
                "\n 7 g1-f3 \n 8 a5-a4 \n 9 f1-e2 \n10 a4-a3 \n11 e1-g1 \n");
}

TEST(HelpCommandTest, PrintsTheFileButCommentsAndAnUnfinishedLastLine) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  sandbox.write_file("etc/help_file.txt",
                     "# a comment\n   first line\n#another comment\n\n   # not a comment\n"
                     "   last line without line feed");
  // The leading line feed is the command's own; the empty line in the middle comes from the file.
  // Only a "#" in the first column makes a comment, so the indented one is printed.
  const std::string expected = "\n   first line\n\n   # not a comment\n";
  for (const char* command : {"help", "h"}) {
    SCOPED_TRACE(command);
    const ProgramRun run = sandbox.run(std::string(command) + "\nquit\n");
    EXPECT_EQ(run.output, kBanner + kPrompt + expected + kPrompt + "\n");
  }
}

TEST(HelpCommandTest, MissingOrUnreadableHelpFileIsReported) {
  const std::string error = "\nERROR : Tavik can't open the help file etc/help_file.txt\n";
  EXPECT_EQ(answer_of("help\n"), error);
  // A help file that opens but cannot be read: a folder.
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  // Writing a file below this path makes etc/help_file.txt itself a folder; the error must be the
  // same as for a missing file.
  sandbox.write_file("etc/help_file.txt/keep", "");
  EXPECT_EQ(sandbox.run("help\nquit\n").output, kBanner + kPrompt + error + kPrompt + "\n");
}

TEST(HelpCommandTest, ShippedHelpFileNamesEveryCommand) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  sandbox.copy_from_repository("etc/help_file.txt");
  const ProgramRun run = sandbox.run("help\nquit\n");
  const std::string help = read_repository_file("etc/help_file.txt");
  // An assertion, because back() on an empty string is undefined.
  ASSERT_FALSE(help.empty());
  EXPECT_EQ(help.back(), '\n');  // its last line is printed too
  EXPECT_EQ(run.output.find("\n#"), std::string::npos);
  for (const char* word :
       {"board",     "no board",   "book",     "no book", "force", "game",      "help",
        "makebook",  "new",        "play",     "quit",    "dump",  "evaluate",  "hhistory",
        "hposition", "htest",      "moves",    "perft",   "test",  "tree",      "uci",
        "isready",   "ucinewgame", "position", "go",      "debug", "ponderhit", "register",
        "setoption", "stop",       "e2e4",     "e7e8q"}) {
    EXPECT_NE(run.output.find(word), std::string::npos) << word;
  }
}

TEST(PlayCommandTest, EngineKeepsTheColourItPlayed) {
  // The engine's first move is not known in advance, but e7e5 is a legal reply to every white
  // first move, so the script works whatever it plays.
  const ProgramRun run = run_with_config(kQuickEngineConfig, "play\ne7e5\ngame\nquit\n");
  // "play" makes the engine white; it then answers black's move by itself.
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 2u) << run.output;
  // Entry 3 is the engine's second move; only its number is checked, as the move depends on the
  // search.
  EXPECT_NE(run.output.find(" 2 e7-e5 \n 3 "), std::string::npos) << run.output;
}

// The globals outlive a test. NewKeepsForcedMode ends with forced_mode on, so TearDown turns it
// off explicitly as well as resetting the engine.
class ConsoleInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override {
    forced_mode = false;
    reset_engine();
  }
};

TEST_F(ConsoleInProcessTest, ForceGivesTheEngineTheSideNotToMove) {
  // White is to move after the reset. Giving the engine that side first makes sure that the black
  // seen below was set by the command.
  game.computer_color = game.active_color;
  captured_output([] { EXPECT_TRUE(parse_console_command("force")); });
  EXPECT_TRUE(forced_mode);
  EXPECT_EQ(game.computer_color, kBlack);
  // Set back once more, because leaving forced mode must also hand the engine the side not to
  // move.
  game.computer_color = game.active_color;
  captured_output([] { EXPECT_TRUE(parse_console_command("force")); });
  EXPECT_FALSE(forced_mode);
  EXPECT_EQ(game.computer_color, kBlack);
}

TEST_F(ConsoleInProcessTest, SwitchesSetTheirSettings) {
  // Each setting is switched off and then on, so whatever its starting value, one of the two
  // checks sees a real change.
  captured_output([] {
    parse_console_command("no book");
    EXPECT_FALSE(book_use);
    parse_console_command("book");
    EXPECT_TRUE(book_use);
    parse_console_command("no board");
    EXPECT_FALSE(show_board);
    parse_console_command("board");
    EXPECT_TRUE(show_board);
  });
}

TEST_F(ConsoleInProcessTest, NewKeepsForcedMode) {
  forced_mode = true;
  captured_output([] { EXPECT_TRUE(parse_console_command("new")); });
  EXPECT_TRUE(forced_mode);
  EXPECT_EQ(game.computer_color, kBlack);
}

TEST_F(ConsoleInProcessTest, OnlyExactWordsAreCommands) {
  // Matching is by the whole line, case and blanks included: "h" is a command but "H" is not, and
  // "helpme" and "newgame" rule out a match by prefix.
  for (const char* line : {"Board", "board ", "nobook", "no  book", "helpme", "H", "", "newgame"})
    EXPECT_FALSE(parse_console_command(line)) << line;
}

}  // namespace
}  // namespace tavik::testing
