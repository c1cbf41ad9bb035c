#pragma once
// The quiescence search over captures and promotions.

#include "search/node_check.h"

namespace tavik {

// Resolves captures below the horizon with at most qdepth capture plies.
int quiescence(int qdepth, int alpha, int beta);
// The same, for a node that may already know, or can read off the move that reached it,
// whether its side to move is in check; Kind is the search's node kind (search/node_kind.h).
template <class Kind>
int quiescence_node(int qdepth, int alpha, int beta, NodeCheck check);

}  // namespace tavik
