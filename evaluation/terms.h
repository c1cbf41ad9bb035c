#pragma once
// The terms of the static evaluation. Each term is a count per colour (a number of pawns,
// pieces, ranks of gap, or a sum of piece-square values) times its weight in the phase in
// force: the score is the sum over the terms of white's count times the weight less black's.
// The evaluation fills the counts with its set operations (evaluation/evaluate.cpp), the
// "eval" command prints them, and the plain evaluation of the tests fills the same counts
// term by term; the weights are those of position/evaluation_weights.h.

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

// The weight of a term in a phase (0 opening, 1 middle game, 2 end game).
constexpr int term_weight(Term term, int phase) {
  switch (term) {
    case kPawnMaterial: return material_value[kPawn];
    case kKnightMaterial: return material_value[kKnight];
    case kBishopMaterial: return material_value[kBishop];
    case kRookMaterial: return material_value[kRook];
    case kQueenMaterial: return material_value[kQueen];
    case kPawnSquares:
    case kKnightSquares:
    case kBishopSquares:
    case kKingSquares: return 1;
    case kBackwardPawn: return backward_pawn_penalty[phase];
    case kIsolatedPawn: return isolated_pawn_penalty[phase];
    case kBackwardOpen: return backward_open_penalty[phase];
    case kIsolatedOpen: return isolated_open_penalty[phase];
    case kDoubledPawn: return doubled_pawn_penalty[phase];
    case kPassedPawn: return passed_pawn_factor[phase];
    case kProtectedPasser: return protected_passer_bonus[phase];
    case kWeakSquare: return weak_square_mark;
    case kBishopPair: return bishop_pair_bonus;
    case kRookSeventh: return rook_seventh_bonus[phase];
    case kRookOpenFile: return rook_open_file_bonus;
    case kRookClearFile: return rook_clear_file_bonus;
    case kHeavyFile: return heavy_file_bonus;
    case kEarlyQueen: return early_queen_penalty;
    case kCastled: return castled_bonus[phase];
    case kLostCastling: return lost_castling_penalty[phase];
    case kShieldMissing: return shield_missing_penalty[phase];
    case kShieldGap: return shield_gap_penalty[phase];
    case kCentreBlock: return centre_block_penalty[phase];
    case kTradeBehind: return trade_behind_penalty;
    case kTradeAhead: return trade_ahead_bonus;
    case kRepetition: return repetition_penalty;
    case kTermCount: break;
  }
  return 0;
}

// The name of a term as the breakdown shows it.
constexpr const char* term_name(Term term) {
  switch (term) {
    case kPawnMaterial: return "Pawns";
    case kKnightMaterial: return "Knights";
    case kBishopMaterial: return "Bishops";
    case kRookMaterial: return "Rooks";
    case kQueenMaterial: return "Queens";
    case kPawnSquares: return "Pawn squares";
    case kKnightSquares: return "Knight squares";
    case kBishopSquares: return "Bishop squares";
    case kKingSquares: return "King squares";
    case kBackwardPawn: return "Backward pawns";
    case kIsolatedPawn: return "Isolated pawns";
    case kBackwardOpen: return "Backward, open file";
    case kIsolatedOpen: return "Isolated, open file";
    case kDoubledPawn: return "Doubled pawns";
    case kPassedPawn: return "Passed pawns";
    case kProtectedPasser: return "Protected passers";
    case kWeakSquare: return "Weak-square marks";
    case kBishopPair: return "Bishop pair";
    case kRookSeventh: return "Rook on seventh";
    case kRookOpenFile: return "Rook, open file";
    case kRookClearFile: return "Rook, clear file";
    case kHeavyFile: return "Shared heavy file";
    case kEarlyQueen: return "Early queen";
    case kCastled: return "Castled";
    case kLostCastling: return "Castling lost";
    case kShieldMissing: return "Shield pawn missing";
    case kShieldGap: return "Shield gap";
    case kCentreBlock: return "Centre blocked";
    case kTradeBehind: return "End-game trade, behind";
    case kTradeAhead: return "End-game trade, ahead";
    case kRepetition: return "Repetition";
    case kTermCount: break;
  }
  return "";
}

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
