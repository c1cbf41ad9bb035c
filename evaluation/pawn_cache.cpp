/*
 * Holds each thread's pawn cache; clearing empties only the caller's.
 */
#include "evaluation/pawn_cache.h"

namespace tavik {

TAVIK_PER_THREAD PawnCache pawn_cache;

void clear_pawn_cache() {
  for (PawnEntry& entry : pawn_cache.entries) entry = PawnEntry{};
  // The next look-up then starts from its bucket.
  pawn_cache.last = nullptr;
}

}  // namespace tavik
