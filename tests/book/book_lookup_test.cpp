// The book lookup: fitting lines, the random choice, the move it gives and its messages.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <ostream>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/random.h"
#include "book/book.h"
#include "position/fen.h"
#include "position/move_text.h"
#include "position/position.h"
#include "tests/support/work_folder.h"

namespace tavik::testing {
namespace {

constexpr const char* kElapsedConsole = "   Elapsed time to select book move : ";
constexpr const char* kElapsedUci = "info string Elapsed time to select book move : ";

struct Lookup {
  bool found = false;
  std::string move;    // text of the move filled in, when found
  std::string output;  // what the lookup printed
};

class BookLookupTest : public WorkFolderTest {
 protected:
  Lookup lookup() {
    Lookup result;
    Move move{};
    result.output = printed_by([&] { result.found = book_move(move); });
    if (result.found) {
      char text[8];
      move_to_text(move, text);
      result.move = text;
      // The record is the one parse_move makes of the text: ready for make_move.
      Move parsed{};
      parse_move(text, parsed);
      EXPECT_EQ(std::memcmp(&parsed, &move, sizeof move), 0);
    }
    return result;
  }

  // The output of a lookup that chose line `number` of `count` and found a legal move.
  static std::string found_output(int number, int count) {
    return "\n   Openings book line (" + std::to_string(number) + "/" + std::to_string(count) +
           ")\n" + kElapsedConsole;
  }
};

TEST_F(BookLookupTest, AtTheStartEveryLineButCommentsIsACandidate) {
  write("etc/opening_book.txt",
        "# a comment line that would fit\n"
        "e2e4 e7e5 \n"
        "#d2d4\n"
        "d2d4 d7d5 \n"
        "c2c4 \n");
  const Lookup result = lookup();
  ASSERT_TRUE(result.found) << result.output;
  const char* const first_moves[] = {"e2e4", "d2d4", "c2c4"};
  int number = 0;
  ASSERT_EQ(std::sscanf(result.output.c_str(), "\n   Openings book line (%d/3)", &number), 1)
      << result.output;
  ASSERT_GE(number, 1);
  ASSERT_LE(number, 3);
  EXPECT_EQ(result.move, first_moves[number - 1]);
  EXPECT_EQ(result.output.rfind(found_output(number, 3), 0), 0u) << result.output;
  EXPECT_EQ(result.output.substr(result.output.size() - 3), " s\n");
}

// A game so far, a book, and the move the only fitting line gives.
struct FitCase {
  std::vector<std::string> game;
  const char* book;
  const char* move;
};

void PrintTo(const FitCase& fit, std::ostream* out) { *out << "book \"" << fit.book << "\""; }

class BookFitTest : public BookLookupTest, public ::testing::WithParamInterface<FitCase> {};

TEST_P(BookFitTest, OnlyTheFittingLineIsChosen) {
  write("etc/opening_book.txt", GetParam().book);
  play(GetParam().game);
  const Lookup result = lookup();
  ASSERT_TRUE(result.found) << result.output;
  EXPECT_EQ(result.move, GetParam().move);
  EXPECT_EQ(result.output.rfind(found_output(1, 1), 0), 0u) << result.output;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookFitTest,
    ::testing::Values(
        FitCase{{"e2e4"}, "d2d4 d7d5 \ne2e4 c7c5 g1f3 \n", "c7c5"},
        // A transposition fits: the moves of the game stand among the first g + 1 tokens in
        // another order, and the one token the game has not played is the book move.
        FitCase{{"d2d4", "g8f6", "c2c4"}, "d2d4 g8f6 g1f3 \nc2c4 g8f6 d2d4 e7e6 \n", "e7e6"},
        // Only the first g + 1 tokens count: here e7e6 stands too late to fit.
        FitCase{
            {"d2d4", "g8f6", "c2c4"}, "d2d4 g8f6 g1f3 e7e6 c2c4 \nd2d4 g8f6 c2c4 g7g6 \n", "g7g6"},
        // A line with a token of six characters is skipped whole.
        FitCase{{"e2e4"}, "e2e4 e7e5q1 \ne2e4 c7c6 \n", "c7c6"}));

// A game set up from a FEN other than the start, a book, and the move that the only line
// through the position gives ("" when no line fits).
struct PositionCase {
  const char* fen;
  const char* book;
  const char* move;
};

void PrintTo(const PositionCase& fit, std::ostream* out) {
  *out << "fen \"" << fit.fen << "\", book \"" << fit.book << "\"";
}

class BookPositionTest : public BookLookupTest,
                         public ::testing::WithParamInterface<PositionCase> {};

TEST_P(BookPositionTest, ALineFitsWhereItPassesThroughThePosition) {
  write("etc/opening_book.txt", GetParam().book);
  printed_by([] { set_position(GetParam().fen); });
  const HashKey key = game.h_position;
  const Lookup result = lookup();
  EXPECT_TRUE(game.h_position == key);
  EXPECT_EQ(game.game_ply, 0);
  if (*GetParam().move == '\0') {
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.output, "");
    return;
  }
  ASSERT_TRUE(result.found) << result.output;
  EXPECT_EQ(result.move, GetParam().move);
  EXPECT_EQ(result.output.rfind(found_output(1, 1), 0), 0u) << result.output;
}

constexpr const char* kAfterE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
constexpr const char* kAfterE4NoEp = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
constexpr const char* kAfterE4E5 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";

INSTANTIATE_TEST_SUITE_P(
    Cases, BookPositionTest,
    ::testing::Values(
        PositionCase{kAfterE4E5, "d2d4 d7d5 \ne2e4 e7e5 g1f3 b8c6 \n", "g1f3"},
        // The en-passant field is not compared: written or not, the position is the same.
        PositionCase{kAfterE4, "d2d4 d7d5 \ne2e4 c7c5 \n", "c7c5"},
        PositionCase{kAfterE4NoEp, "d2d4 d7d5 \ne2e4 c7c5 \n", "c7c5"},
        // A transposition: the line reaches the position by other moves.
        PositionCase{"rnbqkb1r/pppppppp/5n2/8/2PP4/8/PP2PPPP/RNBQKBNR b KQkq c3 0 2",
                     "d2d4 g8f6 g1f3 \nc2c4 g8f6 d2d4 e7e6 \n", "e7e6"},
        // Castling (the rook follows the king), en passant and promotion are replayed.
        PositionCase{"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQ1RK1 b kq - 5 4",
                     "e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 e1g1 f8c5 \n", "f8c5"},
        PositionCase{"rnbqkbnr/1pp1pppp/p2P4/8/8/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3",
                     "e2e4 a7a6 e4e5 d7d5 e5d6 c7d6 \n", "c7d6"},
        PositionCase{"Q2qkbnr/2pppppp/2n5/8/8/8/1PPPPPPP/RNBQKBNR b KQk - 0 5",
                     "a2a4 b7b5 a4b5 a7a6 b5a6 c8b7 a6b7 b8c6 b7a8q d8a8 \n", "d8a8"},
        // No fit: the line ends at the position, another side is to move, other castling
        // rights, a line that stops being moves before it gets there.
        PositionCase{kAfterE4E5, "e2e4 e7e5 \n", ""},
        PositionCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 1", "e2e4 c7c5 \n",
                     ""},
        PositionCase{"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b Kkq - 0 1", "e2e4 c7c5 \n",
                     ""},
        PositionCase{kAfterE4E5, "e2e4 e2e4 e7e5 g1f3 \nx9 e2e4 e7e5 g1f3 \n", ""}));

