#pragma once
// Move ordering: scoring a node's moves, taking them best first, and the killer records.

#include "position/types.h"

namespace tavik {

// Gives the n moves of the node's list their ordering scores and updates follow_pv.
void score_moves(Move* list, int n);
// The next move to search (highest remaining score, first listed among equals), or null.
Move* select_next_move(Move* list, int n);
// Records a move that raised alpha at ply with the given score.
void update_killers(int ply, int score, int code);

}  // namespace tavik
