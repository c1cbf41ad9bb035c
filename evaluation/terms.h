#pragma once
// The terms of the static evaluation. Each term is a count per colour (a number of pawns,
// pieces, ranks of gap, or a sum of piece-square values) times its weight in the phase in
// force: the score is the sum over the terms of white's count times the weight less black's.
// The evaluation fills the counts with its set operations (evaluation/evaluate.cpp), the
// "eval" command prints them, and the plain evaluation of the tests fills the same counts
// term by term; the weights are those of position/evaluation_weights.h, tied to their terms by
// term_rows below (one row per term: its name beside its weight).

#include <array>

#include "position/evaluation_weights.h"
#include "position/position.h"

namespace tavik {

enum Term : int {
  // Material: the number of pieces of the kind.
  kPawnMaterial,
  kKnightMaterial,
  kBishopMaterial,
  kRookMaterial,
  kQueenMaterial,
  // Piece-square tables: the sum of the table's values on the pieces' squares (the table is
  // the weight). The king's is king_table in the opening and the middle game,
  // king_endgame_table in the end game.
  kPawnSquares,
  kKnightSquares,
  kBishopSquares,
  kKingSquares,
  // Pawn structure: the number of such pawns, but kDoubledPawn counts n x (n - 1) on a file
  // of n pawns and kPassedPawn sums the passers' pawn_table values.
  kBackwardPawn,
  kIsolatedPawn,
  kBackwardOpen,
  kIsolatedOpen,
  kDoubledPawn,
  kPassedPawn,
  kProtectedPasser,
  // The marks of the colour's backward pawns that knights and bishops take.
  kWeakSquare,
  // Pieces: the number of such bishops, rooks, rooks and queens, queens.
  kBishopPair,
  kRookSeventh,
  kRookOpenFile,
  kRookClearFile,
  kHeavyFile,
  kEarlyQueen,
  // King: castled (0 or 1), no castling left (0 or 1), shield files without a pawn ahead of
  // the king, ranks of gap before the shield pawns; blocked centre pawns.
  kCastled,
  kLostCastling,
  kShieldMissing,
  kShieldGap,
  kCentreBlock,
  // Adjustments of the whole position, counted for white (they apply to white's view): 1 when
  // it applies; for kRepetition the repetition count.
  kTradeBehind,
  kTradeAhead,
  kRepetition,
  kTermCount
};

// The first term that is not counted per side.
constexpr Term kFirstAdjustment = kTradeBehind;

// A term's row: its name as the breakdown shows it and its weight in each phase (opening,
// middle game, end game).
struct TermRow {
  Term term;
  const char* name;
  std::array<int, 3> weight;
};

namespace detail {

// A weight that does not depend on the phase.
constexpr std::array<int, 3> every_phase(int weight) { return {weight, weight, weight}; }
// A weight by phase.
constexpr std::array<int, 3> by_phase(const int (&weight)[3]) {
  return {weight[0], weight[1], weight[2]};
}

}  // namespace detail

// Every term, in the order of Term.
inline constexpr TermRow term_rows[kTermCount] = {
    {kPawnMaterial, "Pawns", detail::every_phase(material_value[kPawn])},
    {kKnightMaterial, "Knights", detail::every_phase(material_value[kKnight])},
    {kBishopMaterial, "Bishops", detail::every_phase(material_value[kBishop])},
    {kRookMaterial, "Rooks", detail::every_phase(material_value[kRook])},
    {kQueenMaterial, "Queens", detail::every_phase(material_value[kQueen])},
    {kPawnSquares, "Pawn squares", detail::every_phase(1)},
    {kKnightSquares, "Knight squares", detail::every_phase(1)},
    {kBishopSquares, "Bishop squares", detail::every_phase(1)},
    {kKingSquares, "King squares", detail::every_phase(1)},
    {kBackwardPawn, "Backward pawns", detail::by_phase(backward_pawn_penalty)},
    {kIsolatedPawn, "Isolated pawns", detail::by_phase(isolated_pawn_penalty)},
    {kBackwardOpen, "Backward, open file", detail::by_phase(backward_open_penalty)},
    {kIsolatedOpen, "Isolated, open file", detail::by_phase(isolated_open_penalty)},
    {kDoubledPawn, "Doubled pawns", detail::by_phase(doubled_pawn_penalty)},
    {kPassedPawn, "Passed pawns", detail::by_phase(passed_pawn_factor)},
    {kProtectedPasser, "Protected passers", detail::by_phase(protected_passer_bonus)},
    {kWeakSquare, "Weak-square marks", detail::every_phase(weak_square_mark)},
    {kBishopPair, "Bishop pair", detail::every_phase(bishop_pair_bonus)},
    {kRookSeventh, "Rook on seventh", detail::by_phase(rook_seventh_bonus)},
    {kRookOpenFile, "Rook, open file", detail::every_phase(rook_open_file_bonus)},
    {kRookClearFile, "Rook, clear file", detail::every_phase(rook_clear_file_bonus)},
    {kHeavyFile, "Shared heavy file", detail::every_phase(heavy_file_bonus)},
    {kEarlyQueen, "Early queen", detail::every_phase(early_queen_penalty)},
    {kCastled, "Castled", detail::by_phase(castled_bonus)},
    {kLostCastling, "Castling lost", detail::by_phase(lost_castling_penalty)},
    {kShieldMissing, "Shield pawn missing", detail::by_phase(shield_missing_penalty)},
    {kShieldGap, "Shield gap", detail::by_phase(shield_gap_penalty)},
    {kCentreBlock, "Centre blocked", detail::by_phase(centre_block_penalty)},
    {kTradeBehind, "End-game trade, behind", detail::every_phase(trade_behind_penalty)},
    {kTradeAhead, "End-game trade, ahead", detail::every_phase(trade_ahead_bonus)},
    {kRepetition, "Repetition", detail::every_phase(repetition_penalty)},
};

// True when every row stands at the index of its term.
constexpr bool term_rows_in_order() {
  for (int term = 0; term < kTermCount; ++term)
    if (term_rows[term].term != term || term_rows[term].name == nullptr) return false;
  return true;
}
static_assert(term_rows_in_order(), "term_rows must list every term once, in the order of Term");

// The weight of a term in a phase (0 opening, 1 middle game, 2 end game).
constexpr int term_weight(Term term, int phase) { return term_rows[term].weight[phase]; }

// The name of a term as the breakdown shows it.
constexpr const char* term_name(Term term) { return term_rows[term].name; }

// The counts of every term, per colour (adjustments in white's column, black's 0), for one
// position in the phase in force.
struct TermCounts {
  int phase = 0;
  int count[kTermCount][2] = {};

  // The term's value for a colour in its own favour, in centipawns.
  constexpr int value(Term term, int colour) const {
    return count[term][colour] * term_weight(term, phase);
  }
  // The term's value from white's point of view.
  constexpr int white_view(Term term) const { return value(term, kWhite) - value(term, kBlack); }
  // The sum of the terms before `end` from white's point of view.
  constexpr int white_view_sum(Term end = kTermCount) const {
    int sum = 0;
    for (int term = 0; term < end; ++term) sum += white_view(static_cast<Term>(term));
    return sum;
  }
};

}  // namespace tavik
