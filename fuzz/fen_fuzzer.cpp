// Fuzz target: set_position on arbitrary text, then every generated move made and unmade
// (and a second ply below a few legal ones), with the position checked after each step.

#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "position/attack.h"
#include "position/fen.h"
#include "position/make_move.h"
#include "position/movegen.h"
#include "position/position.h"

namespace {

// Makes and unmakes every move below the current position down to the given depth (below the
// first ply only along the first few legal moves, so that each input stays quick).
void walk(int plies) {
  tavik::MoveList list;
  const int all = tavik::generate_moves(list, false);
  int deeper = 0;
  for (int i = 1; i <= all; ++i) {
    tavik::make_move(list[i]);
    tavik::fuzzing::require_consistent_position("make_move");
    if (plies > 1 && tavik::king_safe_after(list[i]) && deeper++ < 6) walk(plies - 1);
    tavik::unmake_move(list[i]);
    tavik::fuzzing::require_consistent_position("unmake_move");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  const std::string text = tavik::fuzzing::as_text(data, size);
  tavik::set_position(text.c_str());
  tavik::fuzzing::require_consistent_position("set_position");
  tavik::MoveList captures;
  tavik::generate_moves(captures, true);
  walk(2);
  return 0;
}
