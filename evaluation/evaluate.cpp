// The evaluation's driver: the terms of both colours counted in the phase in force, into the
// score (the evaluation, specialised by phase) or into the counts (the breakdown), then the
// adjustments of the whole position.

#include "evaluation/evaluate.h"

#include <cstdint>

#include "evaluation/king_terms.h"
#include "evaluation/pawn_cache.h"
#include "evaluation/pawn_terms.h"
#include "evaluation/piece_terms.h"
#include "evaluation/tally.h"
#include "position/draw_rules.h"
#include "position/placement.h"
#include "position/position.h"

namespace tavik {

EvaluationClock evaluation_clock;

namespace eval {
namespace {

// The terms of colour c's pieces in a phase; castling is the castling word of the position.
template <int c, int phase, typename Tally>
inline void tally_colour(int castling, const PawnEntry& pawn_terms, Tally& tally) {
  tally_placement<c>(tally);
  const SquareSet rooks = game.piece_sets[piece_code(c, kRook)];
  const SquareSet queens = game.piece_sets[piece_code(c, kQueen)];
  tally_rooks<c, phase>(rooks, pawn_terms, tally);
  tally_heavy_file<c, phase>(rooks | queens, tally);
  if constexpr (phase == kOpening) {
    tally_early_queen<c>(queens, tally);
  } else {
    tally_bishop_pair<c>(game.piece_sets[piece_code(c, kBishop)], tally);
  }
  const SquareSet kings = game.piece_sets[piece_code(c, kKing)];
  if constexpr (phase == kEndGame) {
    tally_endgame_kings<c>(kings, tally);
  } else {
    tally_kings<c, phase>(kings, castling, pawn_terms, tally);
    tally_centre_block<c>(tally);
  }
}

// Sum of two ints as 32-bit two's complement arithmetic gives it.
inline int wrapping_sum(int a, int b) {
  return static_cast<int>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// An int times a factor as 32-bit two's complement arithmetic gives it.
inline int wrapping_times(int factor, int a) {
  return static_cast<int>(static_cast<std::uint32_t>(factor) * static_cast<std::uint32_t>(a));
}

// The adjustments of the whole position, on white's view of the sum of the terms.
template <int phase, typename Tally>
inline void tally_adjustments(Tally& tally) {
  // End-game trades: pressing on when ahead, avoiding them when behind.
  if (phase == kEndGame && game.piece_count < game.start_piece_count) {
    const int score = tally.white_view();
    if (score < trade_behind_threshold) {
      tally.add(kTradeBehind, kWhite, 1);
    } else if (score > trade_ahead_threshold) {
      tally.add(kTradeAhead, kWhite, 1);
    }
  }

  // Repetition: with a clear white lead and time in hand, repeating costs.
  if (tally.white_view() > repetition_lead_threshold) {
    const EvaluationClock& clock = evaluation_clock;
    const int time_left = wrapping_sum(
        clock.opponent_time, wrapping_times(repetition_increments, clock.opponent_increment));
    if (time_left > wrapping_times(repetition_base_times, clock.base_time))
      tally.add(kRepetition, kWhite, game.repetition_count);
  }
}

// Counts the terms that follow the pawn structure's: the marks taken, the pieces of either
// colour (white's first, for the order of the marks), then the adjustments.
template <int phase, typename Tally>
inline void tally_pieces_and_adjustments(int castling, const PawnEntry& pawn_terms, Tally& tally) {
  Marks marks;
  marks.bits[kBlack] = pawn_terms.marks[kBlack];
  marks.bits[kWhite] = pawn_terms.marks[kWhite];
  tally_marks_taken(marks, tally);
  tally_colour<kWhite, phase>(castling, pawn_terms, tally);
  tally_colour<kBlack, phase>(castling, pawn_terms, tally);
  tally_adjustments<phase>(tally);
}

// Counts the terms of the current position in a phase into the tally. The score tally reads
// the pawn structure's terms from the pawn cache; the count tally works them out.
template <int phase, typename Tally>
inline void tally_position(Tally& tally) {
  const int castling = game.castle_status[game.game_ply] & 63;
  const SquareSet white_pawns = game.piece_sets[piece_code(kWhite, kPawn)];
  const SquareSet black_pawns = game.piece_sets[piece_code(kBlack, kPawn)];
  if constexpr (Tally::kUsesKeptSums) {
    const PawnEntry& pawn_terms = find_pawn_entry(white_pawns, black_pawns, [&](PawnEntry& entry) {
      fill_pawn_entry(entry, white_pawns, black_pawns);
    });
    tally.add_kept(pawn_terms.score[phase]);
    tally_pieces_and_adjustments<phase>(castling, pawn_terms, tally);
  } else {
    PawnEntry pawn_terms{};
    fill_pawn_entry(pawn_terms, white_pawns, black_pawns);
    const PawnSurvey survey = survey_pawns(white_pawns, black_pawns);
    tally_pawn_counts<phase>(survey.counts[kWhite], kWhite, tally);
    tally_pawn_counts<phase>(survey.counts[kBlack], kBlack, tally);
    tally_pieces_and_adjustments<phase>(castling, pawn_terms, tally);
  }
}

// The score of the current position in a phase, from the side to move's point of view.
template <int phase>
inline int evaluate_in_phase() {
  ScoreTally<phase> tally;
  tally_position<phase>(tally);
  return game.active_color == kWhite ? tally.white_view() : -tally.white_view();
}

// The counts of the terms of the current position in a phase.
template <int phase>
TermCounts count_terms_in_phase() {
  TermCounts counts;
  CountTally<phase> tally(counts);
  tally_position<phase>(tally);
  return counts;
}

}  // namespace
}  // namespace eval

// The score of the current position from the side to move's point of view: the scoring is
// specialised by game phase, chosen once here.
int evaluate() {
  switch (game_phase()) {
    case kOpening: return eval::evaluate_in_phase<kOpening>();
    case kMiddleGame: return eval::evaluate_in_phase<kMiddleGame>();
    default: return eval::evaluate_in_phase<kEndGame>();
  }
}

TermCounts count_terms() {
  switch (game_phase()) {
    case kOpening: return eval::count_terms_in_phase<kOpening>();
    case kMiddleGame: return eval::count_terms_in_phase<kMiddleGame>();
    default: return eval::count_terms_in_phase<kEndGame>();
  }
}

}  // namespace tavik
