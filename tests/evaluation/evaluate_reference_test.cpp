// The fast evaluation against a plain one written straight from the scoring rules (two passes
// over the piece lists with per-file tables), at every position of small search trees: the
// same counts of every term and the same score everywhere, in every phase and with the trade
// and repetition adjustments live. Both read the weights of position/evaluation_weights.h.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/game_clock.h"
#include "evaluation/evaluate.h"
#include "evaluation/terms.h"
#include "position/attack.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/game_move.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/position.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

// The counts of every term of the current position, term by term as the rules say.
TermCounts reference_counts() {
  int pawn_file_count[2][10] = {};
  int rear_pawn_rank[2][10];
  int heavy_file_count[2][10] = {};
  int bishop_count[2] = {};
  // Per colour of the pawn that left it: the marks on each square.
  int marks[2][9][10] = {};
  for (int x = 0; x <= 9; ++x) {
    rear_pawn_rank[kWhite][x] = 7;
    rear_pawn_rank[kBlack][x] = 2;
  }
  const auto rel = [](int c, int rank) { return relative_rank[c][rank]; };

  for (int c = kBlack; c <= kWhite; ++c) {
    for (int k = 1; k <= game.pieces_number[c]; ++k) {
      const Square q = game.pieces[c][k];
      if (q == 0) continue;
      const int f = file_of[q];
      const int r = rank_of[q];
      switch (kind_of(game.board[q])) {
        case kPawn:
          ++pawn_file_count[c][f];
          if (rel(c, r) < rel(c, rear_pawn_rank[c][f])) rear_pawn_rank[c][f] = r;
          break;
        case kBishop: ++bishop_count[c]; break;
        case kRook:
        case kQueen: ++heavy_file_count[c][f]; break;
        default: break;
      }
    }
  }

  TermCounts counts;
  const int phase = game_phase();
  counts.phase = phase;
  for (int c = kWhite; c >= kBlack; --c) {
    const int o = c ^ 1;
    const int s = c == kWhite ? 1 : -1;
    const auto add = [&](Term term, int n) { counts.count[term][c] += n; };
    // A knight or bishop on the square takes the marks left there so far.
    const auto take_marks = [&](int f, int r) {
      for (int owner = kBlack; owner <= kWhite; ++owner)
        counts.count[kWeakSquare][owner] += marks[owner][f][r];
    };
    for (int k = 1; k <= game.pieces_number[c]; ++k) {
      const Square q = game.pieces[c][k];
      if (q == 0) continue;
      const int f = file_of[q];
      const int r = rank_of[q];
      const int rr = rel(c, r);
      switch (kind_of(game.board[q])) {
        case kPawn: {
          add(kPawnMaterial, 1);
          add(kPawnSquares, pawn_table[f][rr]);
          const int right = rel(c, rear_pawn_rank[c][f + 1]);
          const int left = rel(c, rear_pawn_rank[c][f - 1]);
          const bool backward = right > rr && left > rr;
          bool isolated = false;
          if (backward) {
            if (!(phase == kOpening && rr == 2)) add(kBackwardPawn, 1);
            ++marks[c][f][r + s];
            if (pawn_file_count[c][f - 1] == 0 && pawn_file_count[c][f + 1] == 0) {
              isolated = true;
              add(kIsolatedPawn, 1);
            }
          }
          if (pawn_file_count[o][f] == 0) {
            if (backward) add(kBackwardOpen, 1);
            if (isolated) add(kIsolatedOpen, 1);
          }
          const int n = pawn_file_count[c][f];
          if (n > 1) add(kDoubledPawn, n - 1);
          if (pawn_file_count[o][f] == 0 && rr >= rel(c, rear_pawn_rank[o][f - 1]) &&
              rr >= rel(c, rear_pawn_rank[o][f + 1])) {
            add(kPassedPawn, pawn_table[f][rr]);
            const int d = rel(c, rear_pawn_rank[c][f]);
            if (!isolated && (d - right == 1 || d - left == 1)) add(kProtectedPasser, 1);
          }
          break;
        }
        case kKnight:
          add(kKnightMaterial, 1);
          add(kKnightSquares, knight_table[f][r]);
          take_marks(f, r);
          break;
        case kBishop:
          add(kBishopMaterial, 1);
          add(kBishopSquares, bishop_table[f][r]);
          take_marks(f, r);
          if (phase != kOpening && bishop_count[c] == 2) add(kBishopPair, 1);
          break;
        case kRook:
          add(kRookMaterial, 1);
          if (rr == 7) add(kRookSeventh, 1);
          if (pawn_file_count[c][f] == 0) {
            add(kRookOpenFile, 1);
            if (pawn_file_count[o][f] == 0) add(kRookClearFile, 1);
          }
          if (heavy_file_count[c][f] > 1) add(kHeavyFile, 1);
          break;
        case kQueen: {
          add(kQueenMaterial, 1);
          const Square base = c == kWhite ? 20 : 90;
          if (phase == kOpening && game.moved[base + 4] != 0 &&
              (game.moved[base + 2] == 0 || game.moved[base + 3] == 0 ||
               game.moved[base + 6] == 0 || game.moved[base + 7] == 0))
            add(kEarlyQueen, 1);
          if (heavy_file_count[c][f] > 1) add(kHeavyFile, 1);
          break;
        }
        case kKing:
          if (phase == kEndGame) {
            add(kKingSquares, king_endgame_table[f][r]);
            break;
          }
          add(kKingSquares, king_table[f][rr]);
          {
            const int w = game.castle_status[game.game_ply];
            if (w & (c == kWhite ? 16 : 32)) {
              add(kCastled, 1);
            } else if ((w & (c == kWhite ? 51 : 60)) == 0) {
              add(kLostCastling, 1);
            }
          }
          for (const int x : {f, f + 1, f - 1}) {
            const int p = rel(c, rear_pawn_rank[c][x]);
            if (pawn_file_count[c][x] == 0 || p <= rr) {
              add(kShieldMissing, 1);
            } else {
              add(kShieldGap, p - rr - 1);
            }
          }
          break;
        default: break;
      }
    }
    if (phase != kEndGame) {
      for (const int file : {4, 5}) {
        const Square home = square_of(file, rel(c, 2));
        const Square front = square_of(file, rel(c, 3));
        if (game.moved[home] == 0 && game.board[front] != kEmpty &&
            color_of(game.board[front]) == c)
          add(kCentreBlock, 1);
      }
    }
  }

  if (phase == kEndGame && game.piece_count < game.start_piece_count) {
    const int score = counts.white_view_sum();
    if (score < trade_behind_threshold) {
      counts.count[kTradeBehind][kWhite] = 1;
    } else if (score > trade_ahead_threshold) {
      counts.count[kTradeAhead][kWhite] = 1;
    }
  }
  const EvaluationClock& clock = evaluation_clock;
  const long long time_left =
      clock.opponent_time + 1LL * repetition_increments * clock.opponent_increment;
  if (counts.white_view_sum() > repetition_lead_threshold &&
      time_left > 1LL * repetition_base_times * clock.base_time)
    counts.count[kRepetition][kWhite] = game.repetition_count;
  return counts;
}

