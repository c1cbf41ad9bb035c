// Making and unmaking moves: exact restoration, the incremental key, and the effects of each
// kind of move on the board, the lists, the rights and the clocks.

#include "position/make_move.h"

#include <gtest/gtest.h>

#include <string>

#include "position/game_move.h"
#include "search/search_state.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class MakeMoveTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override {
    game.search_ply = 0;
    tavik::testing::reset_engine();
  }
};

// Positions with castling both ways, en passant, promotions with and without capture,
// captures on the rook corners and checks.
const char* const kVariedPositions[] = {
    kStartFen,
    kKiwipeteFen,
    kRookEndgameFen,
    kPromotionsFen,
    kCheckFen,
    kQuietFen,
    "r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 3 20",
    "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
    "4k3/8/8/8/2pP4/8/8/4K3 b - d3 0 1",
    "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1",
    "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R b KQkq - 0 1",
    "4k3/3P4/8/8/4R3/8/8/K7 w - - 0 1",  // black in check: a pawn may take the king
};

// Makes and unmakes every generated move; the position must come back exactly.
void expect_every_move_restores(const char* fen) {
  set_position(fen);
  const Snapshot before = Snapshot::take();
  for (const Move& move : generated_moves()) {
    make_move(move);
    const char* fault = check_board_invariants();
    EXPECT_EQ(fault, nullptr) << fen << " after " << text_of(move) << ": " << (fault ? fault : "");
    unmake_move(move);
    fault = check_board_invariants();
    EXPECT_EQ(fault, nullptr) << fen << " undoing " << text_of(move) << ": "
                              << (fault ? fault : "");
    ASSERT_TRUE(Snapshot::take() == before) << fen << " " << text_of(move);
  }
}

TEST_F(MakeMoveTest, EveryMoveIsTakenBackExactly) {
  for (const char* fen : kVariedPositions) expect_every_move_restores(fen);
}

TEST_F(MakeMoveTest, EveryMoveIsTakenBackExactlyDeeperInTheSearch) {
  game.search_ply = 7;
  for (const char* fen : kVariedPositions) expect_every_move_restores(fen);
}

// Walks the legal tree, checking the key and the invariants after every make and unmake.
int walk(int depth) {
  int visited = 0;
  for (const Move& move : generated_moves()) {
    make_move(move);
    const char* fault = check_board_invariants();
    if (fault != nullptr) {
      ADD_FAILURE() << "after " << text_of(move) << ": " << fault;
      unmake_move(move);
      return visited;
    }
    if (king_safe_after(move)) {
      ++visited;
      if (depth > 1) {
        ++game.search_ply;
        visited += walk(depth - 1);
        --game.search_ply;
      }
    }
    unmake_move(move);
    fault = check_board_invariants();
    if (fault != nullptr) {
      ADD_FAILURE() << "undoing " << text_of(move) << ": " << fault;
      return visited;
    }
  }
  return visited;
}

class IncrementalKeyTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

TEST_P(IncrementalKeyTest, MatchesTheComputedKeyThroughoutTheTree) {
  set_position(GetParam());
  const Snapshot before = Snapshot::take();
  EXPECT_GT(walk(3), 0);
  EXPECT_TRUE(Snapshot::take() == before);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, IncrementalKeyTest,
    ::testing::Values(kKiwipeteFen, kPromotionsFen, kRookEndgameFen, kCheckFen,
                      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
                      "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1"));

TEST_F(MakeMoveTest, DoublePawnStep) {
  const Move move = generated_move("e2e4");
  play_game_move(move, ListsAfterMove::kAsMade);  // the next move is made at this search ply
  EXPECT_EQ(game.game_ply, 1);
  EXPECT_EQ(game.move_history[0].code, move.code);
  EXPECT_EQ(game.ep_square[1], 45);
  EXPECT_EQ(game.castle_status[1], 15);
  EXPECT_EQ(game.fullmove, 1);
  EXPECT_EQ(game.active_color, kBlack);
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(game.moved[35], 1);
  EXPECT_EQ(game.moved[55], 2);
  EXPECT_EQ(game.board[55], 9);
  EXPECT_EQ(game.board[35], kEmpty);
  EXPECT_TRUE(game.h_position_history[1] == game.h_position);
  EXPECT_TRUE(game.h_position == compute_hash());

  play("g8f6");
  EXPECT_EQ(game.fullmove, 2);
  EXPECT_EQ(game.halfmove, 1);
  EXPECT_EQ(game.ep_square[2], 0);
}

