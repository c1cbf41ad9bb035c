// Games saved and loaded in PGN: the export format, the check by an independent PGN tool, and
// reading files with comments, variations and set-up positions.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// One line per input line.
std::string lines(const std::vector<std::string>& moves) {
  // Each move ends with its own newline, so the caller can append the next command directly:
  // {"e4", "d5"} gives "e4\nd5\n", and no moves give an empty text.
  std::string text;
  for (const std::string& move : moves) text += move + "\n";
  return text;
}

// Plain comparisons take any char value, also a negative one, which std::isdigit does not.
// Hexadecimal digits count in lower case only.
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_hex_digit(char c) { return is_digit(c) || (c >= 'a' && c <= 'f'); }

// The PGN text without its Date tag, which must hold a date of the PGN form (YYYY.MM.DD).
std::string without_date(const std::string& pgn) {
  // The quote belongs to the tag text, so the date proper starts right after the match.
  const std::string tag = "[Date \"";
  const std::string::size_type at = pgn.find(tag);
  // Searching from npos finds nothing either, so a missing tag needs no check of its own before
  // this line. The tag has to be closed by a newline.
  const std::string::size_type end = pgn.find('\n', at);
  // The failure is recorded and the text handed back whole, so the caller's comparison still runs
  // and shows what was written.
  if (at == std::string::npos || end == std::string::npos) {
    ADD_FAILURE() << "no date tag in\n" << pgn;
    return pgn;
  }
  const std::string date = pgn.substr(at + tag.size(), end - at - tag.size());
  // What is left of the line is ten characters of date and the closing "] of the tag: 2024.05.17"]
  // has 12. The size is tested first, because compare throws when its start lies beyond the end of
  // the string.
  bool well_formed = date.size() == 12 && date.compare(10, 2, "\"]") == 0;
  // Positions 4 and 7 hold the dots, the other eight hold digits. The loop condition keeps a date
  // of the wrong length from being indexed and stops at the first wrong character.
  for (std::size_t i = 0; well_formed && i < 10; ++i)
    well_formed = i == 4 || i == 7 ? date[i] == '.' : is_digit(date[i]);
  EXPECT_TRUE(well_formed) << date;
  // The newline goes with the tag, so the tags around it become neighbours and no empty line is
  // left to spoil an exact comparison.
  return pgn.substr(0, at) + pgn.substr(end + 1);
}

// The coordinate moves of the game list the "game" command printed last in output: its lines
// are the half-move number and the move as " 1 e2-e4 " or "12 b7xa8q".
std::vector<std::string> listed_moves(const std::string& output) {
  std::vector<std::string> moves;
  // The last list counts because the tests print the list more than once in a run. Half-move 1 is
  // padded to two columns, so the line break and " 1 " mark the start of a list, which "\n11 "
  // does not match.
  const std::string::size_type start = output.rfind("\n 1 ");
  if (start == std::string::npos) return moves;
  std::istringstream list(output.substr(start + 1));
  for (std::string line; std::getline(list, line);) {
    // A line has nine characters: the number in 0-1, a blank, the origin in 3-4, the separator in
    // 5, the target in 6-7 and a blank or the promotion piece in 8. The first other line, such as
    // a prompt, ends the list. A three-digit number would make the line longer, so lists up to
    // half-move 99 can be read.
    if (line.size() != 9 || line[2] != ' ' || (line[5] != '-' && line[5] != 'x')) break;
    // The separator is dropped to get the form the PGN tool prints: " 1 e2-e4 " gives e2e4 and "12
    // b7xa8q" gives b7a8q.
    std::string move = line.substr(3, 2) + line.substr(6, 2);
    if (line[8] != ' ') move += line[8];
    moves.push_back(move);
  }
  return moves;
}

// The output without what depends on the processor's speed: the search report lines (their
// times) and the times of the closing line, whose node count stays.
std::string without_timings(const std::string& output) {
  std::istringstream text(output);
  std::string kept;
  for (std::string line; std::getline(text, line);) {
    // Report lines are told by exactly four blanks followed by a digit. The program's own messages
    // start with three blanks and stay.
    if (line.size() > 5 && line.compare(0, 4, "    ") == 0 && is_digit(line[4])) continue;
    const std::string::size_type nodes = line.find(" - Nodes ");
    if (line.find("Elapsed time") != std::string::npos && nodes != std::string::npos)
      line = line.substr(nodes, line.find(" (", nodes) - nodes);
    kept += line + "\n";
  }
  return kept;
}

