#include "evaluation/evaluate.h"

#include <cstdint>
#include <cstring>

#include "evaluation/tables.h"
#include "frontend/uci.h"
#include "position/draw_rules.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"

namespace tavik {

int bishop_count[2];
int weak_square_marks[10][10];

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

// What the survey pass learns about the pawns and heavy pieces of each file.
struct FileSurvey {
  int pawn_count[2][10];  // [colour][file 0..9]
  // [colour][file 0..9]: relative rank, seen from that colour, of its pawn on the file
  // nearest its own back rank; 7 when it has none there.
  int rear_pawn[2][10];
  int heavy_count[2][10];  // rooks plus queens, [colour][file 1..8]
};

// Sum of two ints as 32-bit two's complement arithmetic gives it.
int wrapping_sum(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// Six times an int as 32-bit two's complement arithmetic gives it.
int wrapping_six_times(int a) { return static_cast<int>(6u * static_cast<std::uint32_t>(a)); }

// Fills the per-file tables and the bishop counts from both piece lists.
void survey_pieces(FileSurvey& survey) {
  for (int c = 0; c < 2; ++c) {
    const int count = pieces_number[c];
    for (int k = 1; k <= count; ++k) {
      const Square q = pieces[c][k];
      if (q == 0) continue;
      const int f = file_of[q];
      switch (kind_of(board[q])) {
        case kPawn: {
          ++survey.pawn_count[c][f];
          const int rr = relative_rank[c][rank_of[q]];
          if (rr < survey.rear_pawn[c][f]) survey.rear_pawn[c][f] = rr;
          break;
        }
        case kBishop:
          ++bishop_count[c];
          break;
        case kRook:
        case kQueen:
          ++survey.heavy_count[c][f];
          break;
        default:
          break;
      }
    }
  }
}

// Scores one pawn of colour c for its own side, leaving its mark when it is backward.
int score_pawn(const FileSurvey& survey, int c, Square q, int phase) {
  const int o = c ^ 1;
  const int f = file_of[q];
  const int r = rank_of[q];
  const int rr = relative_rank[c][r];
  const int* own_rear = survey.rear_pawn[c];
  const int* enemy_rear = survey.rear_pawn[o];
  const int* own_count = survey.pawn_count[c];

  int value = material_value[kPawn] + pawn_table[f][rr];
  const int right = own_rear[f + 1];
  const int left = own_rear[f - 1];
  const bool backward = right > rr && left > rr;
  bool isolated = false;
  if (backward) {
    if (phase != kOpening || rr != 2) value += backward_pawn_penalty[phase];
    weak_square_marks[f][r + kSign[c]] += weak_square_mark * kSign[c];
    isolated = own_count[f - 1] == 0 && own_count[f + 1] == 0;
    if (isolated) value += isolated_pawn_penalty[phase];
  }
  const bool no_enemy_pawn = survey.pawn_count[o][f] == 0;
  if (no_enemy_pawn) {
    if (backward) value += backward_open_penalty[phase];
    if (isolated) value += isolated_open_penalty[phase];
  }
  const int on_file = own_count[f];
  if (on_file > 1) value += doubled_pawn_penalty[phase] * (on_file - 1);
  // An enemy rearmost pawn on relative rank x (its own view) stands on 9 - x in ours.
  if (no_enemy_pawn && rr >= 9 - enemy_rear[f - 1] && rr >= 9 - enemy_rear[f + 1]) {
    value += passed_pawn_factor[phase] * pawn_table[f][rr];
    if (!isolated) {
      const int rear = own_rear[f];
      if (rear - right == 1 || rear - left == 1) value += protected_passer_bonus[phase];
    }
  }
  return value;
}

// Scores the king of colour c for its own side.
int score_king(const FileSurvey& survey, int c, Square q, int phase) {
  const int f = file_of[q];
  if (phase == kEndGame) return king_endgame_table[f][rank_of[q]];
  const int rr = relative_rank[c][rank_of[q]];
  int value = king_table[f][rr];
  const int castling = castle_status[game_ply];
  if (castling & castled_flag[c]) {
    value += castled_bonus[phase];
  } else if ((castling & kNoCastlingMask[c]) == 0) {
    value += lost_castling_penalty[phase];
  }
  const int shield_files[3] = {f, f + 1, f - 1};
  for (const int x : shield_files) {
    const int p = survey.rear_pawn[c][x];
    if (survey.pawn_count[c][x] == 0 || p <= rr) {
      value += shield_missing_penalty[phase];
    } else {
      value += shield_gap_penalty[phase] * (p - rr - 1);
    }
  }
  return value;
}

// True when colour c's queen has left its home square while a minor piece's home square
// of its back rank is still undisturbed.
bool queen_out_early(int c) {
  const Square base = kBackRankBase[c];
  return moved[base + 4] != 0 &&
         (moved[base + 2] == 0 || moved[base + 3] == 0 || moved[base + 6] == 0 ||
          moved[base + 7] == 0);
}

// The centre-block terms of colour c, for its own side.
int score_centre_block(int c, int phase) {
  int value = 0;
  for (int step = 0; step < 2; ++step) {
    const PieceCode front = board[kCentreFront[c] + step];
    if (moved[kCentreHome[c] + step] == 0 && front != kEmpty && color_of(front) == c) {
      value += centre_block_penalty[phase];
    }
  }
  return value;
}

}  // namespace

// The score of the current position from the side to move's point of view.
int evaluate() {
  FileSurvey survey;
  std::memset(&survey, 0, sizeof survey);
  for (int f = 0; f < 10; ++f) survey.rear_pawn[0][f] = survey.rear_pawn[1][f] = 7;
  bishop_count[0] = bishop_count[1] = 0;
  std::memset(weak_square_marks, 0, sizeof weak_square_marks);

  survey_pieces(survey);
  const int phase = game_phase();

  int score = 0;
  for (int c = 1; c >= 0; --c) {
    const int o = c ^ 1;
    int own = 0;  // this colour's terms, in its own favour
    const int count = pieces_number[c];
    for (int k = 1; k <= count; ++k) {
      const Square q = pieces[c][k];
      if (q == 0) continue;
      const int f = file_of[q];
      switch (kind_of(board[q])) {
        case kPawn:
          own += score_pawn(survey, c, q, phase);
          break;
        case kKnight:
          own += material_value[kKnight] + knight_table[f][rank_of[q]];
          score += weak_square_marks[f][rank_of[q]];
          break;
        case kBishop:
          own += material_value[kBishop] + bishop_table[f][rank_of[q]];
          score += weak_square_marks[f][rank_of[q]];
          if (phase != kOpening && bishop_count[c] == 2) own += bishop_pair_bonus;
          break;
        case kRook:
          own += material_value[kRook];
          if (relative_rank[c][rank_of[q]] == 7) own += rook_seventh_bonus[phase];
          if (survey.pawn_count[c][f] == 0) {
            own += rook_open_file_bonus;
            if (survey.pawn_count[o][f] == 0) own += rook_clear_file_bonus;
          }
          if (survey.heavy_count[c][f] > 1) own += heavy_file_bonus;
          break;
        case kQueen:
          own += material_value[kQueen];
          if (phase == kOpening && queen_out_early(c)) own += early_queen_penalty;
          if (survey.heavy_count[c][f] > 1) own += heavy_file_bonus;
          break;
        case kKing:
          own += score_king(survey, c, q, phase);
          break;
        default:
          break;
      }
    }
    if (phase != kEndGame) own += score_centre_block(c, phase);
    score += kSign[c] * own;
  }

  // End-game trades: pressing on when ahead, avoiding them when behind (white's view).
  if (phase == kEndGame && piece_count < start_piece_count) {
    if (score < -150) {
      score += trade_behind_penalty;
    } else if (score > -80) {
      score += trade_ahead_bonus;
    }
  }

  // Repetition: with a clear white lead and time in hand, repeating costs.
  const int time_left =
      computer_color == kWhite ? wrapping_sum(btime, wrapping_six_times(binc))
                               : wrapping_sum(wtime, wrapping_six_times(winc));
  if (score > 150 && time_left > wrapping_six_times(base_time)) {
    score -= repetition_penalty * repetition_count;
  }

  return active_color == kWhite ? score : -score;
}

}  // namespace tavik
