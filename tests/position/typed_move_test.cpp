// The reader of a typed move: coordinates first, then the written forms, and the reason a text
// is no move; the position is left alone and nothing is printed.

#include "position/typed_move.h"

#include <gtest/gtest.h>

#include <string>

#include "position/fen.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class TypedMoveReaderTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override { reset_engine(); }
};

// White pawn on b7 (promotions on b8), knights on b1 and f1 that both reach d2.
constexpr const char* kPromotionFen = "4k3/1P6/8/8/8/8/8/1N2KN2 w - - 0 1";

TEST_F(TypedMoveReaderTest, NamesTheMoveOrWhyTheTextIsNone) {
  struct Case {
    const char* fen;
    const char* text;
    TypedMoveVerdict verdict;
    const char* move;         // the move read (kLegal)
    int move_length;          // kTextAfterMove
    MoveTextVerdict written;  // the reading in the written forms, when not kLegal
  };
  const char* start = kStartFen;
  const Case kCases[] = {
      {start, "e2e4", TypedMoveVerdict::kLegal, "e2e4", 0, MoveTextVerdict::kNotMoveText},
      {start, "Nf3", TypedMoveVerdict::kLegal, "g1f3", 0, MoveTextVerdict::kNotMoveText},
      {start, "e2-e4", TypedMoveVerdict::kLegal, "e2e4", 0, MoveTextVerdict::kNotMoveText},
      {start, "e2e4+", TypedMoveVerdict::kLegal, "e2e4", 0, MoveTextVerdict::kNotMoveText},
      {start, "e2e5", TypedMoveVerdict::kNotLegal, "", 0, MoveTextVerdict::kNoSuchMove},
      {start, "e3e4", TypedMoveVerdict::kNotAPossibleMove, "", 0, MoveTextVerdict::kNoSuchMove},
      {start, "e2e4x", TypedMoveVerdict::kTextAfterMove, "", 4, MoveTextVerdict::kNotMoveText},
      {start, "e2e4q", TypedMoveVerdict::kNotAPromotion, "", 0, MoveTextVerdict::kNoSuchMove},
      {start, "Ke2", TypedMoveVerdict::kNotAPossibleMove, "", 0, MoveTextVerdict::kNoSuchMove},
      {start, "hello", TypedMoveVerdict::kNotAPossibleMove, "", 0, MoveTextVerdict::kNotMoveText},
      {start, "", TypedMoveVerdict::kNotAPossibleMove, "", 0, MoveTextVerdict::kNotMoveText},
      {kPromotionFen, "b7b8n", TypedMoveVerdict::kLegal, "b7b8n", 0, MoveTextVerdict::kNotMoveText},
      {kPromotionFen, "b8=Q", TypedMoveVerdict::kLegal, "b7b8q", 0, MoveTextVerdict::kNotMoveText},
      {kPromotionFen, "b7b8", TypedMoveVerdict::kNoPromotionPiece, "", 0,
       MoveTextVerdict::kNoPromotionPiece},
      {kPromotionFen, "b7b8k", TypedMoveVerdict::kNoPromotionPiece, "", 0,
       MoveTextVerdict::kNotMoveText},
      {kPromotionFen, "b7b8qq", TypedMoveVerdict::kTextAfterMove, "", 5,
       MoveTextVerdict::kNotMoveText},
      {kPromotionFen, "Nd2", TypedMoveVerdict::kNotAPossibleMove, "", 0,
       MoveTextVerdict::kAmbiguous},
  };
  for (const Case& c : kCases) {
    set_position(c.fen);
    const Snapshot before = Snapshot::take();
    TypedMoveReading reading;
    EXPECT_EQ(captured_output([&] { reading = read_typed_move(c.text); }), "") << c.text;
    EXPECT_TRUE(Snapshot::take() == before) << c.text;
    EXPECT_EQ(reading.verdict, c.verdict) << c.text;
    if (c.verdict == TypedMoveVerdict::kLegal) {
      EXPECT_EQ(text_of(reading.move), c.move) << c.text;
      continue;
    }
    EXPECT_EQ(reading.move_length, c.move_length) << c.text;
    EXPECT_EQ(reading.written.verdict, c.written) << c.text;
  }
}

}  // namespace
}  // namespace tavik
