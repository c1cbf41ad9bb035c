// Moves typed in standard algebraic notation and in the forms the game list prints.

#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// The position of many choices: the knight on b1 and the queens on d1 and d3 reach d2, the
// rooks on a1 and a5 reach a3, the queens on d1, f1 and d3 reach e2, e5xd6 is en passant and
// the pawn on b7 promotes on a8 and b8.
constexpr const char* kRichPosition = "position fen r3k3/1P6/8/R2pP3/8/3Q4/8/RN1QKQ2 w - d6 0 1\n";

std::string prompts(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += kPrompt;
  return text;
}

TEST(WrittenMoveTest, AGameInAlgebraicNotationAndInThePrintedForms) {
  // Captures with and without their mark, en passant, castling written with letters and with
  // digits, check marks, annotations, and the forms of the game list (e6xf7+, a8-e8).
  EXPECT_EQ(answer_of("force\ne4\nd5\nexd5\ne5\ndxe6\nNf6\nNf3\nBb4\nBe2\nO-O\n0-0\nQe7\n"
                      "e6xf7+\nKh8\nNc3!\nNbd7\nd4?!\nb6\nBf4\nBb7\nQd3\na8-e8\ngame\n"),
            "\n   Tavik is in forced mode.\n" + prompts(23) +
                "\n 1 e2-e4 \n 2 d7-d5 \n 3 e4xd5 \n 4 e7-e5 \n 5 d5xe6 \n 6 g8-f6 "
                "\n 7 g1-f3 \n 8 f8-b4 \n 9 f1-e2 \n10 e8-g8 \n11 e1-g1 \n12 d8-e7 "
                "\n13 e6xf7 \n14 g8-h8 \n15 b1-c3 \n16 b8-d7 \n17 d2-d4 \n18 b7-b6 "
                "\n19 c1-f4 \n20 c8-b7 \n21 d1-d3 \n22 a8-e8 \n");
}

