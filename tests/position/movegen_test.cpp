// Pseudo-legal move generation: the fields of every kind of entry and the order of the list.

#include "position/movegen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

// List order depends on the piece slots of the global position, so each test starts from a reset
// engine and leaves one behind.
class MovegenTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

// Slots run from rank 8 down and from file a to h, so white's pawns come before its knights. A
// pawn lists its single step before the double one. Knight targets keep a fixed order of offsets:
// b1 (22) tries +21, c3, before +19, a3, and g1 does the same.
TEST_F(MovegenTest, StartPositionOrder) {
  const std::vector<std::string> expected = {"a2a3", "a2a4", "b2b3", "b2b4", "c2c3", "c2c4", "d2d3",
                                             "d2d4", "e2e3", "e2e4", "f2f3", "f2f4", "g2g3", "g2g4",
                                             "h2h3", "h2h4", "b1c3", "b1a3", "g1h3", "g1f3"};
  EXPECT_EQ(generated_texts(), expected);
  EXPECT_TRUE(generated_texts(true).empty());

  play("e2e4");
  const std::vector<std::string> black = generated_texts();
  // The count is asserted because the lines after it index the vector. Black's two knights fill
  // entries 0 to 3, so the a-pawn's moves start at 4.
  ASSERT_EQ(black.size(), 20u);
  EXPECT_EQ(black[0], "b8c6");  // black's slots start on rank 8
  EXPECT_EQ(black[3], "g8f6");
  EXPECT_EQ(black[4], "a7a6");
  EXPECT_EQ(black[5], "a7a5");
}

// The generator fills entries 1 to count and leaves entry 0 to its caller. Scores are not its
// business either, so the values planted beforehand must survive, both in entry 0 and in the
// entries it writes.
TEST_F(MovegenTest, EntriesCarryEveryFieldAndLeaveScoresAlone) {
  MoveList list;
  for (Move& move : list) move.score = 12345;
  list[0] = Move{};
  list[0].score = 777;
  const int count = generate_moves(list, false);
  ASSERT_EQ(count, 20);
  EXPECT_EQ(list[0].score, 777);
  EXPECT_EQ(list[0].from, 0);
  for (int index = 1; index <= count; ++index) {
    EXPECT_EQ(list[index].score, 12345);
    EXPECT_EQ(list[index].code, move_code(list[index].from, list[index].to, 0));
    EXPECT_EQ(list[index].type, kNormalMove);
    EXPECT_EQ(list[index].captured, 0);
    EXPECT_EQ(list[index].captured_slot, 0);
    EXPECT_EQ(list[index].promotion, 0);
  }
  // The list counts from 1, so e2e4, the tenth move in the start order, is entry 10, with code 35
  // + 14080 = 14115.
  EXPECT_EQ(list[10].code, 35 + 256 * 55);  // e2e4
}

// All four pieces are listed for one target before the next target begins. The promoting push
// counts as a captures-only move although it takes nothing, so the first eight entries agree in
// both modes.
TEST_F(MovegenTest, PromotionsComeAsBishopQueenRookKnightPushFirst) {
  set_up("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1");
  const std::vector<std::string> expected = {"e7e8b", "e7e8q", "e7e8r", "e7e8n",
                                             "e7d8b", "e7d8q", "e7d8r", "e7d8n"};
  for (bool captures_only : {false, true}) {
    std::vector<Move> moves = generated_moves(captures_only);
    // The pawn's slot precedes the king's, so its eight promotions lead the full list too. Only
    // captures-only mode must hold exactly eight, as the king has nothing to take.
    ASSERT_GE(moves.size(), 8u);
    if (captures_only) {
      EXPECT_EQ(moves.size(), 8u);
    }
    const int promotions[4] = {11, 13, 12, 10};
    for (int i = 0; i < 8; ++i) {
      EXPECT_EQ(text_of(moves[i]), expected[i]);
      EXPECT_EQ(moves[i].type, kPromotion);
      EXPECT_EQ(moves[i].promotion, promotions[i % 4]);
      EXPECT_EQ(moves[i].code, move_code(moves[i].from, moves[i].to, promotions[i % 4]));
      // The first four entries are the push to e8 with no victim; the other four take the rook,
      // code 4, on d8 and name its slot.
      EXPECT_EQ(moves[i].captured, i < 4 ? 0 : 4);
      EXPECT_EQ(moves[i].captured_slot, i < 4 ? 0 : game.pieces_ptr[square_of(4, 8)]);
    }
  }
  set_up("3r3k/4P3/8/8/8/8/8/K7 w - - 0 1");
  // The helper's vector counts from 0, so index 1 is the second entry, the queen. Its code is 85 +
  // 24320 + 851968 = 876373, with the promotion piece above the two squares.
  EXPECT_EQ(generated_moves()[1].code, 85 + 256 * 95 + 65536 * 13);  // e7e8 to a queen

  set_up("k7/8/8/8/8/8/3p4/2N4K b - - 0 1");
  const std::vector<std::string> black = generated_texts(true);
  const std::vector<std::string> black_expected = {"d2d1b", "d2d1q", "d2d1r", "d2d1n",
                                                   "d2c1b", "d2c1q", "d2c1r", "d2c1n"};
  EXPECT_EQ(black, black_expected);
  EXPECT_EQ(generated_moves(true)[1].promotion, 5);
}

