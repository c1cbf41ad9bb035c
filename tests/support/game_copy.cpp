/*
 * Lists and plays moves on the one current position that the engine's own move functions work on.
 */
#include "tests/support/game_copy.h"

#include <gtest/gtest.h>

#include "position/attack.h"
#include "position/game_move.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"

namespace tavik::testing {

std::vector<std::string> legal_move_texts() {
  MoveList list;
  const int n = generate_moves(list, false);
  std::vector<std::string> moves;
  // Moves start at index 1 and may leave the king attacked, so each is made, tested and unmade.
  for (int i = 1; i <= n; ++i) {
    make_move(list[i]);
    if (king_safe_after(list[i])) {
      char text[8];
      move_to_text(list[i], text);
      moves.emplace_back(text);
    }
    unmake_move(list[i]);
  }
  return moves;
}

void play_on_copy(const std::string& text) {
  Move move;
  // A failed ASSERT returns only from this function; the caller runs on with the move unplayed.
  ASSERT_TRUE(is_legal_move(text.c_str())) << text;
  ASSERT_TRUE(parse_move(text.c_str(), move));
  play_game_move(move, ListsAfterMove::kRebuilt);
  ASSERT_EQ(check_board_invariants(), nullptr);
}

}  // namespace tavik::testing
