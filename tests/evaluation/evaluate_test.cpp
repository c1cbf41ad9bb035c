// Static evaluation: concrete scores derived by hand, colour mirroring and the deliberate
// asymmetries (mark order, end-game trades, repetition), and the live game phase.

#include "evaluation/evaluate.h"

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_clock.h"
#include "frontend/uci.h"
#include "position/draw_rules.h"
#include "position/evaluation_weights.h"
#include "position/fen.h"
#include "position/game_move.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

// Puts the inputs of the trade and repetition adjustments back to a fresh engine's zeros.
void clear_adjustment_inputs() {
  game.start_piece_count = 0;
  game.repetition_count = 0;
  evaluation_clock = EvaluationClock{};
}

// Sets up fen with start_piece_count equal to piece_count, as at the start of a search.
void set_up(const std::string& fen) {
  set_position(fen.c_str());
  game.start_piece_count = game.piece_count;
}

// The score from white's point of view.
int white_view_score() { return game.active_color == kWhite ? evaluate() : -evaluate(); }

// The colour-mirrored twin of a position: ranks reversed, colours swapped, the other side to
// move.
std::string mirror_fen(const std::string& fen) {
  std::istringstream in(fen);
  std::string placement, side, castling, ep, halfmove_text, fullmove_text;
  in >> placement >> side >> castling >> ep >> halfmove_text >> fullmove_text;

  std::vector<std::string> rows;
  std::stringstream row_stream(placement);
  for (std::string row; std::getline(row_stream, row, '/');) rows.push_back(row);
  std::string mirrored;
  for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
    if (!mirrored.empty()) mirrored += '/';
    for (const char ch : *row) {
      const auto u = static_cast<unsigned char>(ch);
      mirrored +=
          std::isupper(u) ? static_cast<char>(std::tolower(u)) : static_cast<char>(std::toupper(u));
    }
  }

  std::string rights;
  for (const char right : std::string("kqKQ")) {
    if (castling.find(right) != std::string::npos) {
      const auto u = static_cast<unsigned char>(right);
      rights +=
          std::isupper(u) ? static_cast<char>(std::tolower(u)) : static_cast<char>(std::toupper(u));
    }
  }
  if (rights.empty()) rights = "-";
  if (ep != "-") ep[1] = ep[1] == '3' ? '6' : '3';

  return mirrored + ' ' + (side == "w" ? "b" : "w") + ' ' + rights + ' ' + ep + ' ' +
         halfmove_text + ' ' + fullmove_text;
}

// Plays the pseudo-legal move from..to of the side to move (no promotion) and checks the board.
void play(Square from, Square to) {
  MoveList list;
  const int n = generate_moves(list, false);
  for (int i = 1; i <= n; ++i) {
    if (list[i].from == from && list[i].to == to) {
      play_game_move(list[i], ListsAfterMove::kAsMade);
      const char* fault = check_board_invariants();
      ASSERT_EQ(fault, nullptr) << fault;
      return;
    }
  }
  FAIL() << "no move " << from << "-" << to;
}

class EvaluateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::reset_engine();
    clear_adjustment_inputs();
  }
  void TearDown() override {
    clear_adjustment_inputs();
    testing::reset_engine();
  }
};

struct ScoreCase {
  const char* name;
  const char* fen;
  int expected;  // from the side to move's point of view
};