// The double step records the square passed over, d6 (74). The victim is not on that target
// square, so the entry has to take its piece and slot from d5. The code has no mark for en
// passant: it is just 65 + 256 * 74 = 19009, and only the type tells the move apart.
TEST_F(MovegenTest, EnPassantEntryAfterADoubleStep) {
  set_up("4k3/3p4/8/4P3/8/8/8/4K3 b - - 0 1");
  play("d7d5");
  EXPECT_EQ(game.ep_square[game.game_ply], 74);
  for (bool captures_only : {false, true}) {
    bool found = false;
    for (const Move& move : generated_moves(captures_only)) {
      if (text_of(move) != "e5d6") continue;
      found = true;
      EXPECT_EQ(move.type, kEnPassant);
      EXPECT_EQ(move.captured, 1);
      EXPECT_EQ(move.captured_slot, game.pieces_ptr[square_of(4, 5)]);
      EXPECT_EQ(move.code, move_code(65, 74, 0));
    }
    // Without this flag the loop would pass even if the entry were absent from the list.
    EXPECT_TRUE(found) << captures_only;
  }
  // The square goes with the next move.
  play("e1e2");
  play("e8e7");
  // White is to move again and the pawns still stand side by side on e5 and d5, but the chance
  // lasted for one move only.
  for (const std::string& text : generated_texts()) EXPECT_NE(text, "e5d6");
}

// The rook's ray up the e-file stops short of the king on e8, while the pawn on d7 lists it as an
// ordinary victim. Such an entry can therefore reach make_move, which has to keep the key and
// lists consistent without a black king.
TEST_F(MovegenTest, KingsEndRaysButPawnsCaptureThem) {
  // White to move with black in check from the pawn and the rook.
  set_up("4k3/3P4/8/8/4R3/8/8/K7 w - - 0 1");
  std::vector<std::string> texts = generated_texts();
  for (const std::string& text : texts) EXPECT_NE(text, "e4e8");
  int king_captures = 0;
  for (const Move& move : generated_moves())
    if (move.captured == 6) ++king_captures;
  EXPECT_EQ(king_captures, 4);  // d7xe8 as four promotions

  // Playing it and going on does no harm.
  const Move capture = generated_move("d7e8q");
  const Snapshot before = Snapshot::take();
  make_move(capture);
  EXPECT_EQ(game.board[kE8], 13);
  EXPECT_TRUE(game.h_position == compute_hash());
  MoveList list;
  // The king was black's only piece and its slot now holds 0, so the generator finds nothing to
  // move.
  EXPECT_EQ(generate_moves(list, false), 0);  // black has no pieces left
  EXPECT_TRUE(king_safe_after(capture));
  EXPECT_EQ(check_board_invariants(), nullptr);
  unmake_move(capture);
  EXPECT_TRUE(Snapshot::take() == before);
}

// The expected list is the full one filtered, and comparing vectors compares order too:
// captures-only mode must yield the same moves in the same sequence.
TEST_F(MovegenTest, CapturesOnlyListsCapturesAndPromotions) {
  set_up(kKiwipeteFen);
  const std::vector<Move> all = generated_moves();
  std::vector<std::string> expected;
  for (const Move& move : all)
    if (move.captured != 0 || move.type == kPromotion) expected.push_back(text_of(move));
  EXPECT_EQ(generated_texts(true), expected);
  EXPECT_EQ(expected.size(), 8u);
}

// The generator looks only at the rights and at whether the squares between king and rook are
// empty. Attacks on the king or its path are left to king_safe_after, so a caller may not treat a
// listed castling move as legal. Kingside comes before queenside.
TEST_F(MovegenTest, CastlingIsListedLastWheneverRightsAndSquaresAllow) {
  set_up("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  std::vector<Move> moves = generated_moves();
  ASSERT_GE(moves.size(), 2u);
  EXPECT_EQ(text_of(moves[moves.size() - 2]), "e1g1");
  EXPECT_EQ(moves[moves.size() - 2].type, kKingsideCastling);
  EXPECT_EQ(text_of(moves.back()), "e1c1");
  EXPECT_EQ(moves.back().type, kQueensideCastling);

  // In check: still listed (king_safe_after rejects it).
  set_up("4r1k1/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  moves = generated_moves();
  EXPECT_EQ(text_of(moves[moves.size() - 2]), "e1g1");
  EXPECT_EQ(text_of(moves.back()), "e1c1");

  // A piece on b1 blocks queenside castling; an attacked b1 does not.
  set_up("4k3/8/8/8/8/8/8/RN2K2R w KQ - 0 1");
  moves = generated_moves();
  // With the knight on b1 the queenside entry is gone, which leaves kingside castling as the last
  // move.
  EXPECT_EQ(text_of(moves.back()), "e1g1");
  // No castling in captures-only mode.
  set_up("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  // Neither king has anything to take, so any move starting on e1 would have to be castling. The
  // rooks' captures along the a- and h-files may still appear.
  for (const std::string& text : generated_texts(true)) EXPECT_NE(text.substr(0, 2), "e1");
}

// A capture clears the victim's slot to 0 without closing the gap, so pieces_number stays at 2
// although only the king is left. Code that walks the lists has to skip zero slots;
// build_piece_lists removes them and lowers the count to 1.
TEST_F(MovegenTest, CapturedSlotsAreSkippedUntilTheListsAreRebuilt) {
  set_up("4k3/8/8/3p4/4P3/8/8/4K3 w - - 0 1");
  const Move capture = generated_move("e4d5");
  make_move(capture);
  EXPECT_EQ(slot_square(capture.captured_slot), 0);
  EXPECT_EQ(game.pieces_number[kBlack], 2);
  const std::vector<std::string> black = generated_texts();
  EXPECT_EQ(black.size(), 5u);  // the king's moves only
  build_piece_lists();
  EXPECT_EQ(game.pieces_number[kBlack], 1);
  EXPECT_EQ(game.pieces[kBlack][1], kE8);
  // Compacting the lists must not change what is generated: the same five king moves appear in the
  // same order.
  EXPECT_EQ(generated_texts(), black);
}

}  // namespace
}  // namespace tavik