// The evaluation against the plain one at the current position: first the count of every
// term (which names the first term that differs), then the score, which the evaluation takes
// from its pawn cache, memos and placement sums.
::testing::AssertionResult same_as_the_rules() {
  const TermCounts plain = reference_counts();
  const TermCounts counted = count_terms();
  if (counted.phase != plain.phase)
    return ::testing::AssertionFailure()
           << "phase " << counted.phase << ", by the rules " << plain.phase;
  for (int term = 0; term < kTermCount; ++term) {
    for (const int colour : {kWhite, kBlack}) {
      if (counted.count[term][colour] != plain.count[term][colour]) {
        return ::testing::AssertionFailure()
               << term_name(static_cast<Term>(term)) << " for "
               << (colour == kWhite ? "white" : "black") << ": " << counted.count[term][colour]
               << " counted, " << plain.count[term][colour] << " by the rules";
      }
    }
  }
  const int white_view = plain.white_view_sum();
  const int score = game.active_color == kWhite ? white_view : -white_view;
  if (evaluate() != score)
    return ::testing::AssertionFailure() << "score " << evaluate() << ", by the rules " << score;
  return ::testing::AssertionSuccess();
}

// Compares the two evaluations at every position of a tree: full width for depth plies, then
// captures and promotions for up to capture_depth more, as the search reaches them.
void compare_tree(int depth, int capture_depth, const std::string& fen, int& positions) {
  EXPECT_TRUE(same_as_the_rules()) << fen << " at ply " << game.game_ply;
  ++positions;
  if (::testing::Test::HasFailure()) return;
  const bool captures_only = depth == 0;
  if (captures_only && capture_depth == 0) return;
  MoveList list;
  const int n = generate_moves(list, captures_only);
  for (int i = 1; i <= n; ++i) {
    make_move(list[i]);
    ++game.search_ply;
    if (!is_attacked(game.king_position[game.active_color ^ 1], game.active_color)) {
      compare_tree(captures_only ? 0 : depth - 1, captures_only ? capture_depth - 1 : capture_depth,
                   fen, positions);
    }
    --game.search_ply;
    unmake_move(list[i]);
  }
}

class EvaluateReferenceTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::reset_engine(); }
  void TearDown() override {
    game.start_piece_count = 0;
    game.repetition_count = 0;
    evaluation_clock = EvaluationClock{};
    testing::reset_engine();
  }
};

// Openings with the castling and early-queen terms live, middle games with backward, passed
// and doubled pawns, rooks on open files and the seventh rank, end games with few pieces and
// promotions, and set-up positions with pawns on their first and last ranks.
const char* const kTreeRoots[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/2N5/PPPP1PPP/R1BQKBNR w KQkq - 2 3",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r2rk1/pp1bqpp1/2n1p2p/3pP3/3P4/P1PB1N2/5PPP/R2Q1RK1 b - - 0 16",
    "1r4k1/1P3ppp/8/3R4/2p5/2P2P2/r5PP/6K1 w - - 0 35",
    "4k3/p2n2p1/1p1p3p/1P1P1p2/5P2/2N3P1/P5KP/8 w - - 0 30",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "4k3/P6P/8/8/8/8/p6p/4K3 w - - 0 1",
    "rq2k2r/8/8/8/8/8/8/RQ2K2R b KQkq - 0 1",
};

TEST_F(EvaluateReferenceTest, SameScoresThroughSearchTrees) {
  for (const char* fen : kTreeRoots) {
    set_position(fen);
    game.search_ply = 1;
    game.start_piece_count = game.piece_count;
    int positions = 0;
    compare_tree(2, 3, fen, positions);
    EXPECT_GT(positions, 50) << fen;
    if (HasFailure()) return;
  }
}

// The adjustments at the end: trades in the end game (a capture made below the count at the
// start) and the repetition penalty with time in hand, for either engine colour.
TEST_F(EvaluateReferenceTest, SameScoresWithTheAdjustmentsLive) {
  for (const char* fen : {"1r4k1/1P3ppp/8/3R4/2p5/2P2P2/r5PP/6K1 w - - 0 35",
                          "4k3/p2n2p1/1p1p3p/1P1P1p2/5P2/2N3P1/P5KP/8 w - - 0 30",
                          "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1"}) {
    for (const int engine : {kWhite, kBlack}) {
      set_position(fen);
      game.search_ply = 1;
      game.start_piece_count = game.piece_count + 1;
      game.computer_color = engine;
      game.repetition_count = 2;
      evaluation_clock = {60000, 1000, 1000};
      int positions = 0;
      compare_tree(2, 2, fen, positions);
      if (HasFailure()) return;
    }
  }
}

// The same pieces, pawns and castling rights before and after the twentieth half-move: the
// phase alone turns from the opening to the middle game, and with it the weights of a king
// shield with a gap (the f-pawn on f3).
TEST_F(EvaluateReferenceTest, SameScoresWhenOnlyThePhaseChanges) {
  set_position("rnbqkbnr/pppppppp/8/8/8/5P2/PPPPP1PP/RNBQKBNR w KQkq - 0 1");
  const char* const kKnightMoves[4] = {"g1h3", "b8c6", "h3g1", "c6b8"};
  for (int ply = 0; ply <= 24; ++ply) {
    EXPECT_EQ(game_phase(), ply > 20 ? kMiddleGame : kOpening) << "at ply " << ply;
    EXPECT_TRUE(same_as_the_rules()) << "at ply " << ply;
    if (HasFailure()) return;
    Move move;
    ASSERT_TRUE(find_legal_move(kKnightMoves[ply % 4], move)) << kKnightMoves[ply % 4];
    play_game_move(move, ListsAfterMove::kAsMade);
  }
}

}  // namespace
}  // namespace tavik