// The text with every word of four hexadecimal digits or more (the dump's addresses, which
// differ from run to run) masked with the blanks before it; a null pointer, printed as 0,
// stays.
std::string without_addresses(const std::string& text) {
  std::string masked;
  // Takes a whole run of hexadecimal digits at a time, or one other character, so i moves on in
  // every round and the loop ends.
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i;
    while (end < text.size() && is_hex_digit(text[end])) ++end;
    // A run counts as a word when no letter or digit touches it, so the "added" inside "loaded" is
    // left alone. Decimal numbers of four digits or more are masked too: 1024 becomes "address",
    // and a difference between two such numbers does not show. The casts are needed because
    // isalnum is undefined for negative values.
    const bool word = end - i >= 4 &&
                      (i == 0 || !std::isalnum(static_cast<unsigned char>(text[i - 1]))) &&
                      (end == text.size() || !std::isalnum(static_cast<unsigned char>(text[end])));
    if (word) {
      // The printed width pads a shorter address with blanks.
      while (!masked.empty() && masked.back() == ' ') masked.pop_back();
      // One blank is put back whatever the padding was, so "   7ffc10" and " 55d0a1b2" both become
      // " address".
      masked += " address";
      i = end;
    } else {
      // An empty run means the character at i is no hexadecimal digit; it is copied alone. A run
      // that is too short or part of a longer word is copied whole.
      masked += text.substr(i, end > i ? end - i : 1);
      i = end > i ? end : i + 1;
    }
  }
  return masked;
}

// A game of the standard start with captures, en passant, castling, checks, disambiguated
// moves and an underpromotion.
const std::vector<std::string> kGame = {
    "e4",  "d5",    "exd5", "e5",   "dxe6", "Nf6",  "Nf3",  "Bb4",  "Be2",  "O-O",  "O-O",
    "Qe7", "exf7+", "Kh8",  "Nc3",  "Nbd7", "d4",   "b6",   "Bf4",  "Bb7",  "Qd3",  "Rad8",
    "a3",  "Bxc3",  "bxc3", "Ne4",  "Rfe1", "Ndc5", "dxc5", "Nxc3", "Qxd8", "Rxd8", "Bd3",
    "Rd7", "Bxh7",  "Kxh7", "Ng5+", "Kh6",  "f8=N", "Qxf8", "Re6+", "Kh5",  "g4+",
};

// A game from a set-up position with black to move: promotions, en passant, castling.
constexpr const char* kSetUp = "r3k2r/6P1/8/8/1p6/8/P1p5/R3K2R b KQkq - 3 20";
// Eleven half-moves. The double step a4 lands beside the pawn on b4, which makes bxa3 an en
// passant capture. The last move, Nd3, is made by the knight that c1=N produced, so it can be
// played only if the underpromotion was carried out.
const std::vector<std::string> kSetUpGame = {"c1=N", "a4",  "bxa3", "gxh8=Q+", "Kd7", "Rxa3",
                                             "Rxh8", "O-O", "Rh1+", "Kxh1",    "Nd3"};

// The Date tag is absent because without_date takes it out before the comparison. The line breaks
// are part of the expected text: the first line of moves has 77 characters and " 8." would make it
// 80, while the second has 79 and ends between a white move and its reply. The reply then gets no
// number of its own.
constexpr const char* kGameExport =
    "[Event \"Tavik console game\"]\n"
    "[Site \"?\"]\n"
    "[Round \"-\"]\n"
    "[White \"?\"]\n"
    "[Black \"?\"]\n"
    "[Result \"*\"]\n"
    "\n"
    "1. e4 d5 2. exd5 e5 3. dxe6 Nf6 4. Nf3 Bb4 5. Be2 O-O 6. O-O Qe7 7. exf7+ Kh8\n"
    "8. Nc3 Nbd7 9. d4 b6 10. Bf4 Bb7 11. Qd3 Rad8 12. a3 Bxc3 13. bxc3 Ne4 14. Rfe1\n"
    "Ndc5 15. dxc5 Nxc3 16. Qxd8 Rxd8 17. Bd3 Rd7 18. Bxh7 Kxh7 19. Ng5+ Kh6\n"
    "20. f8=N Qxf8 21. Re6+ Kh5 22. g4+ *\n";