TEST_F(BookLookupTest, ALineOfMoreThan119CharactersIsSkippedWhole) {
  std::string long_line;
  while (long_line.size() < 120) long_line += "e2e4 ";
  write("etc/opening_book.txt", long_line + "\ne2e4 c7c6 \n");
  play({"e2e4"});
  const Lookup result = lookup();
  ASSERT_TRUE(result.found);
  EXPECT_EQ(result.move, "c7c6");
  EXPECT_EQ(result.output.rfind(found_output(1, 1), 0), 0u) << result.output;
}

TEST_F(BookLookupTest, ALineOfAHundredAndNineteenCharactersIsRead) {
  std::string line =
      "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6 f1e2 e7e5 d4b3 f8e7 e1g1 "
      "e8g8 c1e3 c8e6 d1d2 b8d7 ";
  while (line.size() < 119) line += ' ';
  ASSERT_EQ(line.size(), 119u);
  write("etc/opening_book.txt", line + "\n");
  play({"e2e4"});
  const Lookup result = lookup();
  EXPECT_TRUE(result.found);
  EXPECT_EQ(result.move, "c7c5");
}

TEST_F(BookLookupTest, NoFittingLineIsASilentMiss) {
  write("etc/opening_book.txt", "d2d4 d7d5 \n# e2e4 e7e5\n\n");
  play({"e2e4"});
  const Lookup result = lookup();
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.output, "");
}

TEST_F(BookLookupTest, EmptyLinesFitOnlyAtTheStartAndGiveTheBadLineWarning) {
  write("etc/opening_book.txt", "\n");
  const Lookup result = lookup();
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.output,
            "\n   Openings book line (1/1)\n"
            "\n   WARNING : Opening line is probably bad :\n             \n");
}

TEST_F(BookLookupTest, AFullLineAtPlyTwentyHasNoMoveLeft) {
  // The knights go out and back five times: twenty half-moves, a full book line.
  std::vector<std::string> moves;
  std::string line;
  for (int i = 0; i < 5; ++i)
    for (const char* text : {"g1f3", "g8f6", "f3g1", "f6g8"}) {
      moves.push_back(text);
      line += std::string(text) + " ";
    }
  write("etc/opening_book.txt", line + "\n");
  play(moves);
  ASSERT_EQ(game.game_ply, 20);
  const Lookup result = lookup();
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.output,
            "\n   Openings book line (1/1)\n"
            "\n   WARNING : Opening line is probably bad :\n             " +
                line + "\n");
}

