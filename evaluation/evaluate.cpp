#include "evaluation/evaluate.h"

#include <array>
#include <cstdint>

#include "evaluation/tables.h"
#include "frontend/uci.h"
#include "position/draw_rules.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// +1 for white, -1 for black: the sign with which a colour's terms enter the white-view sum.
constexpr int kSign[2] = {-1, 1};
// The bits of the castling word that are all clear when the colour has no right left and
// neither colour has castled.
constexpr int kNoCastlingMask[2] = {60, 51};
// The square before the a-file square of each colour's back rank (a8 - 1, a1 - 1).
constexpr Square kBackRankBase[2] = {90, 20};
// The d-file squares of each colour's relative ranks 2 and 3 (the e-file is one further).
constexpr Square kCentreHome[2] = {84, 34};
constexpr Square kCentreFront[2] = {74, 44};

// The weights of one game phase, gathered so that a call reads them through one pointer.
struct PhaseWeights {
  int castled;
  int lost_castling;
  int shield_gap;
  int shield_missing;
  int rook_seventh;
  int backward;
  int backward_start_rank;  // a backward pawn on relative rank 2 (nothing in the opening)
  int isolated;
  int backward_open;
  int isolated_open;
  int doubled;
  int passed_factor;
  int protected_passer;
  int centre_block;
};

constexpr PhaseWeights make_weights(int phase) {
  return {castled_bonus[phase],          lost_castling_penalty[phase],
          shield_gap_penalty[phase],     shield_missing_penalty[phase],
          rook_seventh_bonus[phase],     backward_pawn_penalty[phase],
          phase == kOpening ? 0 : backward_pawn_penalty[phase],
          isolated_pawn_penalty[phase],  backward_open_penalty[phase],
          isolated_open_penalty[phase],  doubled_pawn_penalty[phase],
          passed_pawn_factor[phase],     protected_passer_bonus[phase],
          centre_block_penalty[phase]};
}
constexpr PhaseWeights kPhaseWeights[3] = {make_weights(kOpening), make_weights(kMiddleGame),
                                           make_weights(kEndGame)};

// The piece-square values of every cell of the mailbox, with the material folded in where
// it is fixed, so that a piece costs one look-up by its square. Border cells hold 0.
struct SquareValues {
  std::int16_t pawn[2][kBoardCells];         // 100 + pawn_table[file][relative rank]
  std::int16_t pawn_advance[2][kBoardCells]; // pawn_table[file][relative rank]
  std::int16_t knight[kBoardCells];          // 300 + knight_table[file][rank]
  std::int16_t bishop[kBoardCells];          // 300 + bishop_table[file][rank]
  std::int16_t king[2][kBoardCells];         // king_table[file][relative rank]
  std::int16_t king_endgame[kBoardCells];    // king_endgame_table[file][rank]
  std::int8_t relative[2][kBoardCells];      // relative rank of the cell's rank per colour
  std::int8_t bit[kBoardCells];              // (rank - 1) x 8 + file - 1 for the 64 squares
};

constexpr SquareValues make_square_values() {
  SquareValues values{};
  for (int rank = 1; rank <= 8; ++rank) {
    for (int file = 1; file <= 8; ++file) {
      const Square q = square_of(file, rank);
      for (int c = kBlack; c <= kWhite; ++c) {
        const int rr = relative_rank[c][rank];
        values.pawn[c][q] = static_cast<std::int16_t>(material_value[kPawn] + pawn_table[file][rr]);
        values.pawn_advance[c][q] = static_cast<std::int16_t>(pawn_table[file][rr]);
        values.king[c][q] = static_cast<std::int16_t>(king_table[file][rr]);
        values.relative[c][q] = static_cast<std::int8_t>(rr);
      }
      values.knight[q] =
          static_cast<std::int16_t>(material_value[kKnight] + knight_table[file][rank]);
      values.bishop[q] =
          static_cast<std::int16_t>(material_value[kBishop] + bishop_table[file][rank]);
      values.king_endgame[q] = static_cast<std::int16_t>(king_endgame_table[file][rank]);
      values.bit[q] = static_cast<std::int8_t>((rank - 1) * 8 + file - 1);
    }
  }
  return values;
}
constexpr SquareValues kSquare = make_square_values();