TEST(PgnSaveTest, WritesTheExportFormat) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  // Forced mode lets the moves of both sides be typed without an engine reply between them. The
  // relative file name puts the game in the sandbox, where read_file looks for it.
  const ProgramRun run = sandbox.run("force\n" + lines(kGame) + "pgnsave game.pgn\nquit\n");
  EXPECT_NE(run.output.find("\n   Tavik saved the game in game.pgn.\n"), std::string::npos)
      << run.output;
  const std::string pgn = sandbox.read_file("game.pgn");
  EXPECT_EQ(without_date(pgn), kGameExport);
  std::istringstream text(pgn);
  // No line may have more than 79 characters. The exact comparison covers this as well, but here
  // the overlong line is named by itself.
  for (std::string line; std::getline(text, line);) EXPECT_LT(line.size(), 80u) << line;
}

TEST(PgnSaveTest, MarksMateAndNamesTheResultAndThePlayers) {
  struct Case {
    const char* input;
    const char* tags;  // White, Black and Result tags
    const char* movetext;
  };
  // Forced mode leaves both players as "?", and the names appear once the engine has a side: black
  // after a typed e4, white after play. Qf7 leaves the king on h8 without a move and not in check,
  // hence the draw. The moves of the last two games depend on the engine's choice, so their
  // expected text is empty.
  const Case cases[] = {
      {"force\nf3\ne5\ng4\nQh4#\n", "[White \"?\"]\n[Black \"?\"]\n[Result \"0-1\"]\n",
       "1. f3 e5 2. g4 Qh4# 0-1\n"},
      {"force\nsetboard 7k/8/6K1/8/8/8/8/5Q2 w - - 0 1\nQf7\n",
       "[White \"?\"]\n[Black \"?\"]\n[Result \"1/2-1/2\"]\n", "1. Qf7 1/2-1/2\n"},
      {"e4\n", "[White \"Player\"]\n[Black \"Tavik 1.0.0 KT\"]\n[Result \"*\"]\n", ""},
      {"play\n", "[White \"Tavik 1.0.0 KT\"]\n[Black \"Player\"]\n[Result \"*\"]\n", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
    sandbox.run(std::string(c.input) + "pgnsave game.pgn\nquit\n");
    const std::string pgn = sandbox.read_file("game.pgn");
    // The three tags are searched as one piece, so they must stand on consecutive lines in this
    // order.
    EXPECT_NE(pgn.find(c.tags), std::string::npos) << pgn;
    // With an empty movetext this still requires the blank line that parts the tags from the
    // moves.
    EXPECT_NE(pgn.find(std::string("\n\n") + c.movetext), std::string::npos) << pgn;
  }
}

TEST(PgnSaveTest, AGameFromASetUpPositionCarriesItsFen) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  sandbox.run(std::string("force\nsetboard ") + kSetUp + "\n" + lines(kSetUpGame) +
              "pgnsave setup.pgn\nquit\n");
  // The FEN must come back character for character. Its move number 20 with black to move makes
  // the text start with "20...". The line of moves has 78 characters and " *" would make it 80, so
  // the result stands on a line of its own.
  EXPECT_EQ(without_date(sandbox.read_file("setup.pgn")),
            std::string("[Event \"Tavik console game\"]\n[Site \"?\"]\n[Round \"-\"]\n"
                        "[White \"?\"]\n[Black \"?\"]\n[Result \"*\"]\n[SetUp \"1\"]\n[FEN \"") +
                kSetUp +
                "\"]\n\n20... c1=N 21. a4 bxa3 22. gxh8=Q+ Kd7 23. Rxa3 Rxh8 24. O-O Rh1+ 25."
                " Kxh1 Nd3\n*\n");
}