TEST_F(BookLookupTest, AnIllegalBookMoveGivesTheBadLineWarning) {
  write("etc/opening_book.txt", "e2e4 e2e4 \n");
  play({"e2e4"});
  EXPECT_FALSE(lookup().found);
  write("etc/opening_book.txt", "e2e4 e7e4 \n");
  const Lookup result = lookup();
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.output,
            "\n   Openings book line (1/1)\n"
            "\n   WARNING : Opening line is probably bad :\n             e2e4 e7e4 \n");
}

TEST_F(BookLookupTest, MessagesInUciMode) {
  uci_mode = true;
  write("etc/opening_book.txt", "e2e4 e7e5 \n");
  Lookup result = lookup();
  EXPECT_TRUE(result.found);
  EXPECT_EQ(
      result.output.rfind(std::string("info string Openings book line 1/1\n") + kElapsedUci, 0), 0u)
      << result.output;
  EXPECT_EQ(result.output.substr(result.output.size() - 3), " s\n");

  write("etc/opening_book.txt", "e2e5 \n");
  result = lookup();
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.output,
            "info string Openings book line 1/1\n"
            "info string WARNING : Opening line is probably bad : e2e5 \n");

  folder_.remove("etc/opening_book.txt");
  result = lookup();
  EXPECT_FALSE(result.found);
  EXPECT_EQ(result.output, "info string Tavik can't open the openings file etc/opening_book.txt\n");
}

// No book move is played on a position whose side not to move is in check (it could take the
// king) or that lacks a king: the lookup refuses before it reads the book.
TEST_F(BookLookupTest, UnplayablePositionGetsNoBookMove) {
  write("etc/opening_book.txt", "d7e8q \ne1e2 \n");
  const std::string message =
      "ERROR : The position is not playable (it needs one king of each colour, and the side not"
      " to move may not be in check).\n";
  for (const char* fen : {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", "8/3P4/8/8/8/8/8/4K3 w - - 0 1"}) {
    SCOPED_TRACE(fen);
    printed_by([&] { set_position(fen); });
    const HashKey key = game.h_position;
    uci_mode = false;
    Lookup miss = lookup();
    EXPECT_FALSE(miss.found);
    EXPECT_EQ(miss.output, "\n   " + message);
    uci_mode = true;
    miss = lookup();
    EXPECT_FALSE(miss.found);
    EXPECT_EQ(miss.output, "info string " + message);
    uci_mode = false;
    EXPECT_EQ(game.game_ply, 0);
    EXPECT_TRUE(game.h_position == key);
  }
}

// A book that opens but cannot be read (a folder) is told as a missing one.
TEST_F(BookLookupTest, MissingOrUnreadableBookInConsoleMode) {
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "missing");
    if (folder) write("etc/opening_book.txt/keep", "");
    const Lookup result = lookup();
    EXPECT_FALSE(result.found);
    EXPECT_EQ(result.output,
              "\n   WARNING : Tavik can't open the openings file etc/opening_book.txt,\n"
              "             however it will continue to play.\n\n");
  }
}

TEST_F(BookLookupTest, OnlyTheFirst1024FittingLinesCanBeChosen) {
  std::string book;
  for (int i = 0; i < 1500; ++i) book += i < 1024 ? "e2e4 \n" : "d2d4 \n";
  write("etc/opening_book.txt", book);
  for (int call = 0; call < 3; ++call) {
    const Lookup result = lookup();
    ASSERT_TRUE(result.found);
    EXPECT_EQ(result.move, "e2e4");
    EXPECT_NE(result.output.find("/1024)\n"), std::string::npos) << result.output;
  }
}

TEST_F(BookLookupTest, TheChoiceIsRandModuloTheCountSeededWithTheWallClock) {
  std::string book;
  for (int i = 0; i < 1000; ++i) book += "e2e4 \n";
  write("etc/opening_book.txt", book);
  // A call is far shorter than a second; should the clock tick over during one, try again.
  for (int attempt = 0; attempt < 3; ++attempt) {
    const std::time_t before = std::time(nullptr);
    for (int draws = 0; draws < 10; ++draws) next_random();  // no seed carries over
    const std::string output = lookup().output;
    if (std::time(nullptr) != before) continue;
    seed_random(static_cast<unsigned>(before));
    const int expected = next_random() % 1000 + 1;
    EXPECT_EQ(output.rfind(found_output(expected, 1000), 0), 0u) << output;
    return;
  }
  FAIL() << "the wall clock ticked over during every call";
}

}  // namespace
}  // namespace tavik::testing
