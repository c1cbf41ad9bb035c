// Fuzz target: the book builder and the hash-collision replay on an arbitrary etc/games.txt;
// afterwards the configured start position must stand. The book just built is then looked up
// at the start position, as the engine's first move would.

#include <cstddef>
#include <cstdint>

#include "base/config.h"
#include "book/book.h"
#include "fuzz/fuzz_support.h"
#include "position/key_collisions.h"
#include "position/keys.h"
#include "position/position.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::reset_engine();
  tavik::fuzzing::write_scratch_file("etc/games.txt", tavik::fuzzing::as_text(data, size));
  tavik::make_book();
  const tavik::HashKey start_key = tavik::game.h_position;
  tavik::hash_test();
  tavik::fuzzing::require_consistent_position("hash_test");
  tavik::fuzzing::require(tavik::game.game_ply == 0 && tavik::game.h_position == start_key,
                          "hash_test leaves another position than the start position");

  tavik::fuzzing::play_book_move_if_any();
  return 0;
}