TEST(PgnSaveTest, SavingLeavesTheGameAsItWas) {
  // The same search after saving as without: the saved game's positions are walked through
  // and the position put back whole.
  const std::string moves = "force\n" + lines(kGame) + "hhistory\nd\nforce\n";
  // Two sandboxes keep the two runs' dump files apart, so they can be compared afterwards.
  ProgramSandbox plain;
  plain.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
  ProgramSandbox saving;
  saving.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
  const ProgramRun without = plain.run(moves + "play\nquit\n");
  // The commands must match those of the other run except for pgnsave. A command added to one of
  // the runs has to be added to the other.
  const ProgramRun with =
      saving.run("force\n" + lines(kGame) + "pgnsave g.pgn\n" + "hhistory\nd\nforce\nplay\nquit\n");
  std::string expected = without.output;
  const std::string saved = kPrompt + "\n   Tavik saved the game in g.pgn.\n";
  const std::string::size_type at = with.output.find(saved);
  // The test has to stop here when the message is missing, since erase throws on npos.
  ASSERT_NE(at, std::string::npos) << with.output;
  std::string shown = with.output;
  // Takes out one prompt and the answer to pgnsave, which is all the extra command should have
  // added.
  shown.erase(at, saved.size());
  // The node count of the closing line survives the filter, so a search that ran differently after
  // saving fails here even if it chose the same move.
  EXPECT_EQ(without_timings(shown), without_timings(expected));
  EXPECT_EQ(without_addresses(saving.read_file("log/dump_file.txt")),
            without_addresses(plain.read_file("log/dump_file.txt")));
}

TEST(PgnSaveTest, BadFileNamesAndUnwritableFilesAreReported) {
  struct Case {
    const char* line;
    const char* error;
  };
  // The blanks in "pgnsave   " count for nothing, so it is answered like the bare command. Folders
  // are refused by what they are and not by how they are written: a plain name, a trailing slash
  // and ".." get the same answer.
  const Case cases[] = {
      {"pgnsave", "\n   ERROR : pgnsave needs a file name, as in pgnsave game.pgn\n"},
      {"pgnsave   ", "\n   ERROR : pgnsave needs a file name, as in pgnsave game.pgn\n"},
      {"pgnsave etc", "\n   ERROR : etc is a folder, not a file.\n"},
      {"pgnsave log/", "\n   ERROR : log/ is a folder, not a file.\n"},
      {"pgnsave ..", "\n   ERROR : .. is a folder, not a file.\n"},
      {"pgnsave a\tb", "\n   ERROR : The file name holds a control character.\n"},
      {"pgnsave missing/game.pgn",
       "\n   ERROR : Tavik can't write the file missing/game.pgn (No such file or directory).\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(answer_of(std::string(c.line) + "\n"), c.error);
  }
  // 600 characters are well past the limit of 511, and the answer does not repeat the name.
  EXPECT_EQ(answer_of("pgnsave " + std::string(600, 'x') + "\n"),
            "\n   ERROR : The file name is longer than 511 characters.\n");
  // The command must end where its word ends; with a letter attached the line is unknown input.
  EXPECT_EQ(answer_of("pgnsavex\n"), "\n   ERROR : Unknown input : pgnsavex\n");
}

TEST(PgnSaveTest, AnOldFileIsReplacedWhole) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  // The old content is far longer than the new game, so a file overwritten without being shortened
  // would keep a tail of x.
  sandbox.write_file("game.pgn", std::string(100000, 'x'));
  sandbox.run("force\nf3\ne5\ng4\nQh4#\npgnsave game.pgn\nquit\n");
  const std::string pgn = sandbox.read_file("game.pgn");
  // This works because the game has no capture and no tag contains an x; a move such as exd5 would
  // break the check.
  EXPECT_EQ(pgn.find('x'), std::string::npos);
  EXPECT_NE(pgn.find("\n\n1. f3 e5 2. g4 Qh4# 0-1\n"), std::string::npos) << pgn;
}

// The independent PGN tool, when it is installed.
std::string pgn_tool() {
  // The first path that can be executed wins, and an empty result tells the caller to skip the
  // test.
  for (const char* path :
       {"/usr/games/pgn-extract", "/usr/bin/pgn-extract", "/usr/local/bin/pgn-extract"})
    if (::access(path, X_OK) == 0) return path;
  return "";
}

