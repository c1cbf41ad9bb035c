#include "position/perft.h"

#include "position/attack.h"
#include "position/legality.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"
#include "position/position.h"

namespace tavik {

namespace {

// Leaves below the current position at depth >= 1. Each level makes its moves one search ply
// deeper, so that unmaking restores the halfmove clock saved for that level. Moves that the
// quick legality test settles as illegal, and last-ply moves that it settles as legal, are
// not made at all.
std::uint64_t count_leaves(int depth) {
  MoveList list;
  const int count = generate_moves(list, false);
  const int side = active_color;
  const bool in_check = is_attacked(king_position[side], side ^ 1);
  std::uint64_t leaves = 0;
  for (int index = 1; index <= count; ++index) {
    const Move& move = list[index];
    const QuickLegality quick = quick_legality(move, in_check);
    if (quick == QuickLegality::kIllegal) {
      leave_unmade_traces(move);
      continue;
    }
    // A last-ply move that the quick test settles as legal is a leaf without being made.
    if (depth == 1 && quick == QuickLegality::kLegal) {
      leave_unmade_traces(move);
      ++leaves;
      continue;
    }
    make_move(move);
    if (quick == QuickLegality::kLegal || king_safe_after(move)) {
      if (depth == 1) {
        ++leaves;
      } else {
        ++search_ply;
        leaves += count_leaves(depth - 1);
        --search_ply;
      }
    }
    unmake_move(move);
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
