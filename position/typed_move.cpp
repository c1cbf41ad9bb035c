#include "position/typed_move.h"

#include "base/routine_table.h"
#include "position/position.h"

namespace tavik {

TypedMove play_move_text(const char* text, ListsAfterMove lists) {
  Move move{};
  if (!routines.parse_move(text, move)) return TypedMove::kNotAMove;
  if (!routines.is_legal_move(text)) return TypedMove::kIllegal;
  if (game_is_full()) return TypedMove::kGameTooLong;
  play_game_move(move, lists);
  return TypedMove::kPlayed;
}

}  // namespace tavik