// The moves of the PGN file as the tool reads them, in coordinates.
std::vector<std::string> moves_read_by_tool(const ProgramSandbox& sandbox, const std::string& tool,
                                            const std::string& file) {
  // Changing into the sandbox first puts tool.txt where read_file finds it. The output is in
  // coordinates and without tags, so moves and the result are what remains to be split into words.
  // The file name is not quoted and must hold no blanks.
  const std::string command = "cd '" + sandbox.directory() + "' && '" + tool +
                              "' -s -Wuci --notags -otool.txt " + file + " 2>/dev/null";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream text(sandbox.read_file("tool.txt"));
  std::vector<std::string> moves;
  for (std::string token; text >> token;) {
    // The game's result is a word of the output like the moves and has to be left out of the
    // count.
    if (token == "*" || token == "1-0" || token == "0-1" || token == "1/2-1/2") continue;
    // The game list writes a promotion piece in lower case, so the tool's words are brought to the
    // same form before they are compared.
    for (char& c : token) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    moves.push_back(token);
  }
  return moves;
}

TEST(PgnToolTest, AnIndependentToolReadsTheSavedGamesMoveForMove) {
  const std::string tool = pgn_tool();
  if (tool.empty()) GTEST_SKIP() << "pgn-extract is not installed";
  struct Case {
    std::string input;
    std::size_t plies;
  };
  std::string engine_game = "force\n";
  // Each play makes the engine move for the side whose turn it is, so forty of them give a game of
  // forty half-moves that it played against itself.
  for (int i = 0; i < 40; ++i) engine_game += "play\n";
  const Case cases[] = {
      {"force\n" + lines(kGame), kGame.size()},
      {std::string("force\nsetboard ") + kSetUp + "\n" + lines(kSetUpGame), kSetUpGame.size()},
      {engine_game, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
    const ProgramRun run = sandbox.run(c.input + "game\npgnsave game.pgn\nquit\n");
    const std::vector<std::string> listed = listed_moves(run.output);
    // The expected length is checked apart from the moves, since two lists that were both empty or
    // cut short would compare equal.
    EXPECT_EQ(listed.size(), c.plies) << run.output;
    EXPECT_EQ(moves_read_by_tool(sandbox, tool, "game.pgn"), listed);
  }
}

// The main line has ten half-moves. Around it stand nested variations, a $1 code, a number written
// against its move (3.Bb5), the suffix !?, comments to the end of the line, a line escaped by %
// and a repeated number (4...). The parenthesis inside the last comment has no partner and must
// not open a variation, which would swallow the result and the next game.
constexpr const char* kAnnotatedGame =
    "; a game with everything a PGN file may hold around its moves\n"
    "[Event \"Test \\\"quoted\\\" event\"]\n"
    "[Site \"?\"]\n"
    "[Result \"*\"]\n"
    "\n"
    "1. e4 {best by test} e5 (1... c5 2. Nf3 (2. c3 {Alapin}) d6) 2. Nf3 $1 Nc6\n"
    "3.Bb5 a6!? 4. Ba4 ; the main line\n"
    "% an escaped line: 4... b5\n"
    "4... Nf6 5. O-O Be7 {a comment (with a parenthesis} *\n"
    "\n"
    "[Event \"The second game\"]\n"
    "1. d4 d5 *\n";

TEST(PgnLoadTest, ReadsTheMainLineOfTheFirstGame) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  sandbox.write_file("game.pgn", kAnnotatedGame);
  const ProgramRun run = sandbox.run("pgnload game.pgn\ngame\nquit\n");
  // The whole output is compared, so a move taken from a variation, from the escaped line (b5) or
  // from the second game would show up in the list or in the count.
  EXPECT_EQ(run.output, kBanner + kPrompt + "\n   Tavik loaded 10 half-moves from game.pgn.\n" +
                            kPrompt +
                            "\n 1 e2-e4 \n 2 e7-e5 \n 3 g1-f3 \n 4 b8-c6 \n 5 f1-b5 "
                            "\n 6 a7-a6 \n 7 b5-a4 \n 8 g8-f6 \n 9 e1-g1 \n10 f8-e7 \n" +
                            kPrompt + "\n");
}

