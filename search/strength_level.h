#pragma once
// Play at a strength level below full: a search cut down to the level, and a choice among the
// best root moves with a random margin that grows as the level falls. At full strength the
// engine's search is left exactly as it is.

#include <cstdint>

#include "base/types.h"
#include "search/root_lines.h"

namespace tavik {

// How a level searches and chooses.
struct LevelParameters {
  int depth;           // the deepest iteration
  std::int64_t nodes;  // the node budget of a move
  int lines;           // the candidate root moves kept with exact scores
  int spread;          // the largest random margin added to a candidate's score, centipawns
  // The chance, per mille, that the move is chosen as the first iteration saw the candidates:
  // a reply beyond the captures that follow a move is overlooked.
  int oversight;
};

// The parameters of the level named by elo (from kWeakestLevelElo up), between those of the
// calibrated levels around it.
LevelParameters level_parameters(int elo);

// Starts the levels' own generator afresh from seed; the engine's shared generator, from which
// the keys and the book draw, is not touched. Unseeded, it starts from the clock at its first
// use, so that games differ.
void seed_level_choices(unsigned seed);

// Chooses the move among the candidates that a level's search left: a mate in one at once,
// otherwise the candidate whose score plus its random margin is highest (the better one on a
// tie), from the first iteration's view by the oversight chance. The chosen line, or null
// when there is none.
const RootLine* choose_level_move(const FinishedLines& first, const FinishedLines& deepest,
                                  const LevelParameters& level);

// The engine's search for its move: the plain search at full strength; at a level, the level's
// search and choice. best as for iterative_deepening.
void search_for_move(Move& best);

}  // namespace tavik