// Scores worked out by hand. "Phase" is the game phase of the position; W and B are the
// white and black sums of terms; marks count for the pawn owner.
const ScoreCase kScoreCases[] = {
    {"start_white", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0},
    {"start_black", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1", 0},
    {"kings_white", "k7/8/8/8/4K3/8/8/8 w - - 0 1", 16},
    {"kings_black", "k7/8/8/8/4K3/8/8/8 b - - 0 1", -16},
    {"white_rook", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 508},
    {"black_rook", "r3k3/8/8/8/8/8/8/4K3 w - - 0 1", -508},
    {"pawn_trio", "4k3/8/8/8/1P1P4/2P5/8/4K3 w - - 0 1", 419},
    {"pawn_trio_black_knight_on_mark", "4k3/8/8/8/1PnP4/2P5/8/4K3 w - - 0 1", 115},
    {"pawn_trio_white_knight", "4k3/8/8/8/1PNP4/2P5/8/4K3 w - - 0 1", 727},
    {"pawn_trio_mirrored_black_knight", "4k3/8/2p5/1pnp4/8/8/8/4K3 w - - 0 1", -731},
    {"h7_passer", "4k3/7P/8/8/8/8/8/4K3 w - - 0 1", 135},
    {"black_h2_passer", "4k3/8/8/8/8/8/7p/4K3 w - - 0 1", -135},

    // Phase 2 (4 pieces). Black knight c4 collects the white c3 mark (+4) like a knight:
    // -(300 + bishop c4 8) + 4 = -304 on top of 419.
    {"pawn_trio_black_bishop_on_mark", "4k3/8/8/8/1PbP4/2P5/8/4K3 w - - 0 1", 115},

    // Bishop pair. Rooks 508 each side, bishops and knights on c/f back-rank squares are
    // worth 300 (table 0), kings e1/e8 equal on both sides.
    // Phase 0 (rights left): no pair bonus; W = B = 1016 + 600 - 24 (three empty shield
    // files at -8) -> 0.
    {"bishop_pair_opening", "r1n1kn1r/8/8/8/8/8/8/R1B1KB1R w KQkq - 0 1", 0},
    // No rights, black has disturbed b8, d8, g8 -> phase 1: each white bishop +4 -> 8.
    {"bishop_pair_middle_game", "r1n1kn1r/8/8/8/8/8/8/R1B1KB1R w - - 0 1", 8},
    // Phase 2: 2 x (300 + 4) - 2 x 300 = 8.
    {"bishop_pair_end_game", "2n1kn2/8/8/8/8/8/8/2B1KB2 w - - 0 1", 8},
    // Phase 2, three bishops: no pair, 3 x 300 = 900.
    {"three_bishops_end_game", "4k3/8/8/8/8/8/8/2BBKB2 w - - 0 1", 900},

    // Doubled, phase 2. Both pawns backward, isolated, on a file without black pawns:
    // c3 103 -6 -6 -4 -8 -4 (doubled) +18 (passed 6x3) = 93; c2 100 -6 -6 -4 -8 -4 = 72.
    {"doubled_pawns", "4k3/8/8/8/8/2P5/2P5/4K3 w - - 0 1", 165},
    // Tripled: each pays -4 x 2. c4 106 -24 -8 +36 = 110; c3 103 -24 -8 +18 = 89;
    // c2 100 -24 -8 = 68.
    {"tripled_pawns", "4k3/8/8/8/2P5/2P5/2P5/4K3 w - - 0 1", 267},

    // Rook on relative rank 7, phase 2: 500 + 12 + 4 + 4.
    {"white_rook_seventh", "4k3/R7/8/8/8/8/8/4K3 w - - 0 1", 520},
    {"black_rook_seventh", "4k3/8/8/8/8/8/7r/4K3 w - - 0 1", -520},
    // Heavy pieces sharing a file, phase 2: Ra1 500 + 8 + 2, Qa3 900 + 2.
    {"rook_and_queen_on_file", "4k3/8/8/8/8/Q7/8/R3K3 w - - 0 1", 1412},
    // Ra2 and Ra1: 510 each.
    {"two_rooks_on_file", "4k3/8/8/8/8/8/R7/R3K3 w - - 0 1", 1020},

    // King shield, phase 1 (no rights, white has disturbed e1, f1, g1). Knights 900 a side.
    // White: g2, h2 100 each; Kh1 4 -8 (lost castling) + 0 (h2) -16 (file beyond h) + 0 (g2)
    // = -20 -> 1080. Black Ke8: -8 - 3 x 16 = -56 -> 844. 1080 - 844 = 236.
    {"king_shield_h_file", "1nnnk3/8/8/8/8/8/6PP/1NNN3K w - - 0 1", 236},
    // h3 instead of h2: h3 101 + 4 (passed 4x1) + 8 (protected, g2 one behind) = 113;
    // g2 backward 100 - 4 - 4 (no black pawn) = 92; Kh1 4 - 8 - 8 (one rank of gap) - 16
    // = -28 -> W 1077, B 844.
    {"king_shield_gap", "1nnnk3/8/8/8/8/7P/6P1/1NNN3K w - - 0 1", 233},
    // Black Ka8 with a7, b7, phase 1 (black disturbed b8, c8, d8): Ka8 4 - 8 - 16 (file
    // beyond a) = -20, pawns 200, knights 900 -> B 1080; W: Kd1 -56, knights 900 -> 844.
    {"king_shield_a_file", "k3nnn1/pp6/8/8/8/8/8/3KNNN1 w - - 0 1", -236},

    // Centre block, phase 0. White Nd3 308 (before d2's mark), d2 backward on rank 2 (no
    // penalty in the opening) 100 - 2 (isolated) - 4 - 8 = 86, rooks 1016, Ke1 -8 -8 + 0
    // = -16, block -8 -> 1386; black 1016 - 24 = 992.
    {"centre_block_by_pawn_square", "r3k2r/8/8/8/8/3N4/3P4/R3K2R w KQkq - 0 1", 394},
    // An unmoved bishop on d2 blocks as well: Bd2 304, Nd3 308, rooks 1016, king -24,
    // block -8 -> 1596 - 992.
    {"centre_block_by_bishop_square", "r3k2r/8/8/8/8/3N4/3B4/R3K2R w KQkq - 0 1", 604},
    // A black piece on d3 is no block for white; the black knight collects d2's mark:
    // W 86 + 1016 - 16 = 1086; B 992 + 308; mark +4 -> -210.
    {"centre_square_held_by_enemy", "r3k2r/8/8/8/8/3n4/3P4/R3K2R w KQkq - 0 1", -210},

    // Early queen, phase 0: d1 empty and c1 still unmoved, so both white queens pay -4:
    // W 896 x 2 + 508 x 2 + 300 - 24 = 3084; B 508 x 2 + 300 - 24 = 1292.
    {"early_queens", "r1b1k2r/8/8/8/6Q1/1Q6/8/R1B1K2R w KQkq - 0 1", 1792},
    // b1, c1, f1, g1 all empty (disturbed): no penalty. W 1800 + 1016 - 24, B 992.
    {"queens_out_minor_squares_empty", "r3k2r/8/8/8/6Q1/1Q6/8/R3K2R w KQkq - 0 1", 1800},

    // Protected passer, phase 2: e4 108 + 48 (6x8) + 12 (d3 one rank behind) = 168;
    // d3 backward 104 - 6 - 4 + 24 (6x4) = 118.
    {"protected_passer", "4k3/8/8/8/4P3/3P4/8/4K3 w - - 0 1", 286},
    // Supporter two ranks behind: e4 156, d2 100 - 6 - 4 = 90.
    {"passer_support_too_far", "4k3/8/8/8/4P3/8/3P4/4K3 w - - 0 1", 246},
    // Doubled passers measure the support from the rear pawn of their file (e4, rank 4):
    // d3 104 - 6 - 4 + 24 = 118; e4 108 - 4 + 48 + 12 = 164; e5 112 - 4 + 72 + 12 = 192.
    {"doubled_passers_supported_from_the_rear_pawn", "4k3/8/8/4P3/4P3/3P4/8/4K3 w - - 0 1", 474},

    // Pawns on the first and last ranks (only a set-up gives them), phase 2, kings on squares
    // worth 0. On its relative rank 1 a lone pawn is backward and isolated on a file without
    // enemy pawns, and not passed (no enemy pawn stands further back than rank 2):
    // 100 - 6 - 6 - 4 - 8 = 76.
    {"pawn_on_relative_rank_1", "8/8/7k/8/8/K7/8/2P5 w - - 0 1", 76},
    {"black_pawn_on_relative_rank_1", "2p5/8/k7/8/8/7K/8/8 w - - 0 1", -76},
    // On its relative rank 8 a pawn is never backward and is passed with a table value of 0;
    // it is not the rear pawn of its file (that stays at relative rank 7), so a pawn on rank
    // 6 beside it makes it a protected passer: c8 100 + 12 = 112. d6 is backward (c8 is no
    // rear pawn) but not isolated: 116 - 6 - 4 + 96 = 202.
    {"pawn_on_relative_rank_8", "2P5/8/3P3k/8/8/K7/8/8 w - - 0 1", 314},

    // King shield off the back rank, phase 1 (no rights, white has disturbed e1, f1, g1):
    // Kg2 with f2 on its own rank (missing, -16), g3 and h3 right in front (0), lost castling
    // -8 -> -24. Pawns: f2 backward 100 - 4 - 4 = 92, g3 102 + 8 + 8 (protected by f2) = 118,
    // h3 101 + 4 = 105. Knights 900 a side; black Ke8 -56 -> W 1191, B 844.
    {"king_shield_pawn_level_with_the_king", "1nnnk3/8/8/8/8/6PP/5PK1/1NNN4 w - - 0 1", 347},
};

class EvaluateScoreTest : public EvaluateTest, public ::testing::WithParamInterface<ScoreCase> {};

TEST_P(EvaluateScoreTest, ScoresAsDerived) {
  const ScoreCase& c = GetParam();
  set_up(c.fen);
  EXPECT_EQ(evaluate(), c.expected) << c.fen;
}

INSTANTIATE_TEST_SUITE_P(Positions, EvaluateScoreTest, ::testing::ValuesIn(kScoreCases),
                         [](const ::testing::TestParamInfo<ScoreCase>& info) {
                           return std::string(info.param.name);
                         });

// The piece-square tables read as written: files a..h, ranks from white's side (the pawn and
// king tables by relative rank).
TEST(PieceSquareTables, ReadAsWritten) {
  struct Cell {
    const SquareTable& table;
    int file, rank, value;
  };
  const Cell cells[] = {
      {pawn_table, 4, 7, 20},         {pawn_table, 1, 3, 1},
      {pawn_table, 8, 6, 4},          {pawn_table, 5, 2, 0},
      {pawn_table, 5, 8, 0},          {knight_table, 1, 8, -4},
      {knight_table, 3, 2, 4},        {knight_table, 2, 6, 4},
      {bishop_table, 4, 5, 4},        {bishop_table, 3, 4, 8},
      {bishop_table, 2, 2, 4},        {king_table, 2, 1, 12},
      {king_table, 3, 1, 8},          {king_table, 5, 3, -4},
      {king_table, 1, 8, -24},        {king_endgame_table, 5, 4, 8},
      {king_endgame_table, 1, 8, -8}, {king_endgame_table, 2, 1, -4},
      {king_endgame_table, 8, 2, -4},
  };
  for (const Cell& cell : cells)
    EXPECT_EQ(cell.table[cell.file][cell.rank], cell.value) << cell.file << ", " << cell.rank;
}

TEST_F(EvaluateTest, PhaseIsTheGamePhaseRule) {
  set_up("r1n1kn1r/8/8/8/8/8/8/R1B1KB1R w KQkq - 0 1");
  EXPECT_EQ(game_phase(), kOpening);
  set_up("r1n1kn1r/8/8/8/8/8/8/R1B1KB1R w - - 0 1");
  EXPECT_EQ(game_phase(), kMiddleGame);
  set_up("2n1kn2/8/8/8/8/8/8/2B1KB2 w - - 0 1");
  EXPECT_EQ(game_phase(), kEndGame);
}

// Positions without a minor piece on a pawn's mark and without trades: the rules are
// symmetric there, so the mirrored twin scores the negated white-view value.
TEST_F(EvaluateTest, MirroredTwinScoresNegated) {
  const char* const fens[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkb1r/pp1p1ppp/4pn2/2p5/2PP4/2N5/PP2PPPP/R1BQKBNR w KQkq c6 0 4",
      "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
      "r1n1kn1r/8/8/8/8/8/8/R1B1KB1R w - - 0 1",
      "2n1kn2/8/8/8/8/8/8/2B1KB2 w - - 0 1",
      "1nnnk3/8/8/8/8/7P/6P1/1NNN3K w - - 0 1",
      "r1b1k2r/8/8/8/6Q1/1Q6/8/R1B1K2R w KQkq - 0 1",
      "4k3/8/8/8/2P5/2P5/2P5/4K3 w - - 0 1",
      "4k3/8/8/8/4P3/3P4/8/4K3 w - - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "6k1/5ppp/8/8/8/8/5PPP/3R2K1 b - - 0 40",
  };
  for (const char* fen : fens) {
    set_up(fen);
    const int score = white_view_score();
    const std::string twin = mirror_fen(fen);
    set_up(twin);
    EXPECT_EQ(white_view_score(), -score) << fen << " / " << twin;
  }
}

// The deliberate asymmetries: each pair is a position and its mirrored twin, and the twin
// differs from the negated score by exactly the stated amount.
TEST_F(EvaluateTest, MarkOrderAsymmetry) {
  struct Pair {
    const char* fen;
    int score;       // white view
    int twin_score;  // white view of the mirrored twin
  };
  const Pair pairs[] = {
      // White knight c4 comes before c3 and misses its mark; the black knight c5 comes after
      // c6 and collects it.
      {"4k3/8/8/8/1PNP4/2P5/8/4K3 w - - 0 1", 727, -731},
      // Black knight c4 sees white's c3 mark (+4); the white knight c5 is scored before
      // black's c6 leaves its mark: -419 + 308 = -111.
      {"4k3/8/8/8/1PnP4/2P5/8/4K3 w - - 0 1", 115, -111},
      // White Nd3 precedes d2 in white's list; black d7 precedes Nd6 and marks d6 first.
      {"r3k2r/8/8/8/8/3N4/3P4/R3K2R w KQkq - 0 1", 394, -398},
  };
  for (const Pair& pair : pairs) {
    set_up(pair.fen);
    EXPECT_EQ(white_view_score(), pair.score) << pair.fen;
    set_up(mirror_fen(pair.fen));
    EXPECT_EQ(white_view_score(), pair.twin_score) << mirror_fen(pair.fen);
  }

  // In this middle game black's backward pawns are a7 (b4 is far ahead) and f7 (e6 and g6
  // are ahead of it); black's bishop a6 and knight f6, listed after them, collect both marks.
  // In the twin the white bishop a3 and knight f3 come before a2 and f2 and collect nothing.
  const std::string fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
  set_up(fen);
  const int score = white_view_score();
  set_up(mirror_fen(fen));
  EXPECT_EQ(white_view_score(), -score - 8);
}

TEST_F(EvaluateTest, EndGameTradeAdjustmentIsNotSymmetric) {
  struct TradeCase {
    const char* fen;
    int expected;
  };
  // A piece has been captured since the search began: start_piece_count above piece_count.
  const TradeCase cases[] = {
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 516},         // 508 > -80: +8
      {"r3k3/8/8/8/8/8/8/4K3 w - - 0 1", -524},        // -508 < -150: -16
      {"4k3/8/8/8/8/8/7p/4K3 w - - 0 1", -135},        // -150 <= -135 <= -80: unchanged
      {"8/8/8/1K6/7P/7k/4p3/8 w - - 0 1", -150},       // exactly -150: unchanged
      {"8/8/8/3k4/8/8/7p/K7 w - - 0 1", -167},         // -151 < -150: -16
      {"8/2p5/1k6/8/8/8/K7/8 w - - 0 1", -80},         // exactly -80: unchanged
      {"8/5k2/7p/8/8/4K3/8/8 w - - 0 1", -71},         // -79 > -80: +8
      {"4k3/7P/8/8/8/8/8/4K3 w - - 0 1", 143},         // 135 + 8
      {"4k3/7P/8/8/8/8/8/4K3 b - - 0 1", -143},        // the same from black's side
      {"1nnnk3/8/8/8/8/8/6PP/1NNN3K w - - 0 1", 236},  // phase 1: never adjusted
  };
  for (const TradeCase& c : cases) {
    set_up(c.fen);
    game.start_piece_count = game.piece_count + 1;
    EXPECT_EQ(evaluate(), c.expected) << c.fen;
  }
}

