#pragma once
// The alpha-beta search of one node.

namespace tavik {

// Searches the current position to the remaining depth in the window (alpha, beta), with
// search_ply holding the node's ply; returns the score for the side to move.
int alpha_beta(int depth, int alpha, int beta);

}  // namespace tavik
