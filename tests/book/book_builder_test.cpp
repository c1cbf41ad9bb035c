// The book builder: games file in, one book line per game out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <ostream>
#include <string>

#include "base/safe_file.h"
#include "book/book.h"
#include "position/games_reader.h"
#include "tests/support/work_folder.h"

namespace tavik::testing {
namespace {

constexpr const char* kExampleLine = "1.e2-e4 e7-e5 2.Ng1-f3 Nb8-c6 3.Bf1-b5 a7-a6 4.0-0 Ng8-f6 ";
constexpr const char* kDoneMessage = "   Tavik write %d lines in its openings book.\n\n";

std::string done_message(int lines) {
  char text[128];
  std::snprintf(text, sizeof text, kDoneMessage, lines);
  return text;
}

// "1.g1-f3 g8-f6 2.f3-g1 f6-g8 ..." with the given number of full moves (the builder does not
// test the rules, so the knights may dance for ever).
std::string knight_dance(int full_moves, bool final_white_move = false) {
  static const char* const kWhite[] = {"Ng1-f3", "Nf3-g1"};
  static const char* const kBlack[] = {"Ng8-f6", "Nf6-g8"};
  std::string line;
  for (int i = 0; i < full_moves; ++i)
    line += std::to_string(i + 1) + "." + kWhite[i % 2] + " " + kBlack[i % 2] + " ";
  if (final_white_move) line += std::to_string(full_moves + 1) + "." + kWhite[full_moves % 2] + " ";
  return line;
}

int count_moves(const std::string& book_line) {
  int count = 0;
  for (char c : book_line) count += c == ' ';
  return count;
}

class BookBuilderTest : public WorkFolderTest {
 protected:
  // Builds the book from the given games file text; returns the console output.
  std::string build(const std::string& games) {
    write("etc/games.txt", games);
    return printed_by([] { make_book(); });
  }
};

TEST_F(BookBuilderTest, ExampleMoveLineGivesItsCoordinateMoves) {
  EXPECT_EQ(build(game_text(kExampleLine)), done_message(1));
  EXPECT_EQ(read("etc/opening_book.txt"), "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6 e1g1 g8f6 \n");
}

TEST_F(BookBuilderTest, ThreeGamesGiveThreeLinesInFileOrder) {
  const std::string games = game_text("1.e2-e4 c7-c5 ") + game_text("1.d2-d4 d7-d5 2.c2-c4 ") +
                            game_text("1.c2-c4 e7-e5 ");
  EXPECT_EQ(build(games), done_message(3));
  EXPECT_EQ(read("etc/opening_book.txt"), "e2e4 c7c5 \nd2d4 d7d5 c2c4 \nc2c4 e7e5 \n");
}

TEST_F(BookBuilderTest, LinesHoldTwentyHalfMovesAtMost) {
  build(game_text(knight_dance(25)) + game_text(knight_dance(6, true)) +
        game_text(knight_dance(10)));
  const std::string book = read("etc/opening_book.txt");
  const std::string first = book.substr(0, book.find('\n'));
  const std::string second =
      book.substr(first.size() + 1, book.find('\n', first.size() + 1) - first.size() - 1);
  EXPECT_EQ(count_moves(first), 20);
  EXPECT_EQ(first.substr(first.size() - 10), "f3g1 f6g8 ");
  // A game that ends after white's 7th move: 13 half-moves, the last one white's.
  EXPECT_EQ(count_moves(second), 13);
  EXPECT_EQ(second.substr(second.size() - 5), "g1f3 ");
  EXPECT_EQ(count_occurrences(book, "\n"), 3u);
}

// One game per case: its move line and the book line it gives.
struct MoveTextCase {
  const char* move_line;
  const char* book_line;
};

void PrintTo(const MoveTextCase& move_text, std::ostream* out) {
  *out << "move line \"" << move_text.move_line << "\"";
}

class BookMoveTextTest : public BookBuilderTest,
                         public ::testing::WithParamInterface<MoveTextCase> {};

TEST_P(BookMoveTextTest, MoveLineGivesBookLine) {
  build(game_text(GetParam().move_line));
  EXPECT_EQ(read("etc/opening_book.txt"), std::string(GetParam().book_line) + "\n");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BookMoveTextTest,
    ::testing::Values(
        // Castling of either side, check signs after it.
        MoveTextCase{"1.0-0 0-0-0 2.0-0-0+ 0-0+ ", "e1g1 e8c8 e1c1 e8g8 "},
        // Piece letters, captures and check signs are dropped; a lower-case promotion letter
        // stays, an upper-case one is dropped with the other capitals.
        MoveTextCase{"1.Ng1-f3 e7xd6+ 2.e7-e8q b2-b1Q ", "g1f3 e7d6 e7e8q b2b1 "},
        // En passant is a plain pawn capture.
        MoveTextCase{"1.e5xd6 ", "e5d6 "},
        // A line without the final blank still gives its last move.
        MoveTextCase{"1.e2-e4 e7-e5", "e2e4 e7e5 "},
        // A blank right after a move number's dot: the book line ends there.
        MoveTextCase{"1.e2-e4 e7-e5 2. Ng1-f3 Nb8-c6 ", "e2e4 e7e5 "},
        MoveTextCase{"1. e2-e4 e7-e5 ", ""},
        // More than five kept characters: the line ends before that move.
        MoveTextCase{"1.e2-e4 e7-e5 2.e5xd6ep Nb8-c6 ", "e2e4 e7e5 "},
        MoveTextCase{"1.e2-e4 a7a6a5 2.d2-d4 ", "e2e4 "},
        // Fewer than four kept characters that are not castling: the line ends there.
        MoveTextCase{"1.e2-e4 Kxe 2.d2-d4 ", "e2e4 "}, MoveTextCase{"1.e2-e4  e7-e5 ", "e2e4 "},
        // No dot at all: no move.
        MoveTextCase{"e2-e4 e7-e5 ", ""}));

TEST_F(BookBuilderTest, EmptyGamesFileGivesEmptyBook) {
  write("etc/opening_book.txt", "e2e4 e7e5 \n");
  EXPECT_EQ(build(""), done_message(0));
  EXPECT_EQ(read("etc/opening_book.txt"), "");
}

TEST_F(BookBuilderTest, GameCutShortByTheEndOfTheFileIsNotCounted) {
  const std::string games = game_text("1.e2-e4 c7-c5 ") + "[Event]\nA - B\n1-0\nB20\n";
  EXPECT_EQ(build(games), done_message(1));
  EXPECT_EQ(read("etc/opening_book.txt"), "e2e4 c7c5 \n");
}

TEST_F(BookBuilderTest, LastMoveLineWithoutLineFeedCounts) {
  std::string games = game_text("1.e2-e4 c7-c5 ") + game_text("1.d2-d4 ");
  games.pop_back();
  EXPECT_EQ(build(games), done_message(2));
  EXPECT_EQ(read("etc/opening_book.txt"), "e2e4 c7c5 \nd2d4 \n");
}

TEST_F(BookBuilderTest, OverlongLinesKeepTheFiveLineRhythm) {
  // A header line and a move line far beyond the read limit: the first 4095 characters of the
  // move line are used, the rest is dropped, and the next game is read from its own lines.
  const std::string long_header(6000, 'x');
  std::string long_line = knight_dance(300);
  ASSERT_GT(long_line.size(), 4096u);
  const std::string games =
      "[Event]\n" + long_header + "\n1-0\nC00\n" + long_line + "\n" + game_text("1.c2-c4 ");
  EXPECT_EQ(build(games), done_message(2));
  const std::string book = read("etc/opening_book.txt");
  EXPECT_EQ(book.substr(book.find('\n') + 1), "c2c4 \n");
  EXPECT_EQ(count_moves(book.substr(0, book.find('\n'))), 20);
}

TEST_F(BookBuilderTest, MissingFilesGiveTheErrorLineAndLeaveTheBook) {
  const std::string error =
      "\n   ERROR : Tavik can't open the games and openings file\n"
      "           (etc/games.txt et/ou etc/opening_book.txt).\n\n";
  write("etc/opening_book.txt", "e2e4 \n");
  EXPECT_EQ(printed_by([] { make_book(); }), error);
  EXPECT_EQ(read("etc/opening_book.txt"), "e2e4 \n");

  // The games file is there, but the book cannot be replaced (etc/opening_book.txt is a
  // folder): the new book is written beside it and the replacement fails.
  write("etc/games.txt", game_text("1.e2-e4 "));
  folder_.remove("etc/opening_book.txt");
  write("etc/opening_book.txt/keep", "");
  EXPECT_EQ(printed_by([] { make_book(); }),
            "\n   ERROR : Tavik can't write the file etc/opening_book.txt (Is a directory).\n");
  EXPECT_EQ(folder_names("etc"), "games.txt opening_book.txt ");

  // The new book cannot even be begun (a folder holds the temporary's name): the error line,
  // then the cause, named after the book.
  char temporary[kSafePathSize + 64];
  temporary_name(temporary, sizeof temporary, "etc/opening_book.txt", getpid());
  write(std::string(temporary) + "/keep", "");
  EXPECT_EQ(printed_by([] { make_book(); }),
            error + "   Tavik can't write the file etc/opening_book.txt (Is a directory).\n");
}

// A rebuild that fails leaves the old book byte for byte, without the done message: a device
// with no space left, and a games file that opens but cannot be read (a folder).
TEST_F(BookBuilderTest, FailedRebuildLeavesTheOldBookWhole) {
  const std::string old_book = read_repository_file("etc/opening_book.txt");
  write("etc/opening_book.txt", old_book);
  write("etc/games.txt", read_repository_file("etc/games.txt"));
  safe_file_stand_in = "/dev/full";
  const std::string printed = printed_by([] { make_book(); });
  safe_file_stand_in = nullptr;
  EXPECT_EQ(printed,
            "\n   ERROR : Tavik can't write the file etc/opening_book.txt (No space left on "
            "device).\n");
  EXPECT_TRUE(read("etc/opening_book.txt") == old_book);

  folder_.remove("etc/games.txt");
  write("etc/games.txt/keep", "");
  EXPECT_EQ(printed_by([] { make_book(); }),
            "\n   ERROR : Tavik can't read the file etc/games.txt (Is a directory).\n");
  EXPECT_TRUE(read("etc/opening_book.txt") == old_book);
  EXPECT_EQ(folder_names("etc"), "games.txt opening_book.txt ");
}

// The shared reader, as the hash-collision test uses it: upper-case promotion letters map to the
// promotion piece, and a move the end of the line cuts off is reported as such.
TEST(GamesReaderTest, ReplayReadingMapsPromotionsAndTellsACutOffMove) {
  const char* line = "1.e7-e8=Q b2-b1N 2.a7xb8D+ c2-c1T 3.e7-e8Rq d2-d1F 4.Nb8-c6";
  const char* expected[] = {"e7e8q", "b2b1n", "a7b8q", "c2c1r", "e7e8q", "d2d1b", "b8c6"};
  MoveLineCursor cursor = start_move_line(line);
  MoveText move;
  for (const char* text : expected) {
    ASSERT_TRUE(next_move_text(cursor, true, move)) << text;
    EXPECT_STREQ(move.text, text);
  }
  EXPECT_FALSE(move.ended_by_blank);
  EXPECT_FALSE(next_move_text(cursor, true, move));
}

}  // namespace
}  // namespace tavik::testing