TEST(PgnLoadTest, HonoursTheFenTagAndDrawsTheBoard) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key("show_board yes\nbook_use no\n"));
  sandbox.write_file("game.pgn",
                     "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0"
                     " 1\"]\n\n1. e4 *\n");
  const ProgramRun run = sandbox.run("pgnload game.pgn\nquit\n");
  // The board is drawn once, for the position after the last move, and not for the position set up
  // by the tag.
  EXPECT_EQ(run.output, kBanner + kStartBoard + kPrompt +
                            "\n   Tavik loaded 1 half-moves from game.pgn.\n" + kBoardAfterE2E4 +
                            kPrompt + "\n");
  // This text has neither move numbers nor a result, so reading must manage without both.
  sandbox.write_file("game.pgn", std::string("[FEN \"") + kSetUp + "\"]\n" + lines(kSetUpGame));
  // The configuration of this sandbox draws the board, so it is switched off before the list is
  // compared.
  const ProgramRun setup = sandbox.run("no board\npgnload game.pgn\ngame\nquit\n");
  EXPECT_NE(setup.output.find("\n   Tavik loaded 11 half-moves from game.pgn.\n"),
            std::string::npos)
      << setup.output;
  EXPECT_NE(setup.output.find("\n 1 c2-c1n\n 2 a2-a4 \n 3 b4xa3 \n 4 g7xh8q\n 5 e8-d7 "),
            std::string::npos)
      << setup.output;
}

TEST(PgnLoadTest, StopsAtTheFirstMoveThatIsNotLegalAndTheGameGoesOn) {
  struct Case {
    const char* movetext;
    const char* error;
    const char* listed;
  };
  // The wording tells the reasons apart. Nd2 is ambiguous because the knights on b1 and f3 both
  // reach the square the d-pawn left. Bg2 is a bishop's move but leaves the king on e1 in check
  // from the rook on e2. The cases that fail at half-move 1 all carry a tag, so the file counts as
  // a game and the list ends up empty.
  const Case cases[] = {
      {"1. e4 e5 2. Ke3 Nc6 *", "The move Ke3 (half-move 3 of the game) is not possible;",
       "\n 1 e2-e4 \n 2 e7-e5 \n"},
      {"1. e4 e5 2. e4 *", "The move e4 (half-move 3 of the game) is not possible;",
       "\n 1 e2-e4 \n 2 e7-e5 \n"},
      {"1. d4 e5 2. Nf3 Nc6 3. Nd2 *", "The move Nd2 (half-move 5 of the game) is ambiguous;",
       "\n 1 d2-d4 \n 2 e7-e5 \n 3 g1-f3 \n 4 b8-c6 \n"},
      {"[FEN \"4k3/8/8/8/8/8/4r3/4KB2 w - - 0 1\"] 1. Bg2 *",
       "The move Bg2 (half-move 1 of the game) is not legal;", ""},
      {"[FEN \"4k3/P7/8/8/8/8/8/4K3 w - - 0 1\"] 1. a8 *",
       "The move a8 (half-move 1 of the game) lacks the piece the pawn becomes;", ""},
      {"1. e4 xx *", "The move xx (half-move 2 of the game) is not written as a move;",
       "\n 1 e2-e4 \n"},
      {"[Event \"?\"]\n1. -- e5 *",
       "The move -- (half-move 1 of the game) is not written as a move;", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.movetext);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
    sandbox.write_file("game.pgn", c.movetext);
    const ProgramRun run = sandbox.run("force\npgnload game.pgn\ngame\nquit\n");
    EXPECT_NE(run.output.find(std::string("\n   ERROR : ") + c.error +
                              " the game goes on from the position before it.\n" + kPrompt),
              std::string::npos)
        << run.output;
    // An empty expected list stands for the message that nothing has been played.
    EXPECT_NE(run.output.find(*c.listed != '\0' ? c.listed : "\n   The game list is empty.\n"),
              std::string::npos)
        << run.output;
  }
}

