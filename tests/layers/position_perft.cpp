// A small program made of the position layer and the base layer alone: it counts the leaves
// of the legal-move tree below a position, so that building it proves that the rules link
// without the evaluation, the search, the book or the front end.
//
// Usage: position_perft DEPTH [FEN]

#include <cstdio>
#include <cstdlib>

#include "base/config.h"
#include "base/io.h"
#include "base/routine_table.h"
#include "position/fen.h"
#include "position/keys.h"
#include "position/perft.h"

int main(int argc, char** argv) {
  using namespace tavik;
  if (argc < 2) {
    std::fprintf(stderr, "usage: position_perft DEPTH [FEN]\n");
    return 2;
  }
  // The routines that the rules call through the table.
  routines.print_out = print_out;
  routines.quit_program = quit_program;
  routines.init_keys = init_keys;
  routines.xor_key = xor_key;
  routines.compute_hash = compute_hash;
  init_keys();
  set_position(argc > 2 ? argv[2] : kStandardStartPosition);
  std::printf("perft %d : %llu\n", std::atoi(argv[1]),
              static_cast<unsigned long long>(perft(std::atoi(argv[1]))));
  return 0;
}
