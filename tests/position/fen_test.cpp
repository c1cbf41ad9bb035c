// Setting up positions from FEN text: the fields, the lenient handling of faulty text and
// the guards against text that would corrupt the position.

#include "position/fen.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "base/config.h"
#include "position/perft.h"
#include "tests/position/position_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

using namespace tavik::testing;

class FenTest : public ::testing::Test {
 protected:
  void SetUp() override { tavik::testing::reset_engine(); }
  void TearDown() override { tavik::testing::reset_engine(); }

  // Sets up fen, expects exactly the given messages and a consistent position.
  static void expect_set_up(const std::string& fen, const std::string& messages) {
    EXPECT_EQ(set_up(fen), messages) << fen;
    const char* fault = check_board_invariants();
    EXPECT_EQ(fault, nullptr) << fen << ": " << (fault ? fault : "");
  }
};

TEST_F(FenTest, StartPositionLoadsEveryField) {
  // Moves first, so that the set-up has something to clear.
  play_all({"e2e4", "e7e5", "g1f3"});
  expect_set_up(kStartFen, "");
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_EQ(game.pieces_number[kBlack], 16);
  EXPECT_EQ(game.pieces_number[kWhite], 16);
  EXPECT_EQ(game.piece_count, 14);
  EXPECT_EQ(game.king_position[kBlack], 95);
  EXPECT_EQ(game.king_position[kWhite], 25);
  EXPECT_EQ(game.castle_status[0], 15);
  EXPECT_EQ(game.ep_square[0], 0);
  EXPECT_EQ(game.active_color, kWhite);
  EXPECT_EQ(game.computer_color, kBlack);
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(game.fullmove, 1);
  EXPECT_EQ(game.result, kNoResult);
  EXPECT_TRUE(game.kings_valid);
  EXPECT_TRUE(game.h_position == compute_hash());
  EXPECT_TRUE(game.h_position_history[0] == game.h_position);

  // Black's slots: a8..h8, a7..h7; white's: a2..h2, a1..h1.
  for (int file = 1; file <= 8; ++file) {
    EXPECT_EQ(game.pieces[kBlack][file], square_of(file, 8));
    EXPECT_EQ(game.pieces[kBlack][8 + file], square_of(file, 7));
    EXPECT_EQ(game.pieces[kWhite][file], square_of(file, 2));
    EXPECT_EQ(game.pieces[kWhite][8 + file], square_of(file, 1));
  }
  EXPECT_EQ(game.board[kA1], 12);
  EXPECT_EQ(game.board[kD1], 13);
  EXPECT_EQ(game.board[kE8], 6);
  EXPECT_EQ(game.board[square_of(4, 7)], 1);
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const bool empty_square = rank_of[cell] != 0 && game.board[cell] == kEmpty;
    EXPECT_EQ(game.moved[cell], empty_square ? 1 : 0) << cell;
  }
}

TEST_F(FenTest, BareKingsClearTheRightsOfThePreviousPosition) {
  ASSERT_EQ(game.castle_status[0], 15);
  expect_set_up("4k3/8/8/8/8/8/8/4K3 b - - 12 40", "");
  EXPECT_EQ(game.piece_count, 0);
  EXPECT_EQ(game.castle_status[0], 0);
  EXPECT_EQ(game.active_color, kBlack);
  EXPECT_EQ(game.computer_color, kWhite);
  EXPECT_EQ(game.halfmove, 12);
  EXPECT_EQ(game.fullmove, 40);
}

TEST_F(FenTest, CastlingFieldIsReadInTheOrderKQkq) {
  // Any other letter, a letter out of this order or twice, is a fault that names it.
  const auto fault = [](const char* letter, const char* field) {
    return std::string("\n   ERROR : Bad position (castling field): \"") + letter + "\" in \"" +
           field + "\" (- or the letters KQkq, in this order, or the files of the rooks: HAha)\n";
  };
  const struct {
    const char* field;
    int rights;
    std::string messages;
  } cases[] = {
      {"KQkq", 15, ""},
      {"Kq", 9, ""},
      {"-", 0, ""},
      {"Qk", 6, ""},
      {"kQ", 0, fault("Q", "kQ")},
      {"qK", 0, fault("K", "qK")},
      {"KQkqX", 0, fault("X", "KQkqX")},
      {"KK", 0, fault("K", "KK")},
      {"-K", 0, fault("-", "-K")},
      {"1", 0, fault("1", "1")},
  };
  for (const auto& c : cases) {
    expect_set_up(std::string("r3k2r/8/8/8/8/8/8/R3K2R w ") + c.field + " - 0 1", c.messages);
    EXPECT_EQ(game.castle_status[0], c.rights) << c.field;
  }
}