// What the survey pass learns about each colour's pieces: per file the number of pawns,
// the relative rank (seen from that colour) of its pawn nearest its own back rank, 7 when it
// has none there, and the number of rooks plus queens; and its pieces by kind, in slot order
// within a kind, pawns, knights and bishops with their slot numbers.
struct ColourSurvey {
  int pawn_count[10];  // files 0..9
  int rear_pawn[10];
  int heavy_count[10];
  int pawns, knights, bishops, rooks, queens, kings;
  int pawn_square[16], pawn_slot[16];
  int knight_square[16], knight_slot[16];
  int bishop_square[16], bishop_slot[16];
  int rook_square[16], queen_square[16], king_square[16];
};

// Sorts the pieces of colour c by kind and fills its per-file tables.
template <int c>
inline void survey_colour(ColourSurvey& s) {
  for (int f = 0; f < 10; ++f) {
    s.pawn_count[f] = 0;
    s.rear_pawn[f] = 7;
    s.heavy_count[f] = 0;
  }
  int pawns = 0, knights = 0, bishops = 0, rooks = 0, queens = 0, kings = 0;
  const int number = pieces_number[c];
  for (int k = 1; k <= number; ++k) {
    const Square q = pieces[c][k];
    if (q == 0) continue;
    switch (kind_of(board[q])) {
      case kPawn: {
        s.pawn_square[pawns] = q;
        s.pawn_slot[pawns++] = k;
        const int f = file_of[q];
        const int rr = kSquare.relative[c][q];
        ++s.pawn_count[f];
        if (rr < s.rear_pawn[f]) s.rear_pawn[f] = rr;
        break;
      }
      case kKnight:
        s.knight_square[knights] = q;
        s.knight_slot[knights++] = k;
        break;
      case kBishop:
        s.bishop_square[bishops] = q;
        s.bishop_slot[bishops++] = k;
        break;
      case kRook:
        s.rook_square[rooks++] = q;
        ++s.heavy_count[file_of[q]];
        break;
      case kQueen:
        s.queen_square[queens++] = q;
        ++s.heavy_count[file_of[q]];
        break;
      case kKing:
        s.king_square[kings++] = q;
        break;
      default:
        break;
    }
  }
  s.pawns = pawns;
  s.knights = knights;
  s.bishops = bishops;
  s.rooks = rooks;
  s.queens = queens;
  s.kings = kings;
}

// The game phase by the rule of game_phase.
inline int current_phase() {
  if (piece_count < 5) return kEndGame;
  const int castling = castle_status[game_ply];
  if ((castling & (kWhiteCastled | kBlackCastled)) != 0 || game_ply > 20) return kMiddleGame;
  for (int c = kBlack; c <= kWhite; ++c) {
    if ((castling & kNoCastlingMask[c]) != 0) continue;
    const Square base = kBackRankBase[c];
    const int disturbed = (moved[base + 2] != 0) + (moved[base + 3] != 0) +
                          (moved[base + 4] != 0) + (moved[base + 5] != 0) +
                          (moved[base + 6] != 0) + (moved[base + 7] != 0);
    if (disturbed >= 3) return kMiddleGame;
  }
  return kOpening;
}

// The marks that backward pawns leave on the squares in front of them: one bit per square and
// colour, with the slot of the pawn that left it (read only where the bit is set).
struct Marks {
  std::uint64_t bits[2];
  int slot[2][64];
};

