// Chess960 at the console and over UCI: UCI_Chess960 and castling as the king taking its
// rook, the chess960 command, the book left alone, and games saved and loaded in PGN with
// their Variant, SetUp and FEN tags.

#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

bool holds(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// The king on g1 stays in kingside castling; the rook on h1 goes to f1.
constexpr const char* kKingStays = "1r4kr/8/8/8/8/8/8/1R4KR w HBhb - 0 1";

TEST(Chess960UciTest, CastlingIsTheKingTakingItsRook) {
  const struct {
    std::string input;
    std::string expected;  // a line of the answer
  } cases[] = {
      // Castling is sent and read as the king taking its rook.
      {std::string("setoption name UCI_Chess960 value true\nposition fen ") + kKingStays +
           "\ngo depth 2 searchmoves g1h1\n",
       "bestmove g1h1"},
      {"setoption name UCI_Chess960 value true\nposition fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"
       " moves e1h1\ngo depth 2 searchmoves e8a8\n",
       "bestmove e8a8"},
      // X-FEN: KQkq name the outermost rooks.
      {"setoption name UCI_Chess960 value true\nposition fen "
       "rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w KQkq - 0 1 moves b1h1\ngo depth 2 searchmoves b8a8\n",
       "bestmove b8a8"},
      // Without the option the king's two-square move is castling, and e1h1 is no move.
      {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1 moves e1h1\n",
       "ERROR : The move e1h1 of the position command is not legal"},
      {"setoption name UCI_Chess960 value true\nposition fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1"
       " moves e1g1\n",
       "ERROR : The move e1g1 of the position command is not legal"},
      // Shredder-FEN of a Chess960 set-up is taken without the option too.
      {std::string("position fen ") + kKingStays + "\ngo depth 2 searchmoves g1h1\n",
       "bestmove g1h1"},
  };
  for (const auto& c : cases) {
    const ProgramRun run = run_with_config(kQuietConfig, "uci\n" + c.input + "quit\n");
    EXPECT_TRUE(holds(run.output, c.expected)) << c.input << "\n" << run.output;
    if (!holds(c.expected, "ERROR")) {
      EXPECT_FALSE(holds(run.output, "ERROR")) << run.output;
    }
  }
}

TEST(Chess960UciTest, BothSearchesAndMultiPvCastle) {
  for (const char* search : {"classic", "strong"}) {
    const ProgramRun run =
        run_with_config(kQuietConfig + "maximum_depth 8\nminimum_depth 1\nmaximum_quiet_depth 8\n",
                        std::string("uci\nsetoption name UCI_Chess960 value true\n") +
                            "setoption name Search value " + search +
                            "\nsetoption name MultiPV value 3\nposition fen " + kKingStays +
                            "\ngo depth 3 searchmoves g1h1 b1b2 b1a1\nquit\n");
    EXPECT_TRUE(holds(run.output, " multipv 1 ")) << search << "\n" << run.output;
    EXPECT_TRUE(holds(run.output, " pv g1h1")) << search << "\n" << run.output;
    EXPECT_TRUE(holds(run.output, "\nbestmove ")) << search << "\n" << run.output;
  }
}

TEST(Chess960ConsoleTest, StartPositionsByNumberOrAtRandom) {
  const std::string numbered = answer_of("chess960 0\n");
  EXPECT_TRUE(holds(numbered, "Tavik will play a new game of Chess960 from start position 0."))
      << numbered;
  const std::string random = answer_of("chess960\n");
  EXPECT_TRUE(holds(random, "Tavik will play a new game of Chess960 from start position "))
      << random;
  for (const char* bad : {"chess960 960", "chess960 -1", "chess960 x", "chess960 5 5"}) {
    const std::string answer = answer_of(std::string(bad) + "\n");
    EXPECT_TRUE(holds(answer, "ERROR : chess960 needs a start position from 0 to 959")) << bad;
  }
}

TEST(Chess960ConsoleTest, TheBookIsNotAskedInChess960) {
  // Start position 518 is the standard one: the book would know it.
  ProgramSandbox sandbox;
  sandbox.copy_from_repository("etc/opening_book.txt");
  sandbox.write_file("etc/config_file.txt",
                     with_every_key("book_use yes\nmaximum_depth 2\nminimum_depth 1\n"));
  const ProgramRun standard = sandbox.run("new\nplay\nquit\n");
  EXPECT_TRUE(holds(standard.output, "book move")) << standard.output;
  const ProgramRun chess960 = sandbox.run("chess960 518\nplay\nquit\n");
  EXPECT_FALSE(holds(chess960.output, "book move")) << chess960.output;
  EXPECT_TRUE(holds(chess960.output, "Tavik plays ")) << chess960.output;
}

TEST(Chess960PgnTest, SavedWithItsVariantAndReadBack) {
  ProgramSandbox sandbox;
  sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  // Typed as the king taking its rook and as O-O.
  const ProgramRun saved = sandbox.run(std::string("force\nsetboard ") + kKingStays +
                                       "\ng1h1\nO-O\ngame\npgnsave game.pgn\nquit\n");
  EXPECT_TRUE(holds(saved.output, " 1 g1-h1 \n 2 g8-h8 \n")) << saved.output;
  const std::string pgn = sandbox.read_file("game.pgn");
  EXPECT_TRUE(holds(pgn, std::string("[Variant \"Chess960\"]\n[SetUp \"1\"]\n[FEN \"") +
                             kKingStays + "\"]\n\n1. O-O O-O *\n"))
      << pgn;
  // A standard game first: loading the file makes the game Chess960 again.
  const ProgramRun loaded = sandbox.run("force\nnew\npgnload game.pgn\ngame\nb1b2\nquit\n");
  EXPECT_TRUE(holds(loaded.output, " 1 g1-h1 \n 2 g8-h8 \n")) << loaded.output;
  EXPECT_FALSE(holds(loaded.output, "ERROR")) << loaded.output;
  // A game of the start position 518 still carries its FEN, so that it reads back as Chess960.
  sandbox.run("force\nchess960 518\ne2e4\npgnsave start.pgn\nquit\n");
  EXPECT_TRUE(holds(sandbox.read_file("start.pgn"),
                    "[Variant \"Chess960\"]\n[SetUp \"1\"]\n[FEN "
                    "\"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1\"]\n"));
}

}  // namespace
}  // namespace tavik::testing