TEST_F(EvaluateTest, TradeAdjustmentAfterACaptureInTheLine) {
  // Nxd6 takes black's only piece: piece_count 2 -> 1 below start_piece_count 2. White Nd6
  // 300 + 8 = 308, +8 for the trade, black to move -> -316. The captured slot reads 0.
  set_up("4k3/8/3n4/8/4N3/8/8/4K3 w - - 0 1");
  ASSERT_EQ(evaluate(), 0);
  play(square_of(5, 4), square_of(4, 6));
  if (HasFatalFailure()) return;
  ASSERT_EQ(game.pieces_number[kBlack], 2);
  EXPECT_EQ(evaluate(), -316);
  unmake_move(game.move_history[game.game_ply - 1]);
  ASSERT_EQ(check_board_invariants(), nullptr);
  EXPECT_EQ(evaluate(), 0);
}

TEST_F(EvaluateTest, RepetitionAdjustment) {
  struct RepetitionCase {
    const char* fen;
    int computer, white_time, white_increment, black_time, black_increment, base;
    int expected;
  };
  const RepetitionCase cases[] = {
      // The engine plays black: white's clock is the one read. 60000 > 6 x 1000: -16 x 2.
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 0, 60000, 0, 0, 0, 1000, 476},
      // The engine plays white with black's clock at 0: no adjustment.
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1, 60000, 0, 0, 0, 1000, 508},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1, 0, 0, 60000, 0, 1000, 476},
      // Six increments count: 6 x 1001 > 6000, but 6 x 1000 is not above it.
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1, 0, 0, 0, 1001, 1000, 476},
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 1, 0, 0, 0, 1000, 1000, 508},
      // A black lead is never adjusted.
      {"r3k3/8/8/8/8/8/8/4K3 w - - 0 1", 0, 60000, 0, 0, 0, 1000, -508},
      {"r3k3/8/8/8/8/8/8/4K3 w - - 0 1", 1, 0, 0, 60000, 0, 1000, -508},
      // 135 is not above 150.
      {"4k3/7P/8/8/8/8/8/4K3 w - - 0 1", 0, 60000, 0, 0, 0, 1000, 135},
      // Console play: all clocks 0, base_time 0.
      {"4k3/8/8/8/8/8/8/R3K3 w - - 0 1", 0, 0, 0, 0, 0, 0, 508},
      // From black's side the same white-view sum is adjusted and then negated.
      {"4k3/8/8/8/8/8/8/R3K3 b - - 0 1", 0, 60000, 0, 0, 0, 1000, -476},
  };
  for (const RepetitionCase& c : cases) {
    set_up(c.fen);
    game.repetition_count = 2;
    // The search gives the evaluation its opponent's clock.
    const bool engine_white = c.computer == kWhite;
    evaluation_clock = {engine_white ? c.black_time : c.white_time,
                        engine_white ? c.black_increment : c.white_increment, c.base};
    EXPECT_EQ(evaluate(), c.expected) << c.fen << " computer " << c.computer;
    clear_adjustment_inputs();
  }
}

