#include "position/typed_move.h"

#include "base/routine_table.h"
#include "position/make_move.h"
#include "position/position.h"

namespace tavik {

TypedMove play_move_text(const char* text) {
  Move move{};
  if (!routines.parse_move(text, move)) return TypedMove::kNotAMove;
  if (!routines.is_legal_move(text)) return TypedMove::kIllegal;
  if (game_is_full()) return TypedMove::kGameTooLong;
  routines.make_move(move);
  keep_made_move();
  return TypedMove::kPlayed;
}

}  // namespace tavik
