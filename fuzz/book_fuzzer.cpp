// Fuzz target: the book lookup on an arbitrary etc/opening_book.txt, at the start of a game
// and after a few plies (up to the 20 the engine asks the book for); a move the book gives
// must be legal and is played. The first byte of the input chooses the plies played first.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "base/config.h"
#include "book/book.h"
#include "fuzz/fuzz_support.h"
#include "position/attack.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "position/movegen.h"
#include "position/position.h"

namespace {

// Plays the first legal move in generation order; false when there is none.
bool play_first_legal_move() {
  tavik::MoveList list;
  const int count = tavik::generate_moves(list, false);
  for (int i = 1; i <= count; ++i) {
    tavik::make_move(list[i]);
    if (tavik::king_safe_after(list[i])) {
      tavik::build_piece_lists();
      return true;
    }
    tavik::unmake_move(list[i]);
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::reset_engine();
  tavik::fuzzing::write_scratch_file("etc/opening_book.txt", tavik::fuzzing::as_text(data, size));
  const int plies = size > 0 ? data[0] % 11 : 0;
  for (int round = 0; round < 2; ++round) {
    for (int i = 0; i < plies; ++i)
      if (!play_first_legal_move()) break;
    tavik::fuzzing::play_book_move_if_any();
    tavik::fuzzing::require_consistent_position("the book lookup");
  }
  return 0;
}
