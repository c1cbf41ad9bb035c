#pragma once
// The quiescence search over captures and promotions.

namespace tavik {

// Resolves captures below the horizon with at most qdepth capture plies.
int quiescence(int qdepth, int alpha, int beta);

}  // namespace tavik
