// The fast generator and attack test against plain, table-driven versions written straight
// from the movement tables, over every position of small trees: same moves in the same
// order, same attacked squares.

#include <gtest/gtest.h>

#include <vector>

#include "search/search_state.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

// Appends one entry in the plain way, field by field.
void reference_add(std::vector<Move>& list, Square from, Square to, int type, PieceCode captured,
                   PieceSlot slot, PieceCode promotion) {
  // Empty braces zero the whole entry first, so a field not assigned below holds zero instead of
  // stack contents.
  Move move{};
  move.from = static_cast<std::uint8_t>(from);
  move.to = static_cast<std::uint8_t>(to);
  move.type = static_cast<std::uint8_t>(type);
  move.captured = static_cast<std::uint8_t>(captured);
  move.captured_slot = static_cast<std::uint8_t>(slot);
  move.promotion = static_cast<std::uint8_t>(promotion);
  move.code = move_code(from, to, promotion);
  list.push_back(move);
}

void reference_pawn_target(std::vector<Move>& list, int colour, Square from, Square to,
                           PieceCode captured, PieceSlot slot) {
  if (rank_of[to] == relative_rank[colour][8]) {
    // One pawn step becomes four entries here. Their order counts, because compare_here matches
    // the two lists index by index.
    for (int kind : {kBishop, kQueen, kRook, kKnight})
      reference_add(list, from, to, kPromotion, captured, slot, piece_code(colour, kind));
  } else {
    reference_add(list, from, to, kNormalMove, captured, slot, 0);
  }
}

// Pseudo-legal moves from the global game: pieces in slot order, castling last. The order of the
// loops is part of the result, not just the set of moves.
std::vector<Move> reference_moves(bool captures_only) {
  std::vector<Move> list;
  const int c = game.active_color;
  for (int s = 1; s <= game.pieces_number[c]; ++s) {
    const Square from = game.pieces[c][s];
    if (from == 0) continue;
    const PieceCode p = game.board[from];
    const PieceMoves& moves = piece_moves[p];
    if (kind_of(p) == kPawn) {
      // The first pawn slot is the single push, the second the double push, the last two the
      // captures.
      for (int slot = 1; slot <= 4; ++slot) {
        const int step = directions[moves.slot[slot]];
        const Square t = from + step;
        if (game.board[t] == kOffBoard) continue;
        const bool promotes = rank_of[t] == relative_rank[c][8];
        if (slot == 1) {
          // A push to the last rank counts as a capture for captures_only, so a white pawn on b7
          // with b8 empty still gives four entries.
          if (game.board[t] == kEmpty && (!captures_only || promotes))
            reference_pawn_target(list, c, from, t, 0, 0);
        } else if (slot == 2) {
          // Ranks are ten squares apart, so this is the square jumped over; it must be empty as
          // well as the target.
          const Square passed = c == kWhite ? t - 10 : t + 10;
          if (!captures_only && game.board[t] == kEmpty && game.board[passed] == kEmpty &&
              rank_of[from] == relative_rank[c][2])
            reference_pawn_target(list, c, from, t, 0, 0);
        } else if (game.board[t] != kEmpty && color_of(game.board[t]) != c) {
          reference_pawn_target(list, c, from, t, game.board[t], game.pieces_ptr[t]);
        } else if (game.board[t] == kEmpty && t == game.ep_square[game.game_ply]) {
          // The target square is empty in en passant, so the slot of the captured pawn is read one
          // rank behind it.
          const Square victim = c == kWhite ? t - 10 : t + 10;
          reference_add(list, from, t, kEnPassant, c == kWhite ? 1 : 9, game.pieces_ptr[victim], 0);
        }
      }
      continue;
    }
    for (int d = 1; d <= 8; ++d) {
      if (moves.slot[d] == 0) continue;
      const int step = directions[moves.slot[d]];
      for (Square t = from + step;; t += step) {
        const PieceCode q = game.board[t];
        if (q == kOffBoard) break;
        // Rays stop before a king and never list it as captured: with a rook on e4 and the enemy
        // king on e8, the upward ray yields e5, e6 and e7 only.
        if (q != kEmpty && (color_of(q) == c || kind_of(q) == kKing)) break;
        if (q == kEmpty) {
          if (!captures_only) reference_add(list, from, t, kNormalMove, 0, 0, 0);
        } else {
          reference_add(list, from, t, kNormalMove, q, game.pieces_ptr[t], 0);
          break;
        }
        if (!moves.slider) break;
      }
    }
  }
  if (!captures_only) {
    // Bits 1 and 2 are White's kingside and queenside rights, 4 and 8 Black's. Only empty squares
    // are tested here, not attacks on them.
    const int cs = game.castle_status[game.game_ply];
    const Square e = c == kWhite ? kE1 : kE8;
    if ((cs & (c == kWhite ? 1 : 4)) && game.board[e + 1] == kEmpty && game.board[e + 2] == kEmpty)
      reference_add(list, e, e + 2, kKingsideCastling, 0, 0, 0);
    if ((cs & (c == kWhite ? 2 : 8)) && game.board[e - 1] == kEmpty &&
        game.board[e - 2] == kEmpty && game.board[e - 3] == kEmpty)
      reference_add(list, e, e - 2, kQueensideCastling, 0, 0, 0);
  }
  return list;
}