TEST(PgnLoadTest, AfterLoadingTheUserMovesAndTheEngineAnswers) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
  sandbox.write_file("game.pgn", "1. e4 e5 2. Nf3 *\n");
  // Three half-moves are loaded, so black is to move and the user answers with Nc6. Forced mode is
  // off, which lets the engine reply for white.
  const ProgramRun run = sandbox.run("pgnload game.pgn\ngame\nNc6\ngame\nquit\n");
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
  // The prompt directly after the third half-move shows that loading alone does not make the
  // engine move.
  EXPECT_NE(run.output.find("half-moves from game.pgn.\n" + kPrompt +
                            "\n 1 e2-e4 \n 2 e7-e5 "
                            "\n 3 g1-f3 \n" +
                            kPrompt),
            std::string::npos)
      << run.output;
  // The engine's choice is open, so the check ends at the number of its half-move.
  EXPECT_NE(run.output.find("\n 3 g1-f3 \n 4 b8-c6 \n 5 "), std::string::npos) << run.output;
}

TEST(PgnLoadTest, ASavedGameLoadsBackMoveForMove) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  const ProgramRun saved = sandbox.run(std::string("force\nsetboard ") + kSetUp + "\n" +
                                       lines(kSetUpGame) + "pgnsave g.pgn\ngame\nquit\n");
  const ProgramRun loaded = sandbox.run("force\npgnload g.pgn\ngame\nquit\n");
  EXPECT_EQ(listed_moves(loaded.output), listed_moves(saved.output));
  // Guards against two empty lists passing the comparison above.
  EXPECT_EQ(listed_moves(loaded.output).size(), kSetUpGame.size());
}

TEST(PgnLoadTest, MissingEmptyAndBadFilesAreReportedAndTheGameStays) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  sandbox.write_file("empty.pgn", "");
  sandbox.write_file("comments.pgn", "{ nothing but a comment }\n; and another\n");
  // The length is given because the bytes include a zero, at which a plain literal would end after
  // three bytes.
  sandbox.write_file("binary.pgn", std::string("\x01\xff\xfe\0\x80", 5));
  // The messages are expected in the order of these commands and as one unbroken text, so nothing
  // else may be printed between them.
  const ProgramRun run = sandbox.run(
      "force\ne4\npgnload none.pgn\npgnload empty.pgn\npgnload comments.pgn\npgnload etc\n"
      "pgnload\npgnload binary.pgn\ngame\nquit\n");
  EXPECT_NE(
      run.output.find(kPrompt +
                      "\n   ERROR : Tavik can't read the file none.pgn (No such file or"
                      " directory).\n" +
                      kPrompt +
                      "\n   ERROR : There is no game in the file empty.pgn; the game stays as it"
                      " was.\n" +
                      kPrompt +
                      "\n   ERROR : There is no game in the file comments.pgn; the game stays as"
                      " it was.\n" +
                      kPrompt + "\n   ERROR : etc is a folder, not a file.\n" + kPrompt +
                      "\n   ERROR : pgnload needs a file name, as in pgnload game.pgn\n" + kPrompt),
      std::string::npos)
      << run.output;
  // A file of stray bytes holds no game either.
  EXPECT_NE(run.output.find("\n   ERROR : There is no game in the file binary.pgn; the game"
                            " stays as it was.\n" +
                            kPrompt + "\n 1 e2-e4 \n" + kPrompt),
            std::string::npos)
      << run.output;
}

