// Standard algebraic notation: the writer, and the reader with the forms the game list prints.

#include "position/san.h"

#include <gtest/gtest.h>

#include <string>

#include "position/fen.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class SanTest : public ::testing::Test {
 protected:
  void SetUp() override { reset_engine(); }
  void TearDown() override { reset_engine(); }
};

// The knight on b1 and the queens on d1 and d3 reach d2; the rooks on a1 and a5 both reach a3;
// the queens on d1, f1 and d3 all reach e2; white pawns on e5 (next to black's d5 just pushed:
// en passant on d6) and b7 (promotions on a8 and b8).
constexpr const char* kRichFen = "r3k3/1P6/8/R2pP3/8/3Q4/8/RN1QKQ2 w - d6 0 1";

std::string san_of(const std::string& coordinates) {
  char text[kSanSize];
  move_to_san(generated_move(coordinates), text);
  return text;
}

TEST_F(SanTest, WritesPieceLetterDisambiguationCapturesPromotionsAndChecks) {
  struct Case {
    const char* fen;
    const char* move;
    const char* san;
  };
  const Case cases[] = {
      {kStartFen, "e2e4", "e4"},
      {kStartFen, "g1f3", "Nf3"},
      {kRichFen, "b1d2", "Nd2"},   // the queens cannot go to d2 as a knight does
      {kRichFen, "a1a3", "R1a3"},  // same file: the rank tells them apart
      {kRichFen, "a5a3", "R5a3"},
      {kRichFen, "d1e2", "Qd1e2"},  // another queen on the file and one on the rank
      {kRichFen, "f1e2", "Qfe2"},
      {kRichFen, "d3e2", "Q3e2"},
      {kRichFen, "e5d6", "exd6"},  // en passant
      {kRichFen, "b7a8q", "bxa8=Q+"},
      {kRichFen, "b7b8n", "b8=N"},
      {kRichFen, "a5d5", "Rxd5"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1g1", "O-O"},
      {"r3k2r/8/8/8/8/8/8/R2K3R b kq - 0 1", "e8c8", "O-O-O+"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", "Ra8#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.move);
    set_up(c.fen);
    const Snapshot before = Snapshot::take();
    EXPECT_EQ(san_of(c.move), c.san);
    EXPECT_TRUE(Snapshot::take() == before);
  }
}

TEST_F(SanTest, ReadsEveryWrittenFormOfALegalMove) {
  struct Case {
    const char* fen;
    const char* text;
    const char* move;  // coordinates of the move read
  };
  const Case cases[] = {
      {kStartFen, "e4", "e2e4"},
      {kStartFen, "e3", "e2e3"},
      {kStartFen, "Nf3", "g1f3"},
      {kStartFen, "Ng1f3", "g1f3"},
      {kStartFen, "e2-e4", "e2e4"},
      {kStartFen, "e2e4", "e2e4"},
      {kStartFen, "e4!?", "e2e4"},
      {kStartFen, "Nc3?!", "b1c3"},
      {kRichFen, "Nbd2", "b1d2"},
      {kRichFen, "Nd2", "b1d2"},
      {kRichFen, "R1a3", "a1a3"},
      {"4k3/8/8/8/7Q/8/8/4q1K1 w - - 0 1", "Qh4xe1", "h4e1"},
      {kRichFen, "Qd1e2", "d1e2"},
      {kRichFen, "Qd1-e2", "d1e2"},
      {kRichFen, "Q3e2", "d3e2"},
      {kRichFen, "exd6", "e5d6"},
      {kRichFen, "ed6", "e5d6"},
      {kRichFen, "e5xd6", "e5d6"},
      {kRichFen, "bxa8=Q+", "b7a8q"},
      {kRichFen, "bxa8Q", "b7a8q"},
      {kRichFen, "b7xa8q", "b7a8q"},
      {kRichFen, "b8=N", "b7b8n"},
      {kRichFen, "b8n", "b7b8n"},
      {kRichFen, "Rxd5", "a5d5"},
      {kRichFen, "Rd5", "a5d5"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "O-O", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "0-0", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1-g1", "e1g1"},
      {"r3k2r/8/8/8/8/8/8/R2K3R b kq - 0 1", "O-O-O+", "e8c8"},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "0-0-0", "e8c8"},
      {"4k3/8/8/8/8/8/8/6Kq w - - 0 1", "Kxh1", "g1h1"},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "Ra8#", "a1a8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " " + c.text);
    set_up(c.fen);
    const Snapshot before = Snapshot::take();
    const MoveTextReading reading = read_move_text(c.text);
    EXPECT_TRUE(Snapshot::take() == before);
    ASSERT_EQ(reading.verdict, MoveTextVerdict::kLegal);
    EXPECT_EQ(text_of(reading.move), c.move);
    EXPECT_TRUE(is_move_text(c.text));
  }
}

TEST_F(SanTest, TellsWhyAMoveCannotBeRead) {
  struct Case {
    const char* fen;
    const char* text;
    MoveTextVerdict verdict;
  };
  const Case cases[] = {
      {kStartFen, "Nf6", MoveTextVerdict::kNoSuchMove},    // no white knight reaches f6
      {kStartFen, "e5", MoveTextVerdict::kNoSuchMove},     // too far for a pawn
      {kStartFen, "exd3", MoveTextVerdict::kNoSuchMove},   // nothing to take
      {kStartFen, "O-O", MoveTextVerdict::kNoSuchMove},    // pieces in the way
      {kStartFen, "e3-e4", MoveTextVerdict::kNoSuchMove},  // no piece on e3
      {kStartFen, "e4=Q", MoveTextVerdict::kNoSuchMove},   // a promotion short of the last rank
      {kRichFen, "Qe2", MoveTextVerdict::kAmbiguous},
      {kRichFen, "Qde2", MoveTextVerdict::kAmbiguous},  // the queens on d1 and d3
      {kRichFen, "Ra3", MoveTextVerdict::kAmbiguous},
      {kRichFen, "b8", MoveTextVerdict::kNoPromotionPiece},
      {kRichFen, "bxa8", MoveTextVerdict::kNoPromotionPiece},
      {"4k3/8/8/8/8/8/4r3/4KB2 w - - 0 1", "Bg2", MoveTextVerdict::kLeavesKingInCheck},
      {"4k3/8/8/8/8/8/8/R3K2r w Q - 0 1", "O-O-O", MoveTextVerdict::kLeavesKingInCheck},
      {kStartFen, "", MoveTextVerdict::kNotMoveText},
      {kStartFen, "Nf", MoveTextVerdict::kNotMoveText},
      {kStartFen, "Nf9", MoveTextVerdict::kNotMoveText},
      {kStartFen, "nf3", MoveTextVerdict::kNotMoveText},  // piece letters are capitals
      {kStartFen, "E4", MoveTextVerdict::kNotMoveText},
      {kStartFen, "Nf3=Q", MoveTextVerdict::kNotMoveText},  // only pawns promote
      {kStartFen, "e4 ", MoveTextVerdict::kNotMoveText},
      {kStartFen, "e2e4 please", MoveTextVerdict::kNotMoveText},
      {kStartFen, "e2--e4", MoveTextVerdict::kNotMoveText},
      {kStartFen, "N-f3", MoveTextVerdict::kNotMoveText},
      {kStartFen, "O-O-O-O", MoveTextVerdict::kNotMoveText},
      {kStartFen, "+", MoveTextVerdict::kNotMoveText},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fen) + " [" + c.text + "]");
    set_up(c.fen);
    const Snapshot before = Snapshot::take();
    const MoveTextReading reading = read_move_text(c.text);
    EXPECT_TRUE(Snapshot::take() == before);
    EXPECT_EQ(reading.verdict, c.verdict);
    EXPECT_EQ(is_move_text(c.text), c.verdict != MoveTextVerdict::kNotMoveText);
  }
}

TEST_F(SanTest, AmbiguousReadingNamesTwoFittingMoves) {
  set_up(kRichFen);
  const MoveTextReading reading = read_move_text("Ra3");
  ASSERT_EQ(reading.verdict, MoveTextVerdict::kAmbiguous);
  EXPECT_EQ(text_of(reading.move) + " " + text_of(reading.other), "a5a3 a1a3");
}

// Every legal move's SAN reads back as that very move, in positions full of special moves.
TEST_F(SanTest, EveryLegalMoveReadsBackThroughItsSan) {
  for (const char* fen :
       {kStartFen, kKiwipeteFen, kPromotionsFen, kCheckFen, kRichFen, kRookEndgameFen}) {
    set_up(fen);
    for (const Move& move : generated_moves()) {
      make_move(move);
      const bool legal = king_safe_after(move);
      unmake_move(move);
      if (!legal) continue;
      char san[kSanSize];
      move_to_san(move, san);
      SCOPED_TRACE(std::string(fen) + " " + san);
      const MoveTextReading reading = read_move_text(san);
      ASSERT_EQ(reading.verdict, MoveTextVerdict::kLegal);
      EXPECT_EQ(text_of(reading.move), text_of(move));
    }
  }
}

}  // namespace
}  // namespace tavik