TEST_F(EvaluateTest, TradeAdjustmentComesBeforeRepetition) {
  // White Kd4 8 + h7 passer 135 = 143: not above 150 alone, but 151 after the trade bonus,
  // so the repetition term then applies: 151 - 32 = 119.
  set_up("4k3/7P/8/8/3K4/8/8/8 w - - 0 1");
  game.repetition_count = 2;
  evaluation_clock = {60000, 0, 1000};
  EXPECT_EQ(evaluate(), 143);
  game.start_piece_count = game.piece_count + 1;
  EXPECT_EQ(evaluate(), 119);
}

TEST_F(EvaluateTest, PhaseFollowsTheLiveGamePly) {
  // After e2e3 the e-file shield pawn stands one rank off: +4 for e3 and one gap rank,
  // -4 in the opening, -8 once game_ply exceeds 20. Knight shuffles return to that position
  // every four plies: at ply 17 (opening) 0, at ply 21 (middle game) -4 white view, so +4
  // for black to move.
  set_up("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  play(square_of(5, 2), square_of(5, 3));
  const Square g8 = square_of(7, 8), f6 = square_of(6, 6), g1 = square_of(7, 1),
               f3 = square_of(6, 3);
  EXPECT_EQ(evaluate(), 0);
  for (int cycle = 0; cycle < 5; ++cycle) {
    play(g8, f6);
    play(g1, f3);
    play(f6, g8);
    play(f3, g1);
    ASSERT_EQ(game.game_ply, 5 + 4 * cycle);
    EXPECT_EQ(evaluate(), game.game_ply > 20 ? 4 : 0) << "ply " << game.game_ply;
  }
  EXPECT_EQ(game_phase(), kMiddleGame);
}

}  // namespace
}  // namespace tavik