// Scores the pawns of colour c for their own side and leaves their marks.
template <int c>
inline int score_pawns(const ColourSurvey& own, const ColourSurvey& enemy, const PhaseWeights& w,
                       Marks& marks) {
  constexpr int kForward = c == kWhite ? 10 : -10;
  int value = 0;
  for (int i = 0; i < own.pawns; ++i) {
    const Square q = own.pawn_square[i];
    const int f = file_of[q];
    const int rr = kSquare.relative[c][q];
    value += kSquare.pawn[c][q];
    const int right = own.rear_pawn[f + 1];
    const int left = own.rear_pawn[f - 1];
    const bool backward = right > rr && left > rr;
    const bool no_enemy_pawn = enemy.pawn_count[f] == 0;
    bool isolated = false;
    if (backward) {
      value += rr == 2 ? w.backward_start_rank : w.backward;
      const int bit = kSquare.bit[q + kForward];
      marks.bits[c] |= std::uint64_t{1} << bit;
      marks.slot[c][bit] = own.pawn_slot[i];
      isolated = own.pawn_count[f - 1] == 0 && own.pawn_count[f + 1] == 0;
      if (isolated) value += w.isolated;
      if (no_enemy_pawn) value += w.backward_open + (isolated ? w.isolated_open : 0);
    }
    const int on_file = own.pawn_count[f];
    if (on_file > 1) value += w.doubled * (on_file - 1);
    // An enemy rearmost pawn on relative rank x (its own view) stands on 9 - x in ours.
    if (no_enemy_pawn && rr >= 9 - enemy.rear_pawn[f - 1] && rr >= 9 - enemy.rear_pawn[f + 1]) {
      value += w.passed_factor * kSquare.pawn_advance[c][q];
      if (!isolated) {
        const int rear = own.rear_pawn[f];
        if (rear - right == 1 || rear - left == 1) value += w.protected_passer;
      }
    }
  }
  return value;
}

// The value of the marks on square q that a knight or bishop of colour c in slot k collects
// (white-view, already signed): white's pieces are scored first, so a black piece sees every
// white mark, and within a colour only the marks of pawns in earlier slots count.
template <int c>
inline int collected_marks(const Marks& marks, Square q, int k) {
  const int bit = kSquare.bit[q];
  int value = 0;
  if ((marks.bits[kWhite] >> bit) & 1u) {
    if (c == kBlack || marks.slot[kWhite][bit] < k) value += weak_square_mark;
  }
  if (c == kBlack && ((marks.bits[kBlack] >> bit) & 1u) && marks.slot[kBlack][bit] < k)
    value -= weak_square_mark;
  return value;
}

// Scores the king of colour c on square q for its own side (opening and middle game).
template <int c>
inline int score_king(const ColourSurvey& own, Square q, const PhaseWeights& w) {
  const int f = file_of[q];
  const int rr = kSquare.relative[c][q];
  int value = kSquare.king[c][q];
  const int castling = castle_status[game_ply];
  if (castling & castled_flag[c]) {
    value += w.castled;
  } else if ((castling & kNoCastlingMask[c]) == 0) {
    value += w.lost_castling;
  }
  for (int x = f - 1; x <= f + 1; ++x) {
    const int p = own.rear_pawn[x];
    if (own.pawn_count[x] == 0 || p <= rr) {
      value += w.shield_missing;
    } else {
      value += w.shield_gap * (p - rr - 1);
    }
  }
  return value;
}

// True when colour c's queen has left its home square while a minor piece's home square
// of its back rank is still undisturbed.
inline bool queen_out_early(int c) {
  const Square base = kBackRankBase[c];
  return moved[base + 4] != 0 &&
         (moved[base + 2] == 0 || moved[base + 3] == 0 || moved[base + 6] == 0 ||
          moved[base + 7] == 0);
}

// The centre-block terms of colour c, for its own side.
inline int score_centre_block(int c, const PhaseWeights& w) {
  int value = 0;
  for (int step = 0; step < 2; ++step) {
    const PieceCode front = board[kCentreFront[c] + step];
    if (moved[kCentreHome[c] + step] == 0 && front != kEmpty && color_of(front) == c) {
      value += w.centre_block;
    }
  }
  return value;
}