TEST_F(FenTest, CastlingRightsNeedTheKingAndRookAtHome) {
  const struct {
    const char* fen;
    int rights;
  } cases[] = {
      {"r3k2r/8/8/8/8/8/8/R3K1R1 w KQkq - 0 1", 14},  // white h-rook on g1
      {"1r2k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 7},   // black a-rook on b8
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", 12},   // white king on d1
      {"r3k2r/8/8/8/8/8/8/r3K2R w KQkq - 0 1", 13},   // a black rook on a1
      {"r2k3r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3},    // black king on d8
  };
  for (const auto& c : cases) {
    expect_set_up(c.fen, "");
    EXPECT_EQ(game.castle_status[0], c.rights) << c.fen;
  }
}

TEST_F(FenTest, EnPassantSquareIsKeptOnlyWhereADoubleStepEnded) {
  const struct {
    const char* fen;
    Square square;
    const char* messages;
  } cases[] = {
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 45, ""},
      {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d6 0 3", 74, ""},
      // No pawn in front, origin square occupied.
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq e3 0 1", 0, ""},
      // The origin square empty but no pawn in front of the square: no double step ended.
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1", 0, ""},
      {"rnbqkbnr/pppp1ppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e6 0 1", 0, ""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPPPPPP/RNBQKB1R b KQkq e3 0 1", 0, ""},
      // No file letter, no rank, a rank that does not fit the side to move: reported, and
      // no square.
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq 33 0 1", 0,
       "\n   ERROR : Bad position (file for ep square): \"33\""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq E3 0 1", 0,
       "\n   ERROR : Bad position (file for ep square): \"E3\""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e9 0 1", 0,
       "\n   ERROR : Bad position (rank for ep square): \"e9\""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e 0 1", 0,
       "\n   ERROR : Bad position (rank for ep square): \"e\""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e33 0 1", 0,
       "\n   ERROR : Bad position (rank for ep square): \"e33\""},
      {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR w KQkq d66 0 3", 0,
       "\n   ERROR : Bad position (rank for ep square): \"d66\""},
      {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e3 0 1", 0,
       "\n   ERROR : Bad position (rank for ep square): \"e3\", but with white to move it is on"
       " rank 6"},
      {"rnbqkbnr/ppp1pppp/8/3pP3/8/8/PPPP1PPP/RNBQKBNR b KQkq d6 0 3", 0,
       "\n   ERROR : Bad position (rank for ep square): \"d6\", but with black to move it is on"
       " rank 3"},
  };
  for (const auto& c : cases) {
    expect_set_up(c.fen, c.messages);
    EXPECT_EQ(game.ep_square[0], c.square) << c.fen;
  }
}

TEST_F(FenTest, FaultyRankSeparatorIsReportedAndSkipped) {
  expect_set_up("rnbqkbnr/pppppppp/8/8x8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                "\n   ERROR : Bad position (rank): \"x\" after rank 5\n");
  const Snapshot faulty = Snapshot::take();
  set_up(kStartFen);
  EXPECT_TRUE(Snapshot::take() == faulty);
}

// A faulty side or clock field gives what a new game has, never what the previous position
// left: white to move, halfmove 0, fullmove 1.
TEST_F(FenTest, FaultySideAndClocksGiveTheValuesOfANewGame) {
  expect_set_up("4k3/8/8/8/8/8/8/4K3 b - - 99 33", "");
  expect_set_up("4k3/8/8/8/8/8/8/4K3 x - - h9 f",
                "\n   ERROR : Bad position (unknown color): \"x\"\n"
                "\n   ERROR : Bad position (Halfmove is not a digit): \"h9\""
                "\n   ERROR : Bad position (Fullmove is not a digit): \"f\"");
  EXPECT_EQ(game.active_color, kWhite);
  EXPECT_EQ(game.computer_color, kBlack);
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(game.fullmove, 1);

  // After a game at halfmove 99 a malformed clock field does not leave a fifty-move draw due.
  expect_set_up("4k3/8/8/8/8/8/8/R3K3 w - - 99 60", "");
  expect_set_up("4k3/8/8/8/8/8/8/R3K3 b - - - 1",
                "\n   ERROR : Bad position (Halfmove is not a digit): \"-\"");
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(game.fullmove, 1);
  EXPECT_EQ(game.active_color, kBlack);

  // A clock field is digits only: after the leading digits, anything else is reported (their
  // value stands where a faulty position is loaded anyway). So is a side field longer than
  // one letter.
  expect_set_up("4k3/8/8/8/8/8/8/4K3 w - - 12a 5x",
                "\n   ERROR : Bad position (Halfmove is not a digit): \"12a\""
                "\n   ERROR : Bad position (Fullmove is not a digit): \"5x\"");
  EXPECT_EQ(game.halfmove, 12);
  EXPECT_EQ(game.fullmove, 5);
  EXPECT_EQ(game.active_color, kWhite);
  expect_set_up("4k3/8/8/8/8/8/8/4K3 black - - 0 1",
                "\n   ERROR : Bad position (unknown color): \"black\"\n");
  EXPECT_EQ(game.active_color, kWhite);
}

TEST_F(FenTest, ClocksSaturateInsteadOfOverflowing) {
  expect_set_up("4k3/8/8/8/8/8/8/4K3 w - - 99999999999999999999 4294967297", "");
  EXPECT_GT(game.halfmove, 2000000000);
  EXPECT_GT(game.fullmove, 2000000000);
  // Moves still count up without leaving the int range.
  play_all({"e1e2", "e8e7"});
  EXPECT_GT(game.halfmove, 2000000000);
}

TEST_F(FenTest, MissingTrailingFieldsTakeTheirDefaults) {
  expect_set_up("4k3/8/8/8/8/8/8/4K3 b - - 9 20", "");
  expect_set_up("4k3/8/8/8/8/8/8/R3K3", "");
  EXPECT_EQ(game.active_color, kWhite);
  EXPECT_EQ(game.castle_status[0], 0);
  EXPECT_EQ(game.ep_square[0], 0);
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(game.fullmove, 1);
  expect_set_up("  4k3/8/8/8/8/8/8/R3K3    b   Q  ", "");
  EXPECT_EQ(game.active_color, kBlack);
  EXPECT_EQ(game.castle_status[0], 2);
  EXPECT_EQ(game.halfmove, 0);
  EXPECT_EQ(game.fullmove, 1);
}

// Text after the fullmove number is a fault (the moves of "position" are cut off before the
// set-up); the six fields are still loaded.
TEST_F(FenTest, TextAfterTheSixthFieldIsReported) {
  expect_set_up(std::string(kStartFen) + " moves e2e4 e7e5",
                "\n   ERROR : Bad position (text after the fullmove number): \"moves\"\n");
  EXPECT_EQ(game.game_ply, 0);
  EXPECT_EQ(game.board[square_of(5, 2)], 9);
  expect_set_up("4k3/8/8/8/8/8/8/4K3 w - - 0 1 extra",
                "\n   ERROR : Bad position (text after the fullmove number): \"extra\"\n");
  // Blanks, tabs and line ends after the clocks, and between the fields, are no text.
  expect_set_up("4k3/8/8/8/8/8/8/4K3\tb - -\t3 7 \t\r\n", "");
  EXPECT_EQ(game.active_color, kBlack);
  EXPECT_EQ(game.fullmove, 7);
}

TEST_F(FenTest, UnknownCharactersBecomeEmptySquares) {
  // X, 0 and 9 each stand for one square, reported once.
  expect_set_up("rnbqkbnr/ppppXppp/8/8/8/8/PPPP0PPP/RNBQKBN9 w KQkq - 0 1",
                "\n   ERROR : Bad position (unknown piece): \"X\" on rank 7\n");
  EXPECT_EQ(game.board[square_of(5, 7)], kEmpty);
  EXPECT_EQ(game.board[square_of(5, 2)], kEmpty);
  EXPECT_EQ(game.board[kH1], kEmpty);
  EXPECT_EQ(game.board[square_of(6, 7)], 1);
  EXPECT_EQ(game.castle_status[0], 14);  // no rook on h1
  // A control character is shown as "?".
  expect_set_up("4k3/8/8/8/8/8/8/4K2\x01 w - - 0 1",
                "\n   ERROR : Bad position (unknown piece): \"?\" on rank 1\n");
}

TEST_F(FenTest, DigitsPastTheRankFillOnlyItsSquares) {
  expect_set_up("rnbqkbn8/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                "\n   ERROR : Bad position (rank too long): rank 8\n");
  EXPECT_EQ(game.board[kH8], kEmpty);
  EXPECT_EQ(game.board[square_of(1, 7)], 1);
  EXPECT_EQ(game.board[kH1], 12);
}

// The same rule on every rank, the last one included: a rank of nine squares is too long and
// its surplus is skipped up to the next separator, and no text may follow rank 1.
TEST_F(FenTest, EveryRankHoldsEightSquaresAndNothingFollowsRankOne) {
  const struct {
    const char* fen;
    const char* messages;
    int white_rank;  // of the white king and rook
    int white_pieces;
  } cases[] = {
      {"4k3/8/8/8/8/8/8/4K2RR w - - 0 1", "\n   ERROR : Bad position (rank too long): rank 1\n", 1,
       2},
      {"4k3/8/8/4K2RR/8/8/8/8 w - - 0 1", "\n   ERROR : Bad position (rank too long): rank 5\n", 5,
       2},
      {"4k3/8/8/8/8/8/8/4K31 w - - 0 1", "\n   ERROR : Bad position (rank too long): rank 1\n", 1,
       1},
      {"4k3/8/8/8/8/8/8/4K3/8 w - - 0 1",
       "\n   ERROR : Bad position (more than 8 ranks): \"/8\" after rank 1\n", 1, 1},
      {"4k3/8/8/8/8/8/8/4K3/ w - - 0 1",
       "\n   ERROR : Bad position (more than 8 ranks): \"/\" after rank 1\n", 1, 1},
      {"4k3/8/8/8/8/8/8/4K3x w - - 0 1", "\n   ERROR : Bad position (rank): \"x\" after rank 1\n",
       1, 1},
  };
  for (const auto& c : cases) {
    expect_set_up(c.fen, c.messages);
    EXPECT_EQ(game.board[square_of(5, c.white_rank)], 14) << c.fen;
    EXPECT_EQ(game.board[kE8], 6) << c.fen;
    EXPECT_EQ(game.pieces_number[kWhite], c.white_pieces) << c.fen;
  }
}

TEST_F(FenTest, ShortPlacementsLeaveTheRestEmpty) {
  expect_set_up("4k3/8/8/3K4 w - - 0 1",
                "\n   ERROR : Bad position (too few squares): rank 4 is missing\n");
  EXPECT_EQ(game.king_position[kWhite], square_of(4, 5));
  EXPECT_TRUE(game.kings_valid);
  // A separator before the rank is full ends that rank.
  expect_set_up("4k3/ppp/8/8/8/8/8/4K3 w - - 0 1",
                "\n   ERROR : Bad position (rank): rank 7 has 3 squares\n");
  EXPECT_EQ(game.board[square_of(3, 7)], 1);
  EXPECT_EQ(game.board[square_of(4, 7)], kEmpty);
  EXPECT_EQ(game.board[kE1], 14);
  expect_set_up("4k3/8/8/8/8/8/8/4K",
                "\n   ERROR : Bad position (too few squares): rank 1 has 5\n");
}

TEST_F(FenTest, EmptyAndBlankTextsGiveAnEmptyBoard) {
  for (const char* text : {"", "     "}) {
    EXPECT_EQ(set_up(text),
              "\n   ERROR : Bad position (too few squares): rank 8 is missing\n"
              "\n   ERROR : Bad position (there must be one king of each colour)\n");
    EXPECT_FALSE(game.kings_valid);
    EXPECT_EQ(game.pieces_number[kBlack] + game.pieces_number[kWhite], 0);
    EXPECT_EQ(check_board_invariants(), nullptr);
  }
}

TEST_F(FenTest, OnlyTheFirst4095CharactersAreRead) {
  // Fields beyond the limit are not seen.
  const std::string padded = std::string("4k3/8/8/8/8/8/8/4K3") + std::string(5000, ' ') + "b";
  expect_set_up(padded, "");
  EXPECT_EQ(game.active_color, kWhite);

  // A text of exactly 4095 characters without a terminating zero is never read past.
  constexpr int kSize = 4095;
  std::unique_ptr<char[]> text(new char[kSize]);
  const std::string fen = "4k3/8/8/8/8/8/8/4K3 b - - 3 ";
  std::fill(text.get(), text.get() + kSize, '7');
  std::copy(fen.begin(), fen.end(), text.get());
  ::testing::internal::CaptureStdout();
  set_position(text.get());
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(game.active_color, kBlack);
  EXPECT_EQ(game.halfmove, 3);
  EXPECT_GT(game.fullmove, 2000000000);
}

TEST_F(FenTest, SurplusPiecesOfAColourAreNotPlaced) {
  expect_set_up("KQQQQQQQ/QQQQQQQQ/2QQ4/8/8/8/4p3/4k3 w - - 0 1",
                "\n   ERROR : Bad position (more than 16 pieces of a colour): white\n");
  EXPECT_EQ(game.pieces_number[kWhite], 16);
  EXPECT_EQ(game.piece_count, 15);
  EXPECT_EQ(game.board[square_of(3, 6)], kEmpty);
  EXPECT_EQ(game.board[square_of(4, 6)], kEmpty);
  EXPECT_TRUE(game.kings_valid);

  // Every move of fifteen queens fits in a move list.
  MoveList list;
  const int count = generate_moves(list, false);
  EXPECT_GT(count, 0);
  EXPECT_LT(count, kMoveListSize);
}

TEST_F(FenTest, WrongKingCountsAreReportedAndStaySafe) {
  const char* const kMessage =
      "\n   ERROR : Bad position (there must be one king of each colour)\n";
  expect_set_up("8/4p3/8/8/8/8/8/4K3 w - - 0 1", kMessage);
  EXPECT_FALSE(game.kings_valid);
  EXPECT_EQ(game.king_position[kBlack], 0);
  EXPECT_EQ(game.king_position[kWhite], 25);
  EXPECT_FALSE(is_attacked(game.king_position[kBlack], kWhite));
  EXPECT_GT(perft(3), 0u);  // nothing reads outside the board
  EXPECT_EQ(check_board_invariants(), nullptr);

  expect_set_up("4k3/8/8/8/8/8/8/K3K3 b - - 0 1", kMessage);
  EXPECT_FALSE(game.kings_valid);
  EXPECT_EQ(game.king_position[kWhite], 25);  // the last king read
  EXPECT_GT(perft(3), 0u);

  expect_set_up("4k3/8/8/8/8/8/8/4K3 w - - 0 1", "");
  EXPECT_TRUE(game.kings_valid);
}

// A position whose side to move could take the other king is no game: the generator would
// let it capture the king, after which the castling rights stand without their king.
TEST_F(FenTest, SideNotToMoveInCheckIsReportedAndNotPlayable) {
  const std::string kInCheck = "\n   ERROR : Bad position (the side not to move is in check)\n";
  const struct {
    const char* fen;
    bool playable;
  } cases[] = {
      {"4k3/8/8/8/8/8/4r3/4K3 b - - 0 1", false},    // black could take the white king
      {"4k3/3P4/8/8/8/8/8/4K3 w - - 0 1", false},    // white could take the black king
      {"4k3/3P4/8/8/8/8/4r3/4K3 w - - 0 1", false},  // both kings in check
      {"8/8/8/3kK3/8/8/8/8 b - - 0 1", false},       // kings side by side
      {"4k3/8/8/8/8/8/4r3/4K3 w - - 0 1", true},     // only the side to move is in check
      {"4k3/8/3N4/8/8/8/8/4K3 b - - 0 1", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fen);
    EXPECT_EQ(set_up(c.fen), c.playable ? "" : kInCheck);
    EXPECT_EQ(game.kings_valid, c.playable);
    EXPECT_EQ(check_board_invariants(), nullptr);
  }

  // The faulty fields are reported first; the debug commands still count its moves and leave
  // it as it was.
  const std::string messages = set_up("rnbqkbnr/pppPPPP0PPP/PNBQKBNR w KQkq f6 0 3");
  ASSERT_GE(messages.size(), kInCheck.size());
  EXPECT_EQ(messages.substr(messages.size() - kInCheck.size()), kInCheck);
  EXPECT_FALSE(game.kings_valid);
  const Snapshot before = Snapshot::take();
  EXPECT_GT(perft(2), 0u);
  EXPECT_TRUE(Snapshot::take() == before);

  // A later playable position is playable again.
  set_up(kStartFen);
  EXPECT_TRUE(game.kings_valid);
}

TEST_F(FenTest, LoadingTwiceGivesTheSameMovedCounters) {
  const std::string fen = "r3k2r/pppq1ppp/2n2n2/3pp3/3PP3/2N2N2/PPPQ1PPP/R3K2R w KQkq - 0 1";
  set_up(fen);
  const Snapshot first = Snapshot::take();
  play_all({"e1c1", "e8g8", "d4e5", "d5e4"});
  set_up(fen);
  EXPECT_TRUE(Snapshot::take() == first);
}

TEST_F(FenTest, NoPlayableSquareEverHoldsTheBorderCode) {
  const char* const texts[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "////////",
      "p8p8p8p8/9/0/!!!!!!!!!!!!",
      "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk/KKKK",
      "8/8/8/8/8/8/8/8/8/8/8 w KQkq a3 -5 -6",
      "rnbqkbnr",
      "/",
      "1",
  };
  for (const char* text : texts) {
    set_up(text);
    for (int cell = 0; cell < kBoardCells; ++cell)
      ASSERT_EQ(game.board[cell] == kOffBoard, rank_of[cell] == 0) << text << " cell " << cell;
    const char* fault = check_board_invariants();
    EXPECT_EQ(fault, nullptr) << text << ": " << (fault ? fault : "");
  }
}

}  // namespace
}  // namespace tavik
