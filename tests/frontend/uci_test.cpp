// The UCI command reader.

#include "frontend/uci.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/input.h"
#include "frontend/go_command.h"
#include "frontend/uci_options.h"
#include "position/invariants.h"
#include "position/keys.h"
#include "position/position.h"
#include "search/root_lines.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/game_copy.h"
#include "tests/support/test_environment.h"
#include "tests/support/text_pattern.h"

namespace tavik::testing {
namespace {

// Stands before kFirstIdentification because that string is built from this one at start-up, and
// objects of one source file are initialised in the order of their definitions.
const std::string kIdentification = kUciIdentification;
// The first "uci", read after the console prompt, ends the prompt's line first.
const std::string kFirstIdentification = "\n" + kIdentification;

// The second "uci" is expected without the leading line feed: the first one has switched the
// prompt off, so no unfinished line is left to end. The whole output is compared, so one extra
// prompt or blank line anywhere fails the test.
TEST(UciExchangeTest, UciTwiceIsreadyAndQuit) {
  const ProgramRun run = run_with_config(kQuietConfig, "uci\nuci\nisready\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  // No prompt in UCI mode, and quit prints no line feed there.
  EXPECT_EQ(run.output, kBanner + kPrompt + kFirstIdentification + kIdentification + "readyok\n");
}

// The text from answer_of stops before the last prompt, so silent commands show up as prompts, one
// fewer than there are lines: the four do-nothing lines give three prompts, and a single "isready"
// gives its answer and no prompt.
TEST(UciExchangeTest, CommandsWorkAtTheConsole) {
  EXPECT_EQ(answer_of("isready\n"), "readyok\n");
  // The do-nothing commands are known and silent.
  EXPECT_EQ(answer_of("debug on\nponderhit\nregister later\nstop\n"), kPrompt + kPrompt + kPrompt);
  // At the console this message has a leading line feed and an indent; after "uci" the same words
  // follow "info string" instead, as the option cases further down expect.
  EXPECT_EQ(answer_of("setoption name x\n"), "\n   No such option: x\n");
  // Whole-line words need the whole line.
  EXPECT_EQ(answer_of("isready now\n"), "\n   ERROR : Unknown input : isready now\n");
  EXPECT_EQ(answer_of("stopp\n"), "\n   ERROR : Unknown input : stopp\n");
}

// The two prompts side by side are the proof of silence: one follows the answer to "force", the
// next follows the position line with nothing between them. The game list numbers half-moves, so
// g1-f3 is number 3 and not the second move of white.
TEST(UciExchangeTest, PositionWithMovesIsSilent) {
  // (In forced mode, as black is to move afterwards.)
  EXPECT_EQ(answer_of("force\nposition startpos moves e2e4 e7e5 g1f3\ngame\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt +
                "\n 1 e2-e4 \n 2 e7-e5 \n 3 g1-f3 \n");
}

// The picture is that of the position after the move, not of the FEN: the pawn stands on e4, the
// row of rank 2 counts one half-move since the set-up, and the row of rank 1 has black to move.
TEST(UciExchangeTest, PositionFenSetsThePositionUpAndPlaysItsMoves) {
  EXPECT_EQ(answer_of("force\nposition fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 moves e2e4\nboard\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt +
                "\n"
                "     |---+---+---+---+---+---+---+---|\n"
                "   8 |   |   |   |   | k |   |   |   |\n" +
                kSeparatorLine + "   7 |   |   |   |   |   |   |   |   |\n" + kSeparatorLine +
                "   6 |   |   |   |   |   |   |   |   |\n" + kSeparatorLine +
                "   5 |   |   |   |   |   |   |   |   |\n" + kSeparatorLine +
                "   4 |   |   |   |   | P |   |   |   |\n" + kSeparatorLine +
                "   3 |   |   |   |   |   |   |   |   |\n" + kSeparatorLine +
                "   2 |   |   |   |   |   |   |   |   | 1 (game_ply)\n" + kSeparatorLine +
                "   1 |   |   |   |   | K |   |   |   | BLACK to move\n" + kSeparatorLine +
                "       a   b   c   d   e   f   g   h\n");
}

// Checks two things for each faulty line: the message, and which game is left behind. The move
// g1f3 is played first so that a command that was ignored (the game still begins with g1-f3) can
// be told from one that set up the start position and stopped at a bad move (the game begins with
// e2-e4).
TEST(UciExchangeTest, FaultyPositionCommandsAreReported) {
  struct Case {
    const char* line;
    const char* answer;
  };
  const Case cases[] = {
      {"position", "\n   ERROR : The position command needs startpos or fen.\n"},
      {"position e2e4", "\n   ERROR : The position command needs startpos or fen.\n"},
      {"position startpos moves e2e4 e7e6 e4e5 e6e4 d2d4",
       "\n   ERROR : The move e6e4 of the position command is not legal, the moves after it are"
       " dropped.\n"},
      {"position startpos moves e2e4 zz e7e5",
       "\n   ERROR : The move zz of the position command is not legal, the moves after it are"
       " dropped.\n"},
      {"position startpos moves e2e4 e7e6e5e4 e7e5",
       "\n   ERROR : The move e7e6e5e4 of the position command is not legal, the moves after it"
       " are dropped.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The moves before the faulty one stand; a command without a position changes nothing.
    const bool ignored = std::strstr(c.line, "startpos") == nullptr;
    // A line that names startpos replaces the game and plays e2e4 before it meets its faulty move,
    // so g1-f3 has gone from the list.
    const std::string game = ignored ? "\n 1 g1-f3 \n" : "\n 1 e2-e4 \n";
    // Just one case gets beyond its first move: it plays e2e4, e7e6 and e4e5 and stops at e6e4.
    // The search text does not occur in the e7e6e5e4 case, whose list therefore ends after e2-e4.
    // A new case that plays more than one move needs its own tail here.
    const std::string tail = std::strstr(c.line, "e6e4") != nullptr ? " 2 e7-e6 \n 3 e4-e5 \n" : "";
    EXPECT_EQ(
        answer_of(std::string("force\ng1f3\n") + c.line + "\ngame\n"),
        "\n   Tavik is in forced mode.\n" + kPrompt + kPrompt + c.answer + kPrompt + game + tail);
  }
}

// Covers a command refused as a whole and one refused at a move. Both messages start at the
// beginning of a line and no prompt comes between them, so an interface that reads line by line
// gets two complete lines.
TEST(UciExchangeTest, ErrorsInUciModeAreInfoStrings) {
  const ProgramRun run =
      run_with_config(kQuietConfig, "uci\nposition\nposition startpos moves e2e5\nquit\n");
  EXPECT_EQ(run.output,
            kBanner + kPrompt + kFirstIdentification +
                "info string ERROR : The position command needs startpos or fen.\n"
                "info string ERROR : The move e2e5 of the position command is not legal, the"
                " moves after it are dropped.\n");
}

TEST(UciExchangeTest, EveryMessageIsAWholeInfoStringLine) {
  // Set-up, play and refusal messages: the console forms begin with a line feed and an indent,
  // and two of the FEN messages have no final line feed; none of that reaches an interface.
  const ProgramRun run = run_with_config(
      kQuietConfig,
      "uci\nposition fen 4k3/8/8/8/8/8/4P3/4K3 w - - x y\nisready\nno book\ne2e5\na9a1\n"
      "foo\nperft 0\nquit\n");
  EXPECT_EQ(run.output, kBanner + kPrompt + kFirstIdentification +
                            "info string ERROR : Bad position (Halfmove is not a digit): \"x\"\n"
                            "info string ERROR : Bad position (Fullmove is not a digit): \"y\"\n"
                            "info string ERROR : The position is not set up; the position and"
                            " the game stay as they were.\n"
                            "readyok\n"
                            "info string Tavik will not use book moves.\n"
                            "info string ERROR : The move is not legal.\n"
                            "info string ERROR : This is not a possible move.\n"
                            "info string ERROR : Unknown input : foo\n"
                            "info string ERROR : perft needs a depth of 1 or more (perft N).\n");
}

// The blanks at the ends have to be gone before the words are compared: parse_uci_command itself
// does not know "isready " or "quit " with a trailing blank, as the last test of this file shows.
// Exit code 0 and the absence of an unknown-input message show that "quit " was understood.
TEST(UciExchangeTest, BlanksAroundAndBetweenWordsAndCarriageReturnsAreIgnored) {
  const ProgramRun run = run_with_config(
      kQuietConfig,
      "uci\r\n  isready \t\nposition   startpos\tmoves  e2e4   e7e5 \r\n game\nquit \n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output,
            kBanner + kPrompt + kFirstIdentification + "readyok\n\n 1 e2-e4 \n 2 e7-e5 \n");
}

// A game of the given length without a draw at its end: knight moves out and back, and every
// 100 plies a pawn move of each side (so that neither the fifty-move rule nor a threefold
// repetition ends it), finished by the pawn moves.
std::string long_game_line(int plies) {
  // Four half-moves bring both knights home again, so the cycle can be repeated for any length.
  const char* const knights[4] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  // White and black moves alternate, nine for each side. They must stay in this order, because
  // they are handed out one after the other, starting at an even ply, where white is to move.
  const char* const pawns[18] = {"a2a3", "a7a6", "a3a4", "a6a5", "b2b3", "b7b6",
                                 "b3b4", "b6b5", "c2c3", "c7c6", "c3c4", "c6c5",
                                 "h2h3", "h7h6", "h3h4", "h6h5", "d2d3", "d7d6"};
  std::string line = "position startpos moves";
  // Knight and pawn moves have counters of their own, so a pair of pawn moves interrupts the
  // knight cycle without skipping a step of it. After 98 knight moves both knights are out; once
  // a2a3 and a7a6 are played, the cycle goes on with f3g1.
  int knight = 0;
  int pawn = 0;
  for (int ply = 0; ply < plies; ++ply) {
    // Plies 98 and 99 of each hundred are pawn moves until the 18 are used up, which happens at
    // plies 898 and 899. A line of 900 plies thus ends with d2d3 and d7d6, and the halfmove clock
    // is at zero when the engine is asked for a move.
    const bool pawn_move = ply % 100 >= 98 && pawn < 18;
    line += std::string(" ") + (pawn_move ? pawns[pawn++] : knights[knight++ % 4]);
  }
  return line;
}

TEST(UciExchangeTest, PositionLinesOfTheLongestGamesArePlayedWhole) {
  // 1023 plies: the longest game; one more is refused.
  const std::string longest = long_game_line(1023);
  // The line has 23 characters before the moves and 5 for each move: 23 + 5 * 1023 = 5138. That is
  // more than 4096 and still below the 8191 characters an input line may have, so the line reader
  // passes it on whole.
  ASSERT_GT(longest.size(), 4096u);
  const std::string answer =
      answer_of("force\n" + longest + "\ngame\n" + long_game_line(1024) + "\n");
  EXPECT_NE(answer.find("\n1023 "), std::string::npos);
  // The one error belongs to the second line with its 1024 moves. The first line must be played to
  // its end without a message, which the entry numbered 1023 in the game list confirms.
  EXPECT_EQ(count_occurrences(answer, "ERROR"), 1u) << answer.substr(0, 300);
  EXPECT_NE(answer.find("\n   ERROR : The game is too long, no more moves can be played.\n"),
            std::string::npos);

  // After 900 plies the engine finds a move to answer; the game stays as it was set up.
  const ProgramRun run = run_with_config(
      kQuickEngineConfig, "uci\n" + long_game_line(900) + "\ngo depth 2\ngame\nquit\n");
  EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output.substr(0, 300);
  EXPECT_EQ(run.output.find("bestmove 0000"), std::string::npos);
  EXPECT_EQ(run.output.find("ERROR"), std::string::npos);
  EXPECT_NE(run.output.find("\n900 "), std::string::npos);
  // The answer to "go" is not added to the game in UCI mode; the interface sends it back as part
  // of its next position line.
  EXPECT_EQ(run.output.find("\n901 "), std::string::npos);
}

// The option list is printed before the option is changed, so it still shows the "book_use yes" of
// the configuration as the default. After that, a report of depth 2 in place of the book message
// shows that the move was searched although a book file is there.
TEST(UciExchangeTest, OwnBookOffMakesTheEngineSearchTheStartPosition) {
  ProgramSandbox sandbox;
  sandbox.write_file(
      "etc/config_file.txt",
      with_every_key("book_use yes\nshow_board no\nmaximum_depth 2\nminimum_depth 1\n"));
  sandbox.copy_from_repository("etc/opening_book.txt");
  const ProgramRun run = sandbox.run(
      "uci\nsetoption name OwnBook value false\nposition startpos\n"
      "go wtime 60000 btime 60000\nquit\n");
  EXPECT_NE(run.output.find("option name OwnBook type check default true\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(run.output.find("Openings book"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("\ninfo depth 2 "), std::string::npos) << run.output;
  EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output;
}

// Outside analysis the book answers a game from the start by its moves, and a game set up from
// another FEN by its position: when a line of the book passes through it.
TEST(UciExchangeTest, TheBookAnswersOutsideAnalysisWhereOneOfItsLinesFits) {
  struct Case {
    const char* lines;
    bool book;
    const char* go = "go depth 2";
  };
  const Case cases[] = {
      {"position startpos moves e2e4\n", true},
      // The book's move could be none of the moves named.
      {"position startpos moves e2e4\n", false, "go depth 2 searchmoves g8f6 b8c6"},
      // A FEN of the start position is the start, whatever its move counters; the book stays on.
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1 moves e2e4\n", true},
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 3 7\n", true},
      {"position fen 8/8/8/8/8/8/8/K6k w - - 0 1\nposition startpos\n", true},
      // A game from another position: the lines that pass through it, with or without the
      // en-passant field of the double step.
      {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1\n", true},
      {"position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\n", true},
      // No line reaches the start's pieces without white's queenside right.
      {"position fen rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w Kkq - 0 1\n", false},
      {"setoption name UCI_AnalyseMode value true\nposition startpos\n", false},
      {"setoption name UCI_AnalyseMode value true\nsetoption name UCI_AnalyseMode value false\n"
       "position startpos\n",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt",
                       "book_use yes\nshow_board no\nmaximum_depth 2\n"
                       "minimum_depth 1\n");
    sandbox.copy_from_repository("etc/opening_book.txt");
    const ProgramRun run = sandbox.run(std::string("uci\n") + c.lines + c.go + "\nisready\n");
    EXPECT_EQ(run.output.find("Openings book") != std::string::npos, c.book) << run.output;
    EXPECT_EQ(run.output.find("\ninfo depth 2 ") == std::string::npos, c.book) << run.output;
    EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output;
    EXPECT_EQ(run.output.find("bestmove 0000"), std::string::npos) << run.output;
  }
}

// A book move is named, with a line of that move alone (no score), before bestmove: also in a
// game that an interface sends as a FEN, and under a move time as ChessX's analysis sends it.
TEST(UciExchangeTest, ABookMoveIsNamedWithALineOfItsOwn) {
  for (const char* position :
       {"position startpos moves e2e4",
        "position fen rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1"}) {
    SCOPED_TRACE(position);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", "book_use yes\nshow_board no\n");
    sandbox.write_file("etc/opening_book.txt", "e2e4 c7c5 g1f3 \n");
    const ProgramRun run =
        sandbox.run(std::string("uci\n") + position + "\ngo movetime 3000\nisready\n");
    EXPECT_TRUE(testing::holds_pattern(run.output,
                                       "info string Elapsed time to select book move : #.# s\n"
                                       "info string book move c7c5\n"
                                       "info time # nodes 0 pv c7c5\n"
                                       "bestmove c7c5\nreadyok\n"))
        << run.output;
    EXPECT_EQ(run.output.find("score"), std::string::npos) << run.output;
  }
}

TEST(UciExchangeTest, APositionDrawnByRuleIsStillAnsweredWithALegalMove) {
  struct Case {
    const char* position;
    const char* before;  // printed before bestmove
    const char* answer;  // a move of the position, or the null move; "" for any legal move
    const char* after;   // printed after bestmove
  };
  // The knight shuffle has eight half-moves, so the start position occurs at the beginning, after
  // four and after eight: three times. The rook ending comes with its clock at 100 half-moves. In
  // both draws a legal move exists and must be given; stalemate and mate leave none, hence 0000.
  // In the last case the result follows the move because it is the move that ends the game.
  const Case cases[] = {
      {"fen 8/8/8/8/8/3k4/8/R3K3 w - - 100 80", "info string 1/2-1/2 (draw - fifty move)\n", "",
       ""},
      {"startpos moves g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8",
       "info string 1/2-1/2 (draw - 3 repetitions)\n", "", ""},
      {"fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "info string 1/2-1/2 (draw - stalemate)\n", "0000",
       ""},
      {"fen 7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", "info string 1-0 (white mates)\n", "0000", ""},
      // The move that mates is answered, then the mate is announced.
      {"fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "", "a1a8", "info string 1-0 (white mates)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    // Twice: the position stays as it was set up, and so does its result.
    const ProgramRun run =
        run_with_config(kQuickEngineConfig, std::string("uci\nposition ") + c.position +
                                                "\ngo depth 2\ngo depth 2\nisready\n");
    const std::string::size_type at = run.output.find("bestmove ");
    ASSERT_NE(at, std::string::npos) << run.output;
    const std::string::size_type end = run.output.find('\n', at);
    // The 9 is the length of "bestmove " with its blank; what remains up to the line feed is the
    // move.
    const std::string move = run.output.substr(at + 9, end - at - 9);
    if (*c.answer != '\0') {
      EXPECT_EQ(move, c.answer);
    } else {
      // The program under test runs apart from this process, so the same position is set up here a
      // second time to get its list of legal moves.
      captured_output([&] { uci_position((std::string("position ") + c.position).c_str()); });
      const std::vector<std::string> legal = legal_move_texts();
      EXPECT_NE(std::find(legal.begin(), legal.end(), move), legal.end()) << run.output;
      // Clears the position set up for the comparison before the next case. The check above is an
      // EXPECT, which does not leave the function when it fails, so this line is reached either
      // way.
      reset_engine();
    }
    // Result line, move and announcement are joined into one string, so the checks below also
    // demand that nothing stands between them.
    const std::string turn = std::string(c.before) + "bestmove " + move + "\n" + c.after;
    EXPECT_EQ(count_occurrences(run.output, turn), 2u) << run.output;
    // The last 8 characters are "readyok" and its line feed. The second turn has to stand directly
    // before them, which rules out further output after the answer.
    EXPECT_EQ(run.output.substr(run.output.size() - turn.size() - 8), turn + "readyok\n");
  }
}

TEST(UciExchangeTest, WithPonderOnBestmoveNamesTheReplyOfItsLine) {
  struct Case {
    const char* lines;
    bool reply;  // "ponder" and the second move of the last report's line follow the move
  };
  const Case cases[] = {
      {"setoption name Ponder value true\nposition startpos moves e2e4\n", true},
      {"setoption name Ponder value true\nsetoption name MultiPV value 2\nposition startpos\n",
       true},
      {"position startpos moves e2e4\n", false},
      {"setoption name Ponder value true\nsetoption name Ponder value false\nposition startpos\n",
       false},
      // A move that mates leaves no reply; a book move has no line.
      {"setoption name Ponder value true\nposition fen 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1\n", false},
      {"setoption name Ponder value true\nsetoption name OwnBook value true\nposition startpos\n",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lines);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
    sandbox.copy_from_repository("etc/opening_book.txt");
    const ProgramRun run = sandbox.run(std::string("uci\n") + c.lines + "go depth 2\nisready\n");
    const std::string::size_type at = run.output.find("\nbestmove ");
    ASSERT_NE(at, std::string::npos) << run.output;
    // The search text starts with a line feed, so the answer begins one character after the place
    // found and ends before the next line feed.
    const std::string answer = run.output.substr(at + 1, run.output.find('\n', at + 1) - at - 1);
    PatternFields fields;
    if (!c.reply) {
      EXPECT_TRUE(fits_pattern(answer, "bestmove @")) << run.output;
      continue;
    }
    // The last report of the move's line goes on with the reply.
    ASSERT_TRUE(fits_pattern(answer, "bestmove @ ponder @", &fields)) << run.output;
    // The blank at the end keeps a move from matching a longer one that begins alike, such as e7e8
    // and e7e8q.
    const std::string line = " pv " + fields[0] + " ";
    // The report is looked up by its move and not taken as the last one printed, since with
    // MultiPV 2 the last report may be that of the second-best line. For "bestmove e2e4 ponder
    // e7e5", the last " pv e2e4 " must be followed by "e7e5 ".
    const std::string::size_type report = run.output.rfind(line);
    ASSERT_NE(report, std::string::npos) << run.output;
    EXPECT_EQ(run.output.compare(report + line.size(), fields[1].size() + 1, fields[1] + " "), 0)
        << run.output;
  }
}

// Neither an infinite search nor one of 60000 milliseconds would end by itself in time, so a run
// that is not timed out shows that the end of the input stopped it.
TEST(UciExchangeTest, AScriptThatEndsWhileTheEngineThinksIsAnswered) {
  // The end of the input ends the search as "quit" would; a last line without its line feed
  // is read as a line.
  for (const char* script : {"go infinite\n", "go infinite\nstop", "go ponder\nisready\n",
                             "go movetime 60000\nisready"}) {
    SCOPED_TRACE(script);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt",
                       with_every_key("maximum_depth 20\nmaximum_quiet_depth 30\n"));
    const ProgramRun run =
        sandbox.run(std::string("uci\nposition startpos moves e2e4\n") + script, 30);
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_FALSE(run.timed_out);
    EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output;
    // A finished first iteration means that the search had a real move to give when it was
    // stopped, so the null move would be wrong here.
    EXPECT_NE(run.output.find("\ninfo depth 1 "), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("bestmove 0000"), std::string::npos) << run.output;
    // An "isready" that arrives while the engine thinks must be answered once, neither lost nor
    // repeated when the search ends, also when it is the unfinished last line of the script.
    EXPECT_EQ(count_occurrences(run.output, "readyok"), std::strstr(script, "isready") ? 1u : 0u);
  }
}

// The second line has good clock values before the word without a value, and still no search
// starts. Comparing the whole output covers this: a "bestmove" or an "info" line would make it
// differ.
TEST(UciExchangeTest, GoWithAMissingValueStartsNoSearch) {
  const ProgramRun run = run_with_config(
      kQuickEngineConfig, "uci\ngo wtime\ngo wtime 1000 btime 1000 movetime\ngo depth\nquit\n");
  EXPECT_EQ(run.output, kBanner + kPrompt + kFirstIdentification +
                            "info string ERROR : Missing argument with uci command.\n"
                            "info string ERROR : Missing argument with uci command.\n"
                            "info string ERROR : Missing argument with uci command.\n");
}

// The "Time for move" lines of a run, in order.
std::vector<std::string> budget_lines(const std::string& script) {
  const ProgramRun run = run_with_config(kQuickEngineConfig, script);
  std::vector<std::string> lines;
  const std::string mark = "info string Time for move : ";
  for (std::size_t at = run.output.find(mark); at != std::string::npos;
       at = run.output.find(mark, at + 1))
    lines.push_back(run.output.substr(at, run.output.find('\n', at) - at));
  return lines;
}

// A "go" without an increment plans a clock without one, whatever an earlier "go" said: the
// same plan as a "go" that gives the increment as 0, and after "ucinewgame" the plan of a
// fresh engine. (An interface leaves winc and binc out when they are 0.)
TEST(UciExchangeTest, AnEarlierIncrementIsNotPlannedOnALaterClock) {
  const std::string with_increment = "go wtime 10000 btime 10000 winc 2000 binc 2000\n";
  const std::vector<std::string> left_out =
      budget_lines("uci\nposition startpos moves e2e4\n" + with_increment +
                   "go wtime 10000 btime 10000\nquit\n");
  const std::vector<std::string> given_as_zero =
      budget_lines("uci\nposition startpos moves e2e4\n" + with_increment +
                   "go wtime 10000 btime 10000 winc 0 binc 0\nquit\n");
  ASSERT_EQ(left_out.size(), 2u);
  EXPECT_EQ(left_out, given_as_zero);

  const std::string sudden_death = "position startpos moves e2e4\ngo wtime 10000 btime 10000\n";
  const std::vector<std::string> fresh =
      budget_lines("uci\nucinewgame\n" + sudden_death + "quit\n");
  const std::vector<std::string> after_a_game =
      budget_lines("uci\nposition startpos moves e2e4\n" + with_increment + "ucinewgame\n" +
                   sudden_death + "quit\n");
  ASSERT_EQ(fresh.size(), 1u);
  ASSERT_EQ(after_a_game.size(), 2u);
  EXPECT_EQ(after_a_game[1], fresh[0]);
}

// A word or a value that "go" does not understand is told and left out; the search runs with
// the rest.
TEST(UciExchangeTest, GoTellsWhatItLeavesOut) {
  const ProgramRun run =
      run_with_config(kQuickEngineConfig,
                      "uci\nposition startpos moves e2e4\ngo foo depth abc nodes 1e9 depth 1\n"
                      "go searchmoves e7e5 e2e5 x depth +1\nquit\n");
  EXPECT_NE(
      run.output.find("\ninfo string WARNING : go does not know the word foo, it is left out.\n"
                      "info string WARNING : go depth takes a whole number, not abc, it is "
                      "left out.\n"
                      "info string WARNING : go nodes takes a whole number, not 1e9, it is "
                      "left out.\n"),
      std::string::npos)
      << run.output;
  EXPECT_NE(run.output.find("\ninfo string WARNING : e2e5 is not a legal move here, searchmoves "
                            "leaves it out.\n"
                            "info string WARNING : x is not a legal move here, searchmoves leaves "
                            "it out.\n"),
            std::string::npos)
      << run.output;
  EXPECT_EQ(count_occurrences(run.output, "\ninfo depth 2 "), 0u) << run.output;
  EXPECT_EQ(count_occurrences(run.output, "bestmove "), 2u) << run.output;
  EXPECT_NE(run.output.find("bestmove e7e5\n"), std::string::npos) << run.output;
}

// The time line comes where a clock sets the time of the move (the clocks, a move time, or a
// plain "go"), not for "go infinite" nor for limits without a clock; a clock below zero
// gives no time, and no "-0.0".
TEST(UciExchangeTest, TheTimeLineComesOnlyWhereAClockApplies) {
  const struct {
    const char* go;
    const char* line;  // the time line, "" for none
  } cases[] = {
      {"go infinite", ""},
      {"go ponder", ""},
      {"go depth 1", ""},
      {"go nodes 300 mate 3", ""},
      {"go infinite wtime 60000 btime 60000", ""},
      {"go movetime 500", "info string Time for move : 0.5 s (base time 0.0)"},
      {"go", "info string Time for move : 0.0 s (base time 0.0)"},
      {"go wtime -5000 btime -5000",
       "info string Time for move : 0.0 s (base time 0.0 - time is limited)"},
      {"go depth 1 wtime -60000 btime -60000 winc -100",
       "info string Time for move : 0.0 s (base time 0.0 - time is limited)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.go);
    const ProgramRun run =
        run_with_config(kQuickEngineConfig, std::string("uci\nposition startpos moves e2e4\n") +
                                                c.go + "\nstop\nquit\n");
    EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output;
    EXPECT_EQ(run.output.find("-0.0"), std::string::npos) << run.output;
    if (*c.line == '\0') {
      EXPECT_EQ(run.output.find("Time for move"), std::string::npos) << run.output;
    } else {
      EXPECT_NE(run.output.find(std::string("\n") + c.line + "\n"), std::string::npos)
          << run.output;
    }
  }
}

// "quit" is already waiting in the input when the search begins; the answer must come out before
// the program ends, and just once.
TEST(UciExchangeTest, GoEndsWithOneBestmove) {
  const ProgramRun run = run_with_config(
      kQuickEngineConfig, "uci\nposition startpos moves e2e4\ngo wtime 1000 btime 1000\nquit\n");
  EXPECT_EQ(count_occurrences(run.output, "bestmove "), 1u) << run.output;
}

class UciInProcessTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  // The settings, the modes and the turn are parts of the engine's state that reset_engine
  // puts back.
  void TearDown() override { reset_engine(); }
};

TEST_F(UciInProcessTest, OptionsAreListedWithTheirValuesAndSet) {
  book_use = true;
  move_overhead = 120;
  const std::string listed = captured_output([] { parse_uci_command("uci"); });
  EXPECT_NE(listed.find("\noption name OwnBook type check default true\n"
                        "option name Move Overhead type spin default 120 min 0 max 5000\n"),
            std::string::npos)
      << listed;

  struct Case {
    const char* line;
    bool book;
    int overhead;
    const char* printed;
    int lines = 1;  // MultiPV
    bool analyse = false;
  };
  const Case cases[] = {
      {"setoption name OwnBook value false", false, 120, ""},
      {"setoption name ownbook value TRUE", true, 120, ""},
      {"setoption name Move Overhead value 250", true, 250, ""},
      {"setoption name Move Overhead value 99999", true, 5000,
       "info string WARNING : Move Overhead 99999 is out of range (0 to 5000), it is set to"
       " 5000.\n"},
      {"setoption name move overhead value -7", true, 0,
       "info string WARNING : Move Overhead -7 is out of range (0 to 5000), it is set to 0.\n"},
      {"setoption name OwnBook value maybe", true, 0,
       "info string ERROR : OwnBook takes true or false, not maybe.\n"},
      {"setoption name Move Overhead value soon", true, 0,
       "info string ERROR : Move Overhead takes a number of milliseconds, not soon.\n"},
      {"setoption name Move Overhead", true, 0,
       "info string ERROR : Move Overhead takes a number of milliseconds, not .\n"},
      // Options the engine does not have are named in the answer; nothing changes.
      {"setoption name OwnBookish value false", true, 0,
       "info string No such option: OwnBookish\n"},
      {"setoption name Hash value", true, 0,
       "info string ERROR : Hash takes a number of megabytes, not .\n"},
      // The strong search's options are taken in the classic search, which says so.
      {"setoption name Hash value 64", true, 0,
       "info string Hash acts in the strong search only.\n"},
      {"setoption name Threads value 2", true, 0,
       "info string Threads acts in the strong search only.\n"},
      {"setoption name Clear Hash", true, 0, ""},
      {"setoption name Search value best", true, 0,
       "info string ERROR : Search takes classic or strong, not best.\n"},
      {"setoption", true, 0,
       "info string ERROR : setoption needs the name of an option (setoption name <name> value"
       " <value>).\n"},
      {"setoption name MultiPV value 3", true, 0, "", 3},
      {"setoption name multipv value 64", true, 0, "", 64},
      {"setoption name MultiPV value 65", true, 0,
       "info string WARNING : MultiPV 65 is out of range (1 to 64), it is set to 64.\n", 64},
      {"setoption name MultiPV value 0", true, 0,
       "info string WARNING : MultiPV 0 is out of range (1 to 64), it is set to 1.\n"},
      {"setoption name MultiPV value many", true, 0,
       "info string ERROR : MultiPV takes a number of lines, not many.\n"},
      {"setoption name UCI_AnalyseMode value true", true, 0, "", 1, true},
      {"setoption name UCI_AnalyseMode value", true, 0,
       "info string ERROR : UCI_AnalyseMode takes true or false, not .\n", 1, true},
      {"setoption name uci_analysemode value FALSE", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const std::string line = c.line;
    EXPECT_EQ(captured_output([&] { EXPECT_TRUE(parse_uci_command(line.c_str())); }), c.printed);
    EXPECT_EQ(book_use, c.book);
    EXPECT_EQ(move_overhead, c.overhead);
    EXPECT_EQ(multi_pv, c.lines);
    EXPECT_EQ(uci_analyse_mode, c.analyse);
  }
}

// Every option is a part of the settings, so that putting back a copy of the engine's state
// undoes whatever setoption changed; a fresh engine has the default settings.
TEST_F(UciInProcessTest, OptionsAreUndoneByPuttingBackTheEngineState) {
  EXPECT_TRUE(settings == kDefaultSettings);
  for (const char* line :
       {"setoption name OwnBook value false", "setoption name Move Overhead value 700",
        "setoption name MultiPV value 5", "setoption name Ponder value true",
        "setoption name Skill Level value 3", "setoption name UCI_AnalyseMode value true",
        "setoption name UCI_LimitStrength value true", "setoption name UCI_Elo value 900"}) {
    const Settings before = settings;
    EXPECT_EQ(captured_output([&] { EXPECT_TRUE(parse_uci_command(line)); }), "");
    EXPECT_FALSE(settings == before) << line;
  }
  EXPECT_TRUE(uci_analyse_mode && ponder_enabled && limit_strength);
  reset_engine();
  EXPECT_TRUE(settings == kDefaultSettings);
}

TEST_F(UciInProcessTest, UciSwitchesModesAndHidesTheBoard) {
  book_use = false;  // the OwnBook option shows the setting
  // The order of the two calls is the point: the first finds the console mode and ends the
  // prompt's line, the second finds uci_mode set and prints the bare identification.
  EXPECT_EQ(captured_output([] { EXPECT_TRUE(parse_uci_command("uci")); }), kFirstIdentification);
  EXPECT_EQ(captured_output([] { EXPECT_TRUE(parse_uci_command("uci")); }), kIdentification);
  EXPECT_TRUE(uci_mode);
  EXPECT_TRUE(forced_mode);
  EXPECT_FALSE(show_board);
}

// A position away from the normal start keeps the book from being asked, but this must not be done
// by changing book_use, or the user's choice would be lost for the next game. Both values are
// tried, so forcing the setting on or off would be noticed.
TEST_F(UciInProcessTest, PositionCommandsLeaveTheBookSettingAlone) {
  for (const bool own_book : {true, false}) {
    book_use = own_book;
    captured_output([] {
      EXPECT_TRUE(parse_uci_command("position fen 8/8/8/8/8/8/8/K6k w - - 0 1"));
      parse_uci_command("ucinewgame");
      parse_uci_command("position startpos");
    });
    EXPECT_EQ(book_use, own_book);
  }
}

TEST_F(UciInProcessTest, FenIsReadAfterTheWordWhereverItStands) {
  // Extra blanks, and the moves part of the line is no part of the FEN.
  EXPECT_EQ(captured_output([] {
              parse_uci_command("position   fen  4k3/8/8/8/8/8/8/4K2R w K - 3 9 moves e1g1");
            }),
            "");
  EXPECT_EQ(game.game_ply, 1);
  EXPECT_EQ(game.board[kG1], piece_code(kWhite, kKing));
  EXPECT_EQ(game.board[kF1], piece_code(kWhite, kRook));
  // The FEN's clocks were read, not the word "moves": castling moved the clock on by one.
  EXPECT_EQ(game.halfmove, 4);
  // A FEN without clock fields followed by moves: the moves are not taken for clocks.
  EXPECT_EQ(captured_output([] {
              parse_uci_command("position fen 4k3/8/8/8/8/8/8/4K2R w K - moves e1f1");
            }).find("Halfmove"),
            std::string::npos);
  EXPECT_EQ(game.board[kF1], piece_code(kWhite, kKing));
  EXPECT_EQ(check_board_invariants(), nullptr);
}

TEST_F(UciInProcessTest, PositionEndsAFinishedGameAndRebuildsThePieceLists) {
  game.result = kWhiteMates;
  captured_output([] { parse_uci_command("position startpos moves e2e4 d7d5 e4d5 d8d5"); });
  EXPECT_EQ(game.result, kNoResult);
  EXPECT_EQ(game.game_ply, 4);
  // After the captures the lists are compact again.
  EXPECT_EQ(game.pieces_number[kWhite], 15);
  EXPECT_EQ(game.pieces_number[kBlack], 15);
  EXPECT_EQ(check_board_invariants(), nullptr);
}

TEST_F(UciInProcessTest, MoveListIsCutAtTheLongestGame) {
  std::string line = "position startpos moves";
  const char* shuffle[4] = {" g1f3", " g8f6", " f3g1", " f6g8"};
  for (int ply = 0; ply < kMaxGamePly + 50; ++ply) line += shuffle[ply % 4];
  EXPECT_EQ(captured_output([&] { parse_uci_command(line.c_str()); }),
            "\n   ERROR : The game is too long, no more moves can be played.\n");
  EXPECT_EQ(game.game_ply, kMaxGamePly - 1);
  EXPECT_EQ(check_board_invariants(), nullptr);
}

TEST_F(UciInProcessTest, GoReadsSaturatedClocksAndLeavesOutWhatItDoesNotUnderstand) {
  SearchLimits limits;
  const std::string told = captured_output([&] {
    EXPECT_TRUE(read_go_line(
        "go wtime 99999999999 btime -99999999999 winc 12 binc 34x infinite movetime 5", limits));
  });
  EXPECT_EQ(limits.wtime, INT_MAX);
  EXPECT_EQ(limits.btime, INT_MIN);
  EXPECT_EQ(limits.winc, 12);
  EXPECT_EQ(limits.binc, 0);
  EXPECT_TRUE(limits.clock);
  EXPECT_TRUE(limits.infinite);
  EXPECT_EQ(limits.movetime, 5);
  EXPECT_EQ(told, "\n   WARNING : go binc takes a whole number, not 34x, it is left out.\n");
}

// Every "go" starts from no limits: what an earlier one said is gone, and the words one leaves
// out have their UCI meaning (no increment, no moves to go, no limit).
TEST_F(UciInProcessTest, GoStartsFromNoLimitsWhateverAnEarlierOneSaid) {
  SearchLimits limits;
  multi_pv = 3;
  captured_output([&] {
    EXPECT_TRUE(read_go_line(
        "go wtime 60000 btime 50000 winc 2000 binc 1000 movestogo 9 depth 4 nodes 9 mate 2 "
        "movetime 7 ponder searchmoves e2e4",
        limits));
  });
  EXPECT_EQ(limits.multi_pv, 3);
  EXPECT_EQ(limits.search_move_count, 1);
  multi_pv = 1;
  captured_output([&] { EXPECT_TRUE(read_go_line("go wtime 10000 btime 10000", limits)); });
  SearchLimits expected;
  expected.wtime = expected.btime = 10000;
  expected.clock = true;
  EXPECT_TRUE(limits == expected);
}

TEST_F(UciInProcessTest, GoPlaysForTheSideToMove) {
  maximum_depth = 1;
  minimum_depth = 1;
  book_use = false;
  show_board = false;
  // The search until told waits for the word; the end of the input would end the run.
  queue_input("stop\n");
  captured_output([] {
    parse_uci_command("position startpos moves e2e4");
    EXPECT_TRUE(parse_uci_command(
        "go wtime 99999999999 btime -99999999999 winc 12 binc 34x infinite movetime 5"));
  });
  EXPECT_EQ(game.computer_color, kBlack);
  EXPECT_EQ(game.game_ply, 2);
}

TEST_F(UciInProcessTest, AnAnswerLeavesThePositionAndItsClocksAsTheyWere) {
  // With Ponder on, the reply is read with the answer made: the replies tried must not take
  // the halfmove clock that the answer saved, which taking it back restores.
  maximum_depth = 2;
  minimum_depth = 1;
  book_use = false;
  captured_output([] {
    parse_uci_command("uci");
    parse_uci_command("setoption name Ponder value true");
    parse_uci_command("position fen 4k3/8/8/8/8/8/4P3/R3K3 w - - 7 40");
    parse_uci_command("go depth 2");
  });
  EXPECT_NE(search.expected_reply.code, 0);
  EXPECT_EQ(game.halfmove, 7);
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_EQ(game.fullmove, 40);
}

TEST_F(UciInProcessTest, AGoWithAMissingValueKeepsNoneOfItsValues) {
  SearchLimits limits;
  limits.depth = 3;
  captured_output([&] { EXPECT_FALSE(read_go_line("go wtime 500 btime", limits)); });
  EXPECT_EQ(limits.wtime, 0);
  EXPECT_EQ(limits.depth, 0);
  captured_output([] { parse_uci_command("go wtime 500 btime"); });
  EXPECT_EQ(search_limits.wtime, 0);
  EXPECT_EQ(game.game_ply, 0);
}

TEST_F(UciInProcessTest, UcinewgameClearsTheBaseTime) {
  base_time = 1234;
  captured_output([] { parse_uci_command("position startpos moves e2e4"); });
  captured_output([] { EXPECT_TRUE(parse_uci_command("ucinewgame")); });
  EXPECT_EQ(base_time, 0);
  EXPECT_EQ(game.game_ply, 0);
}

// Some words match by their beginning, so "debugging", "positional" and "setoptions" count as
// known, while "isready" and "quit" must be the whole text and fail with a trailing blank. Case
// matters: "Uci" is unknown. The return value tells the caller whether the line was a UCI command
// at all.
TEST_F(UciInProcessTest, WordsAreComparedInTheirOrder) {
  struct Case {
    const char* line;
    bool known;
  };
  const Case cases[] = {
      {"debugging", true},  {"isready", true}, {"isready ", false},  {"ponderhit", true},
      {"positional", true}, {"quit ", false},  {"registered", true}, {"setoptions", true},
      {"stop", true},       {"uci", true},     {"ucinewgame", true}, {"Uci", false},
      {"", false},
  };
  // ("goat" is a "go" as well, but it would start a search.)
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The printed answer is caught and ignored here; "positional", for instance, counts as known
    // whatever is reported about its contents.
    captured_output([&] { EXPECT_EQ(parse_uci_command(c.line), c.known); });
  }
}

}  // namespace
}  // namespace tavik::testing