TEST_F(MakeMoveTest, CastlingMovesTheRookAndSetsTheFlag) {
  set_up("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 4 10");
  const Snapshot before = Snapshot::take();
  const Move kingside = generated_move("e1g1");
  play_game_move(kingside, ListsAfterMove::kAsMade);  // the next move is made at this ply
  EXPECT_EQ(game.board[kG1], 14);
  EXPECT_EQ(game.board[kF1], 12);
  EXPECT_EQ(game.board[kH1], kEmpty);
  EXPECT_EQ(game.board[kE1], kEmpty);
  EXPECT_EQ(game.king_position[kWhite], 27);
  EXPECT_EQ(game.castle_status[game.game_ply], 4 | 8 | 16);
  EXPECT_EQ(game.halfmove, 5);
  EXPECT_EQ(game.moved[kH1], 0);  // the rook's move leaves the counters alone
  EXPECT_EQ(game.moved[kF1], 1);
  EXPECT_EQ(slot_square(game.pieces_ptr[kF1]), kF1);
  EXPECT_EQ(check_board_invariants(), nullptr);

  // The flag stays for the rest of the game.
  play("e8c8");
  EXPECT_EQ(game.castle_status[game.game_ply], 16 | 32);
  EXPECT_EQ(game.board[kD8], 4);
  EXPECT_EQ(game.board[kA8], kEmpty);
  play("g1h1");
  EXPECT_EQ(game.castle_status[game.game_ply], 16 | 32);

  set_up("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 4 10");
  make_move(kingside);
  unmake_move(kingside);
  EXPECT_TRUE(Snapshot::take() == before);
  EXPECT_EQ(game.moved[kH1], 0);
}

TEST_F(MakeMoveTest, RookCornersAndKingMovesDropRights) {
  const struct {
    const char* fen;
    const char* move;
    int rights;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "a1a5", 1 | 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "h1h8", 2 | 8},  // also takes on h8
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1f1", 4 | 8},
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "a8a1", 1 | 4},  // takes on a1
      {"r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1", "e8d7", 1 | 2},
      {"r3k2r/8/8/8/8/8/6b1/R3K2R b KQkq - 0 1", "g2h1", 2 | 4 | 8},  // a bishop takes on h1
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1e2", 4 | 8},
  };
  for (const auto& c : cases) {
    set_up(c.fen);
    const Snapshot before = Snapshot::take();
    const Move move = generated_move(c.move);
    make_move(move);
    EXPECT_EQ(game.castle_status[game.game_ply], c.rights) << c.fen << " " << c.move;
    EXPECT_EQ(check_board_invariants(), nullptr);
    unmake_move(move);
    EXPECT_EQ(game.castle_status[game.game_ply], 15);
    EXPECT_TRUE(Snapshot::take() == before) << c.move;
  }
}

TEST_F(MakeMoveTest, PromotionToAKnight) {
  set_up("8/4P3/8/8/8/8/8/k3K3 w - - 3 40");
  const Snapshot before = Snapshot::take();
  const Move move = generated_move("e7e8n");
  make_move(move);
  EXPECT_EQ(game.board[kE8], 10);
  EXPECT_EQ(game.board[square_of(5, 7)], kEmpty);
  EXPECT_EQ(game.piece_count, 0);
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(check_board_invariants(), nullptr);
  unmake_move(move);
  EXPECT_EQ(game.board[square_of(5, 7)], 9);
  EXPECT_EQ(game.board[kE8], kEmpty);
  EXPECT_TRUE(Snapshot::take() == before);

  // A capturing promotion takes the victim off the count and back on.
  set_up("3r4/4P3/8/8/8/8/8/k3K3 w - - 0 1");
  const Move capture = generated_move("e7d8q");
  make_move(capture);
  EXPECT_EQ(game.board[kD8], 13);
  EXPECT_EQ(game.piece_count, 0);
  unmake_move(capture);
  EXPECT_EQ(game.board[kD8], 4);
  EXPECT_EQ(game.piece_count, 1);
}