TEST(WrittenMoveTest, DisambiguatedMovesPromotionsAndEnPassant) {
  struct Case {
    const char* move;
    const char* listed;  // the game list's line for it
  };
  const Case cases[] = {
      {"Nbd2", "b1-d2 "},   {"Nd2", "b1-d2 "},   {"R1a3", "a1-a3 "},    {"R5a3", "a5-a3 "},
      {"Qd1e2", "d1-e2 "},  {"Qfe2", "f1-e2 "},  {"Q3e2", "d3-e2 "},    {"Qd3xd5", "d3xd5 "},
      {"exd6", "e5xd6 "},   {"e5xd6", "e5xd6 "}, {"bxa8=Q+", "b7xa8q"}, {"bxa8Q", "b7xa8q"},
      {"b7xa8q", "b7xa8q"}, {"b8=N", "b7-b8n"},  {"b8N", "b7-b8n"},     {"b7-b8r", "b7-b8r"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    EXPECT_EQ(answer_of(std::string("force\n") + kRichPosition + c.move + "\ngame\n"),
              "\n   Tavik is in forced mode.\n" + prompts(3) + "\n 1 " + c.listed + "\n");
  }
}

TEST(WrittenMoveTest, AmbiguousImpossibleAndIllegalMovesAreExplainedAndNotPlayed) {
  struct Case {
    const char* position;
    const char* move;
    const char* error;
  };
  const Case cases[] = {
      {"position startpos\n", "Nf6", "The move Nf6 is not possible: no white knight can go to f6."},
      {"position startpos\n", "e5", "The move e5 is not possible: no white pawn can go to e5."},
      {"position startpos\n", "e2", "The move e2 is not possible: no white pawn can go to e2."},
      {"position startpos\n", "exd3", "The move exd3 is not possible: no white pawn can go to d3."},
      {"position startpos\n", "O-O",
       "The move O-O is not possible: white cannot castle kingside (f1 is not empty)."},
      {"position startpos moves e2e4\n", "0-0-0",
       "The move 0-0-0 is not possible: black cannot castle queenside (d8 is not empty)."},
      {"position startpos\n", "e3-e4",
       "The move e3-e4 is not possible: no white piece can go from e3 to e4."},
      {"position startpos\n", "e4=Q", "The move e4=Q is not possible: no white pawn can go to e4."},
      {kRichPosition, "Qe2", "The move Qe2 is ambiguous: it could be Q3e2 or Qd1e2."},
      {kRichPosition, "Ra3", "The move Ra3 is ambiguous: it could be R5a3 or R1a3."},
      {kRichPosition, "Qd2", "The move Qd2 is ambiguous: it could be Q3d2 or Q1d2."},
      {kRichPosition, "b8", "The move b8 needs the piece the pawn becomes, as in b8=Q+."},
      {kRichPosition, "bxa8", "The move bxa8 needs the piece the pawn becomes, as in bxa8=Q+."},
      {"position fen 4k3/8/8/8/8/8/4r3/4KB2 w - - 0 1\n", "Bg2",
       "The move Bg2 is not legal: it would leave the white king in check."},
      {"position fen 4k3/8/8/8/8/8/8/R3K2r w Q - 0 1\n", "O-O-O",
       "The move O-O-O is not legal: the king may not castle out of, through or into check (the"
       " king is in check)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    EXPECT_EQ(answer_of(std::string("force\n") + c.position + c.move + "\ngame\n"),
              "\n   Tavik is in forced mode.\n" + prompts(2) + "\n   ERROR : " + c.error + "\n" +
                  kPrompt +
                  (std::string(c.position).find("e2e4") != std::string::npos
                       ? "\n 1 e2-e4 \n"
                       : "\n   The game list is empty.\n"));
  }
}

// Castling that cannot be played says why: the first rule of castling the position breaks.
TEST(WrittenMoveTest, CastlingThatCannotBePlayedSaysWhy) {
  const std::string not_possible = "ERROR : The move O-O is not possible: white cannot castle ";
  const std::string not_legal =
      "ERROR : The move O-O is not legal: the king may not castle out of, through or into check (";
  const struct {
    const char* setup;  // position, and the moves played before the castling
    const char* move;
    std::string error;
  } cases[] = {
      {"position fen 4k3/8/8/8/8/8/8/3K3R w - - 0 1\n", "O-O",
       not_possible + "kingside (its king is not on e1)."},
      {"position fen 4k3/8/8/8/8/8/8/4K1R1 w - - 0 1\n", "O-O",
       not_possible + "kingside (it has no rook on h1)."},
      {"position fen r3k3/8/8/8/8/8/8/4K2R b Kq - 0 1\n", "O-O",
       "ERROR : The move O-O is not possible: black cannot castle kingside (it has no rook on "
       "h8)."},
      {"position fen 4k3/8/8/8/8/8/8/R3K2R w Q - 0 1\n", "O-O",
       not_possible + "kingside (the position was set up without that right)."},
      {"position fen 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1 moves h1h2 e8d8 h2h1 d8e8\n", "O-O",
       not_possible + "kingside (its king or that rook has moved)."},
      {"position fen 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1 moves e1d1 e8d8 d1e1 d8e8\n", "O-O-O",
       "ERROR : The move O-O-O is not possible: white cannot castle queenside (its king or that"
       " rook has moved)."},
      {"position fen 4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1\n", "O-O-O",
       "ERROR : The move O-O-O is not possible: white cannot castle queenside (b1 is not empty)."},
      {"position fen 4k3/8/8/8/8/8/8/R3KB1R w KQ - 0 1\n", "O-O",
       not_possible + "kingside (f1 is not empty)."},
      {"position fen 4k3/8/8/8/8/8/8/R3K1NR w KQ - 0 1\n", "O-O",
       not_possible + "kingside (g1 is not empty)."},
      {"position fen 4k3/8/8/8/8/8/4r3/R3K2R w KQ - 0 1\n", "O-O",
       not_legal + "the king is in check)."},
      {"position fen 4k3/8/8/8/8/8/5r2/R3K2R w KQ - 0 1\n", "O-O",
       not_legal + "the king would cross f1, which black attacks)."},
      {"position fen 4k3/8/8/8/8/8/6r1/R3K2R w KQ - 0 1\n", "O-O",
       not_legal + "the king would land on g1, which black attacks)."},
      {"position fen 4k3/8/8/8/8/8/2r5/R3K2R w KQ - 0 1\n", "O-O-O",
       "ERROR : The move O-O-O is not legal: the king may not castle out of, through or into check"
       " (the king would land on c1, which black attacks)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.setup);
    const std::string answer = answer_of(std::string("force\n") + c.setup + c.move + "\n");
    EXPECT_NE(answer.find("\n   " + c.error + "\n"), std::string::npos) << answer;
  }
  // A rook that attacks only b1 does not stop castling queenside: the king never stands there.
  EXPECT_EQ(answer_of("force\nposition fen 4k3/8/8/8/8/8/1r6/R3K2R w KQ - 0 1\nO-O-O\ngame\n"),
            "\n   Tavik is in forced mode.\n" + prompts(3) + "\n 1 e1-c1 \n");
}

// A line written almost as a move gets an error that says what is wrong with it.
TEST(WrittenMoveTest, TyposOfMovesAreNamed) {
  const struct {
    const char* line;
    const char* error;
  } cases[] = {
      {"Nf9", "Nf9 is not a move: \"9\" is not a rank (1 to 8)."},
      {"Nf10", "Nf10 is not a move: \"0\" is not a rank (1 to 8)."},
      {"e9", "e9 is not a move: \"9\" is not a rank (1 to 8)."},
      {"exd9", "exd9 is not a move: \"9\" is not a rank (1 to 8)."},
      {"Nz3", "Nz3 is not a move: \"z\" is not a file (a to h)."},
      {"Nf3q", "Nf3q is not a move: it is Nf3 followed by \"q\"."},
      {"Ng5x", "Ng5x is not a move: it is Ng5 followed by \"x\"."},
      {"Nf3=Q", "Nf3=Q is not a move: it is Nf3 followed by \"=Q\"."},
      {"exd5e+", "exd5e+ is not a move: it is exd5 followed by \"e+\"."},
      {"nf3", "nf3 is not a move: piece letters are capitals, as in Nf3."},
      {"qxd8", "qxd8 is not a move: piece letters are capitals, as in Qxd8."},
      {"O-O-O-O",
       "O-O-O-O is not a move: castling is written O-O (kingside) or O-O-O (queenside)."},
      {"OO", "OO is not a move: castling is written O-O (kingside) or O-O-O (queenside)."},
      {"N-f3",
       "N-f3 is not a move: it is not written as one (as in Nf3, exd5, Nbd2, O-O or e8=Q)."},
      {"e2--e4",
       "e2--e4 is not a move: it is not written as one (as in Nf3, exd5, Nbd2, O-O or e8=Q)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(answer_of(std::string("force\n") + c.line + "\ngame\n"),
              "\n   Tavik is in forced mode.\n" + kPrompt + "\n   ERROR : " + c.error + "\n" +
                  kPrompt + "\n   The game list is empty.\n");
  }
}

// Lines that are not written like a move at all stay unknown input: no rank, blanks, move
// numbers, words.
TEST(WrittenMoveTest, MalformedMovesStayUnknownInput) {
  for (const char* line : {"Nf", "Ke", "e4 x", "exd", "+", "1.e4", "Nothing", "bench5", "nf"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(answer_of(std::string(line) + "\n"),
              std::string("\n   ERROR : Unknown input : ") + line + "\n");
  }
}

TEST(WrittenMoveTest, MoveShapedLinesKeepTheirOwnErrorsUnlessAnotherFormFits) {
  // R1a3 and e2e4+ are move-shaped, but no coordinate move: their other reading is played.
  EXPECT_EQ(answer_of(std::string("force\n") + kRichPosition + "R1a3\ngame\n"),
            "\n   Tavik is in forced mode.\n" + prompts(3) + "\n 1 a1-a3 \n");
  EXPECT_EQ(answer_of("force\ne2e4+\ngame\n"),
            "\n   Tavik is in forced mode.\n" + prompts(2) + "\n 1 e2-e4 \n");
  // Otherwise the coordinate reading's error stands, even for another form that names no move.
  EXPECT_EQ(answer_of("force\nR1a3\nQ1h5\ngame\n"),
            "\n   Tavik is in forced mode.\n" + kPrompt +
                "\n   ERROR : This is not a possible move.\n" + kPrompt +
                "\n   ERROR : This is not a possible move.\n" + kPrompt +
                "\n   The game list is empty.\n");
}

TEST(WrittenMoveTest, NoMoveIsReadOnAPositionThatCannotBePlayed) {
  EXPECT_EQ(answer_from_start_position("8/8/8/8/8/8/4P3/8 w - - 0 1", "e4\nNf3x\n"),
            "\n   ERROR : Bad position (there must be one king of each colour)\n" + kPrompt +
                "\n   ERROR : The position is not playable (it needs one king of each colour, and"
                " the side not to move may not be in check).\n" +
                kPrompt + "\n   ERROR : Unknown input : Nf3x\n");
}

TEST(WrittenMoveTest, EngineAnswersAMoveInAlgebraicNotation) {
  const ProgramRun run = run_with_config(kQuickEngineConfig, "Nf3\ngame\nquit\n");
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 1u) << run.output;
  EXPECT_NE(run.output.find("\n 1 g1-f3 \n 2 "), std::string::npos) << run.output;
}

}  // namespace
}  // namespace tavik::testing
