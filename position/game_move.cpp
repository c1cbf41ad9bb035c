/*
 * Makes and keeps the move first, since rebuilt lists must reflect its board.
 */
#include "position/game_move.h"

#include "position/make_move.h"

namespace tavik {

void play_game_move(const Move& move, ListsAfterMove lists) {
  make_move(move);
  keep_made_move();
  if (lists == ListsAfterMove::kRebuilt) build_piece_lists();
}

}  // namespace tavik