// A file without tags whose first move cannot be played holds no game: the game, its moves
// and whose turn it is stay as they were, and the error says why when it can show the move.
TEST(PgnLoadTest, AFileThatHoldsNoGameLeavesTheGameAsItWas) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The start position has white to move, so Nf6 and e5 fail as first moves, and the "1..." does
  // not hand the turn to black. Stray bytes are not repeated in the message, and a result without
  // a move gives no move to name.
  const Case cases[] = {
      {"This is not a game at all.\n",
       "There is no game in the file game.pgn (its first move This is not written as a move);"},
      {"1. Nf6 e5 *\n",
       "There is no game in the file game.pgn (its first move Nf6 is not"
       " possible);"},
      {"{ a comment } 1... e5 2. Nf3 *\n",
       "There is no game in the file game.pgn (its first move e5 is not possible);"},
      {"\x01\x02\xff garbage", "There is no game in the file game.pgn;"},
      {"1. 1-0\n", "There is no game in the file game.pgn;"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuickEngineConfig));
    sandbox.write_file("game.pgn", c.text);
    // The second force leaves forced mode again. Nc6 can be played only if it is still black's
    // turn in the old game, so it tests the turn as well as the moves.
    const ProgramRun run =
        sandbox.run("force\ne4\ne5\nNf3\npgnload game.pgn\ngame\nforce\nNc6\ngame\nquit\n");
    EXPECT_NE(run.output.find(kPrompt + "\n   ERROR : " + c.error + " the game stays as it was.\n" +
                              kPrompt + "\n 1 e2-e4 \n 2 e7-e5 \n 3 g1-f3 \n" + kPrompt),
              std::string::npos)
        << run.output;
    // Black is still to move, and the engine (white, out of forced mode) answers.
    EXPECT_NE(run.output.find("\n 3 g1-f3 \n 4 b8-c6 \n 5 "), std::string::npos) << run.output;
  }
}

// In UCI mode the file errors are info strings, as every message is there.
TEST(PgnLoadTest, FileErrorsAreInfoStringsInUciMode) {
  const ProgramRun run = run_with_config(
      kQuietConfig, "uci\npgnload none.pgn\npgnsave missing/game.pgn\nisready\nquit\n");
  // The two errors must stand directly between uciok and readyok, without the prompts and empty
  // lines of the console.
  EXPECT_NE(run.output.find("uciok\n"
                            "info string ERROR : Tavik can't read the file none.pgn (No such file"
                            " or directory).\n"
                            "info string ERROR : Tavik can't write the file missing/game.pgn (No"
                            " such file or directory).\n"
                            "readyok\n"),
            std::string::npos)
      << run.output;
}

// A FEN tag that cannot be set up loads nothing, with moves after it or without.
TEST(PgnLoadTest, ARefusedFenTagLeavesTheGameAsItWas) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  // The board lacks the white king. The move after the tag must not be tried, so no message about
  // Kd7 is expected.
  sandbox.write_file("moves.pgn", "[FEN \"4k3/8/8/8/8/8/8/8 w - - 0 1\"]\n1. Kd7 *\n");
  // Both kings are present here and the half-move clock is what fails, in a file that has no moves
  // at all.
  sandbox.write_file("tags.pgn", "[Event \"?\"]\n[FEN \"4k3/8/8/8/8/8/8/4K3 w - - x 1\"]\n");
  const ProgramRun run =
      sandbox.run("force\ne4\npgnload moves.pgn\npgnload tags.pgn\ngame\nquit\n");
  const std::string not_set_up =
      "\n   ERROR : The position is not set up; the position and the game stay as they were.\n";
  // Each refusal prints its reason and then the common message. The first reason ends its own
  // line, so an empty line follows it; the second does not.
  EXPECT_NE(run.output.find(kPrompt +
                            "\n   ERROR : Bad position (there must be one king of each colour)\n" +
                            not_set_up + kPrompt +
                            "\n   ERROR : Bad position (Halfmove is not a"
                            " digit): \"x\"" +
                            not_set_up + kPrompt + "\n 1 e2-e4 \n" + kPrompt),
            std::string::npos)
      << run.output;
}

TEST(PgnLoadTest, AFileWithoutEndIsReadOnlySoFar) {
  // The device delivers zero bytes without end, so loading has to give up after a limited amount.
  // If it did not, the run would be caught by timed_out.
  const ProgramRun run = run_with_config(kQuietConfig, "pgnload /dev/zero\ngame\nquit\n");
  EXPECT_FALSE(run.timed_out);
  EXPECT_NE(run.output.find("\n   ERROR : There is no game in the file /dev/zero; the game stays"
                            " as it was.\n"),
            std::string::npos)
      << run.output;
  // The answer to the next command shows that the program went on and that nothing was loaded.
  EXPECT_NE(run.output.find("\n   The game list is empty.\n"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tavik::testing