// The walk over the sixteen directions, as the rules describe it.
bool reference_attacked(Square square, int colour) {
  // The walk goes outwards from the target square. Directions 1 to 8 are rays that run on over
  // empty squares; 9 to 16 are knight jumps, tried once.
  for (int i = 1; i <= 16; ++i) {
    const int step = directions[i];
    for (Square t = square + step;; t += step) {
      const PieceCode p = game.board[t];
      if (p == kOffBoard) break;
      if (p == kEmpty) {
        if (i <= 8) continue;
        break;
      }
      if (color_of(p) != colour) break;
      const bool first = (t - square) / step == 1;
      if (i > 8) {
        if (kind_of(p) == kKnight) return true;
      } else if (kind_of(p) == kPawn) {
        // The step was taken from the target, so the pawn's capture direction is the reverse one:
        // a white pawn on d3 is found from e4 going down-left, and it captures up-right.
        if (first && (opposite_direction[i] == piece_moves[p].slot[3] ||
                      opposite_direction[i] == piece_moves[p].slot[4]))
          return true;
      } else if (piece_moves[p].slot[i] == i && (piece_moves[p].slider || first)) {
        return true;
      }
      // The first piece met settles the direction, since it blocks everything behind it.
      break;
    }
  }
  return false;
}

// Covers exactly the fields reference_add fills.
bool same_entry(const Move& a, const Move& b) {
  return a.from == b.from && a.to == b.to && a.type == b.type && a.captured == b.captured &&
         a.code == b.code && a.promotion == b.promotion && a.captured_slot == b.captured_slot;
}

int compared_positions = 0;

void compare_here() {
  ++compared_positions;
  for (bool captures_only : {false, true}) {
    const std::vector<Move> fast = generated_moves(captures_only);
    const std::vector<Move> plain = reference_moves(captures_only);
    // Equal sizes must be established before the loop indexes both lists. A failed ASSERT leaves
    // only this function, so walk_and_compare checks for fatal failures itself.
    ASSERT_EQ(fast.size(), plain.size());
    for (size_t i = 0; i < fast.size(); ++i)
      ASSERT_TRUE(same_entry(fast[i], plain[i]))
          << "entry " << i + 1 << ": " << text_of(fast[i]) << " against " << text_of(plain[i]);
  }
  for (int rank = 1; rank <= 8; ++rank)
    for (int file = 1; file <= 8; ++file)
      for (int colour : {kBlack, kWhite})
        ASSERT_EQ(is_attacked(square_of(file, rank), colour),
                  reference_attacked(square_of(file, rank), colour))
            << "square " << square_of(file, rank) << " colour " << colour;
}

// Depth counts the plies below the current position: from the start position, depth 2 compares 1 +
// 20 + 400 = 421 positions.
void walk_and_compare(int depth) {
  compare_here();
  if (::testing::Test::HasFatalFailure() || depth == 0) return;
  for (const Move& move : generated_moves()) {
    make_move(move);
    if (king_safe_after(move)) {
      ++game.search_ply;
      walk_and_compare(depth - 1);
      --game.search_ply;
    }
    // Undoes illegal moves too, and comes before the failure check, so the game is restored on
    // every way out.
    unmake_move(move);
    if (::testing::Test::HasFatalFailure()) return;
  }
}

class ReferenceTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

TEST_P(ReferenceTest, GeneratorAndAttacksAgreeWithThePlainVersions) {
  set_up(GetParam());
  compared_positions = 0;
  walk_and_compare(2);
  // More than one means the walk got past the root; otherwise a position without playable moves
  // would pass almost untested.
  EXPECT_GT(compared_positions, 1);
}

// The written-out positions add promotions by push and capture for both sides, en passant on f6,
// enemy kings already under attack with White to move, fifteen queens for long lists, and a board
// without kings.
INSTANTIATE_TEST_SUITE_P(
    Positions, ReferenceTest,
    ::testing::Values(kStartFen, kKiwipeteFen, kRookEndgameFen, kPromotionsFen, kCheckFen,
                      kQuietFen, "r3k2r/1P4P1/8/8/8/8/1p4p1/R3K2R w KQkq - 0 1",
                      "rnbqkbnr/ppp1p1pp/8/3pPp2/8/8/PPPP1PPP/RNBQKBNR w KQkq f6 0 3",
                      "4k3/3P4/8/8/4R3/8/8/K7 w - - 0 1",
                      "KQQQQQQQ/QQQQQQQQ/k7/8/8/8/8/8 w - - 0 1",
                      "8/8/8/8/8/8/8/QQQQQQQQ w - - 0 1"));

}  // namespace
}  // namespace tavik
