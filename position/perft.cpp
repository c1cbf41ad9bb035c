#include "position/perft.h"

#include "position/legal_moves.h"
#include "position/make_move.h"
#include "position/position.h"

namespace tavik {

namespace {

// Leaves below the current position at depth >= 1. Each level makes its moves one search ply
// deeper, so that unmaking restores the halfmove clock saved for that level. The last ply
// only counts the legal moves.
std::uint64_t count_leaves(int depth) {
  if (depth == 1) return static_cast<std::uint64_t>(count_legal_moves());
  std::uint64_t leaves = 0;
  for_each_legal_move([&](const Move&) {
    const NestedMoves nested;
    leaves += count_leaves(depth - 1);
    return false;
  });
  return leaves;
}

}  // namespace

std::uint64_t perft(int depth) {
  if (depth <= 0) return 1;
  // The per-ply halfmove stack bounds the depth.
  const int saved_ply = game.search_ply;
  if (game.search_ply < 0 || game.search_ply > kMaxSearchPly) game.search_ply = 0;
  if (depth > kMaxSearchPly - game.search_ply) depth = kMaxSearchPly - game.search_ply;
  const std::uint64_t leaves = count_leaves(depth);
  game.search_ply = saved_ply;
  return leaves;
}

}  // namespace tavik