// Scores every piece of colour c; returns its terms in its own favour and adds the marks its
// knights and bishops collect (already signed) to marks_collected.
template <int c>
inline int score_colour(const ColourSurvey& own, const ColourSurvey& enemy, int phase,
                        const PhaseWeights& w, Marks& marks, int& marks_collected) {
  int value = score_pawns<c>(own, enemy, w, marks);

  for (int i = 0; i < own.knights; ++i) {
    const Square q = own.knight_square[i];
    value += kSquare.knight[q];
    marks_collected += collected_marks<c>(marks, q, own.knight_slot[i]);
  }
  const int pair = phase != kOpening && own.bishops == 2 ? bishop_pair_bonus : 0;
  for (int i = 0; i < own.bishops; ++i) {
    const Square q = own.bishop_square[i];
    value += kSquare.bishop[q] + pair;
    marks_collected += collected_marks<c>(marks, q, own.bishop_slot[i]);
  }
  for (int i = 0; i < own.rooks; ++i) {
    const Square q = own.rook_square[i];
    const int f = file_of[q];
    value += material_value[kRook];
    if (kSquare.relative[c][q] == 7) value += w.rook_seventh;
    if (own.pawn_count[f] == 0) {
      value += rook_open_file_bonus;
      if (enemy.pawn_count[f] == 0) value += rook_clear_file_bonus;
    }
    if (own.heavy_count[f] > 1) value += heavy_file_bonus;
  }
  if (own.queens != 0) {
    const int early = phase == kOpening && queen_out_early(c) ? early_queen_penalty : 0;
    for (int i = 0; i < own.queens; ++i) {
      value += material_value[kQueen] + early;
      if (own.heavy_count[file_of[own.queen_square[i]]] > 1) value += heavy_file_bonus;
    }
  }
  if (phase == kEndGame) {
    for (int i = 0; i < own.kings; ++i) value += kSquare.king_endgame[own.king_square[i]];
  } else {
    for (int i = 0; i < own.kings; ++i) value += score_king<c>(own, own.king_square[i], w);
    value += score_centre_block(c, w);
  }
  return value;
}

// Sum of two ints as 32-bit two's complement arithmetic gives it.
inline int wrapping_sum(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Six times an int as 32-bit two's complement arithmetic gives it.
inline int wrapping_six_times(int a) {
  return static_cast<int>(6u * static_cast<std::uint32_t>(a));
}

}  // namespace

// The score of the current position from the side to move's point of view.
int evaluate() {
  ColourSurvey survey[2];
  survey_colour<kBlack>(survey[kBlack]);
  survey_colour<kWhite>(survey[kWhite]);
  const int phase = current_phase();
  const PhaseWeights& w = kPhaseWeights[phase];

  Marks marks;
  marks.bits[kBlack] = marks.bits[kWhite] = 0;
  int score = 0;
  const int white = score_colour<kWhite>(survey[kWhite], survey[kBlack], phase, w, marks, score);
  const int black = score_colour<kBlack>(survey[kBlack], survey[kWhite], phase, w, marks, score);
  score += white - black;

  // End-game trades: pressing on when ahead, avoiding them when behind (white's view).
  if (phase == kEndGame && piece_count < start_piece_count) {
    if (score < -150) {
      score += trade_behind_penalty;
    } else if (score > -80) {
      score += trade_ahead_bonus;
    }
  }

  // Repetition: with a clear white lead and time in hand, repeating costs.
  if (score > 150) {
    const int time_left =
        computer_color == kWhite ? wrapping_sum(btime, wrapping_six_times(binc))
                                 : wrapping_sum(wtime, wrapping_six_times(winc));
    if (time_left > wrapping_six_times(base_time)) score -= repetition_penalty * repetition_count;
  }

  return active_color == kWhite ? score : -score;
}

}  // namespace tavik
