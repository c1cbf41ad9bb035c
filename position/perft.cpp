#include "position/perft.h"

#include "position/attack.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "search/search_state.h"

namespace tavik {

namespace {

// Leaves below the current position at depth >= 1. Each level makes its moves one search ply
// deeper, so that unmaking restores the halfmove clock saved for that level.
std::uint64_t count_leaves(int depth) {
  MoveList list;
  const int count = generate_moves(list, false);
  std::uint64_t leaves = 0;
  if (depth == 1) {
    // The last level only counts the legal moves.
    for (int index = 1; index <= count; ++index) {
      make_move(list[index]);
      if (king_safe_after(list[index])) ++leaves;
      unmake_move(list[index]);
    }
    return leaves;
  }
  for (int index = 1; index <= count; ++index) {
    make_move(list[index]);
    if (king_safe_after(list[index])) {
      ++search_ply;
      leaves += count_leaves(depth - 1);
      --search_ply;
    }
    unmake_move(list[index]);
  }
  return leaves;
}

}  // namespace

std::uint64_t perft(int depth) {
  if (depth <= 0) return 1;
  // The per-ply halfmove stack bounds the depth.
  const int saved_ply = search_ply;
  if (search_ply < 0 || search_ply > kMaxSearchPly) search_ply = 0;
  if (depth > kMaxSearchPly - search_ply) depth = kMaxSearchPly - search_ply;
  const std::uint64_t leaves = count_leaves(depth);
  search_ply = saved_ply;
  return leaves;
}

}  // namespace tavik
