/*
 * Stores the pawn cache, whose zeroed entries are valid without clearing.
 */
#include "evaluation/pawn_cache.h"

namespace tavik {

PawnEntry pawn_cache[kPawnCacheSize];
// Must not be null: find_pawn_entry dereferences it first.
PawnEntry* last_pawn_entry = pawn_cache;

void clear_pawn_cache() {
  for (PawnEntry& entry : pawn_cache) entry = PawnEntry{};
  last_pawn_entry = pawn_cache;
}

}  // namespace tavik