TEST_F(MakeMoveTest, EnPassantTakesThePawnBesideTheTarget) {
  set_up("4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1");
  const PieceSlot victim_slot = game.pieces_ptr[square_of(4, 5)];
  const Snapshot before = Snapshot::take();
  const Move move = generated_move("e5d6");
  ASSERT_EQ(move.type, kEnPassant);
  make_move(move);
  EXPECT_EQ(game.board[square_of(4, 5)], kEmpty);
  EXPECT_EQ(game.board[square_of(4, 6)], 9);
  EXPECT_EQ(slot_square(victim_slot), 0);
  EXPECT_EQ(game.ep_square[game.game_ply], 0);
  EXPECT_EQ(check_board_invariants(), nullptr);
  unmake_move(move);
  EXPECT_EQ(game.board[square_of(4, 5)], 1);
  EXPECT_EQ(game.pieces_ptr[square_of(4, 5)], victim_slot);
  EXPECT_EQ(slot_square(victim_slot), square_of(4, 5));
  EXPECT_TRUE(Snapshot::take() == before);
}

TEST_F(MakeMoveTest, UnmakingWithAnEmptyRecordOnlyReports) {
  const Snapshot before = Snapshot::take();
  Move move = generated_move("e2e4");
  EXPECT_EQ(captured_output([&] { unmake_move(move); }), "   ERROR : There's no move to undo\n\n");
  EXPECT_TRUE(Snapshot::take() == before);
}

TEST_F(MakeMoveTest, HalfmoveClockIsSavedPerSearchPly) {
  set_up("4k3/8/8/8/8/8/4P3/4K3 w - - 9 30");
  const Move king_move = generated_move("e1d1");
  make_move(king_move);  // saves 9 at this search ply
  EXPECT_EQ(game.halfmove, 10);
  const Move reply = generated_move("e8d8");
  if (kEngineChecksInvariants) {
    // Debug builds stop at the second move made at the same ply, whose save would lose the
    // first one's.
    EXPECT_DEATH(make_move(reply),
                 "nested make_move at search_ply 0: the move made before at"
                 " this search ply is still made");
    unmake_move(king_move);
    EXPECT_EQ(game.halfmove, 9);
  } else {
    make_move(reply);  // saves 10 at the same ply
    EXPECT_EQ(game.halfmove, 11);
    unmake_move(reply);
    EXPECT_EQ(game.halfmove, 10);
    unmake_move(king_move);
    EXPECT_EQ(game.halfmove, 10);  // the latest value saved at this ply
  }

  // A move the game keeps frees its ply for the next one, as does a rebuild of the lists.
  set_up("4k3/8/8/8/8/8/4P3/4K3 w - - 9 30");
  play_game_move(king_move, ListsAfterMove::kAsMade);
  make_move(reply);
  build_piece_lists();
  make_move(generated_move("d1c1"));
  EXPECT_EQ(game.halfmove, 12);

  // One ply deeper per move, as the search does, restores each one.
  set_up("4k3/8/8/8/8/8/4P3/4K3 w - - 9 30");
  game.search_ply = 1;
  make_move(king_move);
  game.search_ply = 2;
  make_move(reply);
  unmake_move(reply);
  EXPECT_EQ(game.halfmove, 10);
  game.search_ply = 1;
  unmake_move(king_move);
  EXPECT_EQ(game.halfmove, 9);
}

TEST_F(MakeMoveTest, RebuildingTheListsCompactsThemInBoardOrder) {
  play_all({"e2e4", "d7d5", "e4d5", "d8d5"});
  EXPECT_EQ(game.pieces_number[kWhite], 15);
  EXPECT_EQ(game.pieces_number[kBlack], 15);
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    int previous_index = 1000;
    for (int slot = 1; slot <= game.pieces_number[colour]; ++slot) {
      const Square square = game.pieces[colour][slot];
      ASSERT_NE(square, 0);
      const int order = (8 - rank_of[square]) * 8 + file_of[square];
      EXPECT_TRUE(previous_index == 1000 || order > previous_index);
      previous_index = order;
    }
  }
  EXPECT_EQ(game.moved[square_of(5, 4)], 1);  // emptied squares read 1 after the rebuild
  EXPECT_EQ(game.moved[square_of(4, 8)], 1);
  EXPECT_EQ(game.moved[square_of(4, 5)], 4);  // d5: 1 while empty, then three arrivals
}

}  // namespace
}  // namespace tavik
