// Coordinate move text: writing, reading, and the legality test of typed moves.

#include "position/move_text.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

// The tests replace the one global position, so it is reset before each test and again afterwards
// for whatever runs next.
class MoveTextTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

// Castling is written as the king's own two-square step, so the text alone does not show it; the
// move's type does. Each lookup draws on the current position, which is why every new text needs
// its set_up first.
TEST_F(MoveTextTest, GeneratedMovesReadBackAsTheirText) {
  EXPECT_EQ(text_of(generated_move("e2e4")), "e2e4");
  set_up("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  EXPECT_EQ(generated_move("e1g1").type, kKingsideCastling);
  set_up("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
  EXPECT_EQ(generated_move("e8c8").type, kQueensideCastling);
  // One board serves both promotions, since each side has a pawn one step from its last rank and
  // only the side to move differs. The letter n is the same for both, but the piece code carries
  // the colour: 10 for white's knight, 2 for black's.
  set_up("8/4P3/8/8/8/8/3p4/k3K3 w - - 0 1");
  EXPECT_EQ(generated_move("e7e8n").promotion, 10);
  set_up("8/4P3/8/8/8/8/3p4/k3K3 b - - 0 1");
  EXPECT_EQ(generated_move("d2d1n").promotion, 2);
}

// The type keeps its zeroed value and no position is set up, so the letter can come from nothing
// but the promotion field. Both colours of a piece share one lower-case letter; no piece, a pawn
// or a king adds none.
TEST_F(MoveTextTest, PromotionLetterComesFromThePromotionFieldAlone) {
  Move move{};
  move.from = 85;
  move.to = 95;
  const struct {
    int promotion;
    const char* text;
  } cases[] = {{2, "e7e8n"}, {10, "e7e8n"}, {3, "e7e8b"}, {11, "e7e8b"},
               {4, "e7e8r"}, {12, "e7e8r"}, {5, "e7e8q"}, {13, "e7e8q"},
               {0, "e7e8"},  {1, "e7e8"},   {6, "e7e8"},  {14, "e7e8"}};
  for (const auto& c : cases) {
    move.promotion = static_cast<std::uint8_t>(c.promotion);
    EXPECT_EQ(text_of(move), c.text) << c.promotion;
  }
  // A zeroed move has both squares at 0, which read as file 0 and rank 0. Counting back from file
  // 1 = 'a' gives the character before it, a backquote, and rank 0 gives '0'.
  EXPECT_EQ(text_of(Move{}), "`0`0");
  Move off_board{};
  off_board.from = 200;  // not a cell of the board: read as file and rank 0
  off_board.to = 98;
  EXPECT_EQ(text_of(off_board), "`0h8");
}

TEST_F(MoveTextTest, ParseFillsTheMoveFromThePosition) {
  // The flag squares is the expected return value of parse_move. The other fields are compared
  // even when it is false, because a failed parse still leaves defined contents: "e2e9" keeps from
  // = 35 with to = 0, while "e4e5" keeps both squares and fails only on its empty origin.
  struct Case {
    const char* fen;
    const char* text;
    bool squares;
    int from, to, type, captured, promotion;
    const char* slot_square;  // square whose slot captured_slot names, or null
  };
  // The type follows from the board as well as the text: e1g1 is castling with a king on e1 but a
  // normal move with a rook there. A pawn stepping diagonally onto the empty d6 reads as en
  // passant even when the FEN names no such square. An upper-case promotion letter is ignored, not
  // refused, so a7a8Q comes back as a normal move.
  const Case cases[] = {
      {kStartFen, "e2e4", true, 35, 55, kNormalMove, 0, 0, nullptr},
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true, 25, 27, kKingsideCastling, 0, 0, nullptr},
      {"r3k3/8/8/8/8/8/8/4K3 b q - 0 1", "e8c8", true, 95, 93, kQueensideCastling, 0, 0, nullptr},
      {"4k3/8/8/8/8/8/8/4R2K w - - 0 1", "e1g1", true, 25, 27, kNormalMove, 0, 0, nullptr},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6", true, 65, 74, kEnPassant, 1, 0, "d5"},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", true, 65, 74, kEnPassant, 1, 0, "d5"},
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", "e4d3", true, 55, 44, kEnPassant, 9, 0, "d4"},
      {"1k6/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8q", true, 81, 91, kPromotion, 0, 13, nullptr},
      {"1k6/P7/8/8/8/8/8/4K3 w - - 0 1", "a7a8Q", true, 81, 91, kNormalMove, 0, 0, nullptr},
      {"4k3/8/8/8/8/8/p7/1N2K3 b - - 0 1", "a2b1r", true, 31, 22, kPromotion, 10, 4, "b1"},
      {kStartFen, "g1f3", true, 27, 46, kNormalMove, 0, 0, nullptr},
      {kStartFen, "d1d7", true, 24, 84, kNormalMove, 1, 0, "d7"},      // no rules are tested
      {kStartFen, "e4e5", false, 55, 65, kNormalMove, 0, 0, nullptr},  // empty origin
      {kStartFen, "e2", false, 35, 0, kNormalMove, 0, 0, nullptr},
      {kStartFen, "e2e9", false, 35, 0, kNormalMove, 0, 0, nullptr},
      {kStartFen, "e2i4", false, 35, 0, kNormalMove, 0, 0, nullptr},
      {kStartFen, "i2e4", false, 0, 0, kNormalMove, 0, 0, nullptr},
      {kStartFen, "E2E4", false, 0, 0, kNormalMove, 0, 0, nullptr},
      {kStartFen, "", false, 0, 0, kNormalMove, 0, 0, nullptr},
      {kStartFen, "e", false, 0, 0, kNormalMove, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    set_up(c.fen);
    Move move;
    // Filling the move with a non-zero pattern exposes any checked field that parse_move fails to
    // write, on the failing texts too.
    std::memset(&move, 0x5a, sizeof move);
    EXPECT_EQ(parse_move(c.text, move), c.squares) << c.text;
    EXPECT_EQ(move.from, c.from) << c.text;
    EXPECT_EQ(move.to, c.to) << c.text;
    EXPECT_EQ(move.type, c.type) << c.text;
    EXPECT_EQ(move.captured, c.captured) << c.text;
    EXPECT_EQ(move.promotion, c.promotion) << c.text;
    // A parsed move carries no code, whereas the generator's entry for e2e4 has 35 + 256 * 55 =
    // 14115. The two therefore cannot be matched by code.
    EXPECT_EQ(move.code, 0) << c.text;
    EXPECT_EQ(move.score, 0) << c.text;
    // Slot numbers belong to the piece lists of the current position, so the expected one is
    // looked up after set_up. For en passant the table names the pawn's square, not the target:
    // "d5" becomes file 4, rank 5.
    const int expected_slot =
        c.slot_square == nullptr
            ? 0
            : game.pieces_ptr[square_of(c.slot_square[0] - 'a' + 1, c.slot_square[1] - '0')];
    EXPECT_EQ(move.captured_slot, expected_slot) << c.text;
  }
}

// Code and score differ between the two moves, so they are compared by their effect on the
// position. Kiwipete supplies captures and castling on both sides.
TEST_F(MoveTextTest, ParsedLegalMovesPlayLikeGeneratedOnes) {
  set_up(kKiwipeteFen);
  for (const Move& generated : generated_moves()) {
    const std::string text = text_of(generated);
    Move parsed;
    ASSERT_TRUE(parse_move(text.c_str(), parsed)) << text;
    const Snapshot before = Snapshot::take();
    make_move(generated);
    const Snapshot after_generated = Snapshot::take();
    // The generated move must be taken back before the parsed one is made, so that both start from
    // the same board and the same slots.
    unmake_move(generated);
    make_move(parsed);
    EXPECT_TRUE(Snapshot::take() == after_generated) << text;
    unmake_move(parsed);
    EXPECT_TRUE(Snapshot::take() == before) << text;
  }
}

// Each buffer is exactly as long as its text plus the terminator, so reading one character too far
// leaves the allocation, where a memory checker can report it. The prefixes are parsed for that
// alone, and their results are not compared.
TEST_F(MoveTextTest, ParseNeverReadsPastTheText) {
  // Each prefix of a move sits at the very end of its own allocation.
  const std::string full = "e7e8q";
  set_up("k7/4P3/8/8/8/8/8/4K3 w - - 0 1");
  // The bound is inclusive: lengths run from 0, a lone terminator, to 5, the whole promotion text.
  for (size_t length = 0; length <= full.size(); ++length) {
    std::unique_ptr<char[]> text(new char[length + 1]);
    std::memcpy(text.get(), full.data(), length);
    text[length] = '\0';
    Move move;
    parse_move(text.get(), move);
  }
  // These texts break off or go wrong at different characters, such as the rank in "eq" and the
  // second file in "e2q", and each must also be refused.
  for (const char* text : {"x", "xq", "eq", "e2q", "e2eq", "e2x"}) {
    std::unique_ptr<char[]> copy(new char[std::strlen(text) + 1]);
    std::strcpy(copy.get(), text);
    Move move;
    EXPECT_FALSE(parse_move(copy.get(), move)) << text;
  }
}

// Here the whole text has to equal that of a legal move, so a trailing space or an upper-case
// letter fails although parse_move can accept the latter. En passant also needs the square
// recorded in the position: e5d6 is legal with d6 in the FEN and not without it.
TEST_F(MoveTextTest, LegalMovesMustMatchTheTextExactly) {
  const struct {
    const char* fen;
    const char* text;
    bool legal;
  } cases[] = {
      {kStartFen, "e2e4", true},
      {kStartFen, "g1f3", true},
      {kStartFen, "E2E4", false},
      {kStartFen, "e2e4 ", false},
      {kStartFen, "e2e5", false},
      {kStartFen, "e7e5", false},  // not the side to move
      {kStartFen, "", false},
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8", false},  // the letter is required
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8q", true},
      {"k7/4P3/8/8/8/8/8/4K3 w - - 0 1", "e7e8Q", false},
      {"5r1k/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", false},  // through check
      {"4k3/8/8/8/8/8/8/4K2R w K - 0 1", "e1g1", true},
      {"4r2k/8/8/8/8/8/4N3/4K3 w - - 0 1", "e2c3", false},  // pinned
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", true},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", "e5d6", false},
      {"8/8/8/8/8/8/8/8 w - - 0 1", "e2e4", false},  // no moves at all
  };
  for (const auto& c : cases) {
    set_up(c.fen);
    // Asking about a move must not alter the position, whether the answer is yes or no. The ply is
    // checked as well, since a legal move must not be entered in the game.
    const Snapshot before = Snapshot::take();
    const Move record_top = game.move_history[game.game_ply];
    EXPECT_EQ(is_legal_move(c.text), c.legal) << c.fen << " " << c.text;
    EXPECT_TRUE(Snapshot::take() == before) << c.text;
    EXPECT_EQ(game.game_ply, 0);
    EXPECT_EQ(check_board_invariants(), nullptr);
    (void)record_top;
  }
}

}  // namespace
}  // namespace tavik
