// The board picture.

#include "frontend/board_display.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "base/config.h"
#include "evaluation/evaluate.h"
#include "position/fen.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/position.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

// Draws the board into a string and compares it with expected text, whole or one rank at a time.
// The tests set up the global game with set_position or play, and picture() then draws whatever
// that game holds. The test_mode switch is global too, so TearDown turns it off before the next
// test.
class BoardDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override {
    test_mode = false;
    reset_engine();
  }

  // The picture display_board draws for the current position.
  static std::string picture() {
    char* text = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&text, &size);
    display_board(stream);
    // Closing the stream flushes it and settles text and size, so both are read only afterwards.
    // The buffer is malloc'ed and belongs to the caller: it is copied, then freed.
    std::fclose(stream);
    std::string result(text, size);
    std::free(text);
    return result;
  }

  // The line of the picture that shows the given rank.
  static std::string rank_line(const std::string& board, int rank) {
    // The leading newline ties the match to the start of a line; at + 1 then skips it. An absent
    // rank gives an empty string.
    const std::string start = "\n   " + std::to_string(rank) + " |";
    const std::string::size_type at = board.find(start);
    if (at == std::string::npos) return "";
    return board.substr(at + 1, board.find('\n', at + 1) - at - 1);
  }

  // A failed ASSERT leaves only this function, so the calling test goes on with the move unplayed.
  static void play(const char* text) {
    Move move{};
    ASSERT_TRUE(parse_move(text, move));
    ASSERT_TRUE(is_legal_move(text));
    make_move(move);
    build_piece_lists();
  }
};

TEST_F(BoardDisplayTest, StartPositionByteForByte) { EXPECT_EQ(picture(), kStartBoard); }

TEST_F(BoardDisplayTest, SideToMoveAndPlyFollowTheGame) {
  play("e2e4");
  EXPECT_EQ(picture(), kBoardAfterE2E4);
}

TEST_F(BoardDisplayTest, TestModeAddsTheDiagnosticLines) {
  // The halfmove clock starts at 3 and castling is neither a capture nor a pawn move, so 4 is
  // expected below.
  set_position("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 3 9");
  play("e1g1");
  test_mode = true;
  const std::string board = picture();
  EXPECT_EQ(rank_line(board, 8), "   8 | r |   |   |   | k |   |   | r |");
  EXPECT_EQ(rank_line(board, 7), "   7 |   |   |   |   |   |   |   |   |" +
                                     format(" %.2f (static evaluation)", evaluate() / 100.0));
  EXPECT_EQ(rank_line(board, 6), "   6 |   |   |   |   |   |   |   |   | 4 (halfmove)");
  EXPECT_EQ(rank_line(board, 5), "   5 |   |   |   |   |   |   |   |   |");
  EXPECT_EQ(rank_line(board, 4),
            "   4 |   |   |   |   |   |   |   |   |" +
                format(" %8x, %8x (hash value)", game.h_position.low, game.h_position.high));
  // Black's two rights and white's castled flag: 4 + 8 + 16.
  EXPECT_EQ(rank_line(board, 3), "   3 |   |   |   |   |   |   |   |   | 1c (castle_status)");
  // One move was played since set_position; the FEN's move number 9 has no part in it.
  EXPECT_EQ(rank_line(board, 2), "   2 |   |   |   |   |   |   |   |   | 1 (game_ply)");
  EXPECT_EQ(rank_line(board, 1), "   1 | R |   |   |   |   | R | K |   | BLACK to move");
}

TEST_F(BoardDisplayTest, TestModeShowsANegativeEvaluationWithItsSign) {
  // White without its queen stands worse.
  set_position("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNB1KBNR w KQkq - 0 1");
  test_mode = true;
  const int score = evaluate();
  ASSERT_LT(score, 0);
  // The sign is written apart because integer division would lose it for small scores: -50 / 100
  // is 0. With -905 this gives -9.05.
  EXPECT_EQ(rank_line(picture(), 7),
            "   7 | p | p | p | p | p | p | p | p |" +
                format(" -%d.%02d (static evaluation)", -score / 100, -score % 100));
}

TEST_F(BoardDisplayTest, TestModeTellsAThirdRepetition) {
  test_mode = true;
  // Each round brings the start position back, so two rounds make its third occurrence.
  for (int round = 0; round < 2; ++round)
    for (const char* move : {"g1f3", "g8f6", "f3g1", "f6g8"}) play(move);
  EXPECT_EQ(rank_line(picture(), 6), "   6 |   |   |   |   |   |   |   |   | Game is draw");
}

TEST_F(BoardDisplayTest, ShowBoardOnStreamsFollowsTheSwitch) {
  show_board = false;
  EXPECT_EQ(captured_output([] { show_board_on_streams(); }), "");
  show_board = true;
  EXPECT_EQ(captured_output([] { show_board_on_streams(); }), kStartBoard);
}

}  // namespace
}  // namespace tavik::testing
