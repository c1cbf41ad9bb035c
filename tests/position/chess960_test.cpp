// Chess960: the start positions by number, the castling field in KQkq, Shredder-FEN and
// X-FEN, castling where the king or the rook stays or each lands on the other's square, its
// text (the king takes its rook), and perft counts that Stockfish gives with UCI_Chess960.

#include "position/chess960.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "position/perft.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class Chess960Test : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }
};

std::string start_fen(int number) {
  char text[64];
  chess960_start_fen(number, text);
  return text;
}

std::string current_fen() {
  char text[kFenBufferSize];
  write_fen(text);
  return text;
}

// The third field of a FEN.
std::string castling_field(const std::string& fen) {
  const std::size_t start = fen.find(' ', fen.find(' ') + 1) + 1;
  return fen.substr(start, fen.find(' ', start) - start);
}

// Sets up a position in a game of Chess960.
void set_up_chess960(const std::string& fen) {
  game.chess960 = true;
  set_position(fen.c_str());
}

TEST_F(Chess960Test, StartPositionsByNumber) {
  EXPECT_EQ(start_fen(518), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w HAha - 0 1");
  EXPECT_EQ(start_fen(0), "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1");
  EXPECT_EQ(start_fen(959), "rkrnnqbb/pppppppp/8/8/8/8/PPPPPPPP/RKRNNQBB w CAca - 0 1");
  // All 960 differ, with the bishops on squares of both colours and the king between the
  // rooks, and each sets up with all four rights.
  std::set<std::string> seen;
  for (int number = 0; number < kChess960Positions; ++number) {
    const std::string fen = start_fen(number);
    const std::string rank = fen.substr(fen.find("PPPPPPPP/") + 9, 8);
    seen.insert(rank);
    const std::size_t first_bishop = rank.find('B');
    EXPECT_NE((first_bishop + rank.find('B', first_bishop + 1)) % 2, 0u) << number;
    const std::size_t king = rank.find('K');
    EXPECT_LT(rank.find('R'), king) << number;
    EXPECT_GT(rank.rfind('R'), king) << number;
    set_up_chess960(fen);
    EXPECT_EQ(game.castle_status[0], 15) << number;
    EXPECT_EQ(check_board_invariants(), nullptr) << number;
  }
  EXPECT_EQ(seen.size(), 960u);
}

TEST_F(Chess960Test, CastlingFieldInEveryForm) {
  const struct {
    const char* fen;
    bool chess960;      // the game is Chess960 before the set-up
    int rights;         // game.castle_status[0]
    const char* field;  // the castling field write_fen writes
    bool after;         // the game is Chess960 after the set-up
  } cases[] = {
      // Standard chess: KQkq and Shredder-FEN alike, written KQkq.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", false, 15, "KQkq", false},
      {"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", false, 15, "KQkq", false},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, 15, "KQkq", true},
      // Shredder-FEN of a Chess960 set-up makes the game Chess960.
      {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1", false, 15, "HFhf", true},
      {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w Hf - 0 1", false, 9, "Hf", true},
      // X-FEN: KQkq name the outermost rooks in Chess960, and nothing with the king off e1
      // in standard chess.
      {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1", true, 15, "HFhf", true},
      {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w KQkq - 0 1", false, 0, "-", false},
      // Two rooks on one side: Q is the outer one, a file letter names the inner one.
      {"4k3/8/8/8/8/8/8/RR3K1R w KQ - 0 1", true, 3, "HA", true},
      {"4k3/8/8/8/8/8/8/RR3K1R w HB - 0 1", false, 3, "HB", true},
      // A file without the colour's rook, or a king off its back rank, gives no right.
      {"4k3/8/8/8/8/8/8/RR3K1R w G - 0 1", false, 0, "-", false},
      {"r3k2r/8/8/8/8/8/4K3/R6R w HA - 0 1", false, 0, "-", false},
  };
  for (const auto& c : cases) {
    reset_engine();
    game.chess960 = c.chess960;
    EXPECT_EQ(captured_output([&] { set_position(c.fen); }), "") << c.fen;
    EXPECT_EQ(game.castle_status[0], c.rights) << c.fen;
    EXPECT_EQ(castling_field(current_fen()), c.field) << c.fen;
    EXPECT_EQ(game.chess960, c.after) << c.fen;
    EXPECT_EQ(check_board_invariants(), nullptr) << c.fen;
  }
}

TEST_F(Chess960Test, FaultyFileLettersAreReported) {
  for (const char* field : {"HH", "hH", "HFhfA", "HX"}) {
    const std::string fen =
        std::string("bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w ") + field + " - 0 1";
    const std::string messages = captured_output([&] { set_position(fen.c_str()); });
    EXPECT_NE(messages.find("Bad position (castling field)"), std::string::npos) << field;
    EXPECT_EQ(game.castle_status[0], 0) << field;
    EXPECT_EQ(check_board_invariants(), nullptr) << field;
  }
}

TEST_F(Chess960Test, CastlingOfEveryShape) {
  const struct {
    const char* fen;
    const char* move;   // the king takes its rook
    const char* after;  // the FEN after the move
  } cases[] = {
      // The king stays on g1, the rook goes from h1 to f1.
      {"1r4kr/8/8/8/8/8/8/1R4KR w HBhb - 0 1", "g1h1", "1r4kr/8/8/8/8/8/8/1R3RK1 b hb - 1 1"},
      // King and rook swap their squares (f1 and g1; d1 and c1).
      {"r3k2r/8/8/8/8/8/8/1R3KR1 w GBkq - 0 1", "f1g1", "r3k2r/8/8/8/8/8/8/1R3RK1 b kq - 1 1"},
      {"r3k2r/8/8/8/8/8/8/2RK1R2 w FCkq - 0 1", "d1c1", "r3k2r/8/8/8/8/8/8/2KR1R2 b kq - 1 1"},
      // The rook stays on f1, the king crosses it to g1.
      {"r3k2r/8/8/8/8/8/8/2RK1R2 w FCkq - 0 1", "d1f1", "r3k2r/8/8/8/8/8/8/2R2RK1 b kq - 1 1"},
      // The king moves toward the h-file in queenside castling; black's king from b8.
      {"rk5r/8/8/8/8/8/8/RK5R b HAha - 0 1", "b8a8", "2kr3r/8/8/8/8/8/8/RK5R w HA - 1 2"},
      // Standard squares in a game of Chess960.
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", "e1h1", "r3k2r/8/8/8/8/8/8/R4RK1 b kq - 1 1"},
  };
  for (const auto& c : cases) {
    reset_engine();
    set_up_chess960(c.fen);
    const Snapshot before = Snapshot::take();
    Move move{};
    ASSERT_TRUE(find_legal_move(c.move, move)) << c.fen << " " << c.move;
    EXPECT_TRUE(move.type == kKingsideCastling || move.type == kQueensideCastling) << c.move;
    EXPECT_EQ(text_of(move), c.move);
    // The move read from its text is the generated one.
    Move parsed{};
    ASSERT_TRUE(parse_move(c.move, parsed));
    EXPECT_EQ(parsed.from, move.from);
    EXPECT_EQ(parsed.to, move.to);
    EXPECT_EQ(parsed.type, move.type);
    make_move(move);
    EXPECT_EQ(check_board_invariants(), nullptr) << c.move;
    EXPECT_EQ(current_fen(), c.after);
    unmake_move(move);
    EXPECT_EQ(check_board_invariants(), nullptr) << c.move;
    EXPECT_TRUE(Snapshot::take() == before) << c.fen << " " << c.move;
  }
}

TEST_F(Chess960Test, EveryMoveIsTakenBackExactly) {
  for (const char* fen :
       {"1r4kr/8/8/8/8/8/8/1R4KR w HBhb - 0 1", "1r3kr1/8/8/8/8/8/8/1R3KR1 b GBgb - 0 1",
        "2rk1r2/8/8/8/8/8/8/2RK1R2 w FCfc - 0 1",
        "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9"}) {
    set_up_chess960(fen);
    const Snapshot before = Snapshot::take();
    for (const Move& move : generated_moves()) {
      make_move(move);
      EXPECT_EQ(check_board_invariants(), nullptr) << fen << " " << text_of(move);
      unmake_move(move);
      ASSERT_TRUE(Snapshot::take() == before) << fen << " " << text_of(move);
    }
  }
}

TEST_F(Chess960Test, CastlingIsRefusedWhereTheKingWouldPassOrLandInCheck) {
  const struct {
    const char* fen;
    const char* move;
  } cases[] = {
      // The rook shields c1 from the queen until it leaves b1.
      {"4k3/8/8/8/8/8/8/qR1K4 w B - 0 1", "d1b1"},
      // e1, crossed by the king from b1 to g1, is attacked.
      {"4k3/8/8/8/8/4r3/8/1K4R1 w G - 0 1", "b1g1"},
      // The king in check.
      {"4k3/8/8/8/8/8/8/1R1K2r1 w B - 0 1", "d1b1"},
  };
  for (const auto& c : cases) {
    set_up_chess960(c.fen);
    EXPECT_EQ(game.castle_status[0] != 0, true) << c.fen;
    Move move{};
    EXPECT_FALSE(find_legal_move(c.move, move)) << c.fen << " " << c.move;
  }
}

struct Chess960PerftCase {
  const char* fen;
  int depth;
  std::uint64_t leaves;
};

// Counts from Stockfish 15.1 (go perft, UCI_Chess960 true).
const Chess960PerftCase kPerftCases[] = {
    {"bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1", 4, 201143},
    {"bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w HFhf - 2 9", 4, 326672},
    {"1r4kr/8/8/8/8/8/8/1R4KR w HBhb - 0 1", 4, 237166},    // the king stays
    {"r3kr2/8/8/8/8/8/8/R3KR2 w FAfa - 0 1", 4, 210471},    // the rook stays
    {"2rk1r2/8/8/8/8/8/8/2RK1R2 w FCfc - 0 1", 4, 183765},  // swap and rook stays
    {"1r3kr1/8/8/8/8/8/8/1R3KR1 w GBgb - 0 1", 4, 209468},  // swap, later
    {"r3k2r/8/8/8/8/8/8/1R3KR1 w GBkq - 0 1", 4, 316075},   // swap at once
    {"4k3/8/8/8/8/8/8/qR1K4 w B - 0 1", 4, 34815},          // a pinned castling
    {"rk5r/pppppppp/8/8/8/8/PPPPPPPP/RK5R w HAha - 0 1", 4, 317199},
    {"4k3/8/8/8/8/8/8/RR3K1R w HB - 0 1", 3, 5085},  // an inner rook
};

TEST_F(Chess960Test, PerftEqualsStockfish) {
  for (const auto& c : kPerftCases) {
    set_up_chess960(c.fen);
    const Snapshot before = Snapshot::take();
    EXPECT_EQ(perft(c.depth), c.leaves) << c.fen;
    EXPECT_TRUE(Snapshot::take() == before) << c.fen;
  }
}

}  // namespace
}  // namespace tavik
