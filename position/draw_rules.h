#pragma once
// Threefold repetition and the game phase: the rules themselves, inline, so that the search
// (at every node) and the evaluation (at every call) use these very routines. Also the dead
// positions that end a game as a draw by insufficient material.

#include "position/placement.h"
#include "position/position.h"

namespace tavik {

constexpr int kOpening = 0;
constexpr int kMiddleGame = 1;
constexpr int kEndGame = 2;

// True if the current position has occurred three times since the last pawn move or
// capture; otherwise stores in repetition_count how often it has occurred (1 or 2).
inline bool is_repetition() {
  if (game.halfmove < 6) {
    game.repetition_count = 1;
    return false;
  }
  int count = 1;
  // Only positions since the last pawn move or capture, and none from before the set-up.
  const int lowest = game.game_ply - game.halfmove < 0 ? 0 : game.game_ply - game.halfmove;
  for (int ply = game.game_ply - 2; ply >= lowest; ply -= 2) {
    if (game.h_position_history[ply] == game.h_position && ++count > 2) return true;
  }
  game.repetition_count = count;
  return false;
}

// True when neither side can ever mate, whatever is played: king against king, king and one
// bishop or knight against king, or kings and bishops only, every bishop on squares of one
// colour.
inline bool insufficient_material() {
  const SquareSet heavy_or_pawns =
      game.piece_sets[piece_code(kBlack, kPawn)] | game.piece_sets[piece_code(kWhite, kPawn)] |
      game.piece_sets[piece_code(kBlack, kRook)] | game.piece_sets[piece_code(kWhite, kRook)] |
      game.piece_sets[piece_code(kBlack, kQueen)] | game.piece_sets[piece_code(kWhite, kQueen)];
  if (heavy_or_pawns != 0) return false;
  const SquareSet knights =
      game.piece_sets[piece_code(kBlack, kKnight)] | game.piece_sets[piece_code(kWhite, kKnight)];
  const SquareSet bishops =
      game.piece_sets[piece_code(kBlack, kBishop)] | game.piece_sets[piece_code(kWhite, kBishop)];
  if (__builtin_popcountll(knights | bishops) <= 1) return true;
  constexpr SquareSet kLightSquares = 0x55AA55AA55AA55AA;  // b1, d1, ..., a2, c2, ...
  return knights == 0 && ((bishops & kLightSquares) == 0 || (bishops & ~kLightSquares) == 0);
}

// The game phase of the current position: 0 opening, 1 middle of game, 2 end of game. Past
// the opening once either side has castled, after the twentieth half-move, or once a side
// without castling rights (and nobody castled) has disturbed three of the six back-rank
// squares between its rooks.
inline int game_phase() {
  if (game.piece_count < 5) return kEndGame;
  const int castling = game.castle_status[game.game_ply];
  if ((castling & (kWhiteCastled | kBlackCastled)) != 0 || game.game_ply > 20) return kMiddleGame;
  // Per colour (black first): its rights together with both castled flags.
  constexpr int kRightsOrCastled[2] = {60, 51};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    if ((castling & kRightsOrCastled[colour]) != 0) continue;
    const Square base = square_of(1, relative_rank[colour][1]);  // the a-file square
    const int disturbed = (game.moved[base + 1] != 0) + (game.moved[base + 2] != 0) +
                          (game.moved[base + 3] != 0) + (game.moved[base + 4] != 0) +
                          (game.moved[base + 5] != 0) + (game.moved[base + 6] != 0);
    if (disturbed >= 3) return kMiddleGame;
  }
  return kOpening;
}

}  // namespace tavik
