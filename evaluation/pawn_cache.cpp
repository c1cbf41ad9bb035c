#include "evaluation/pawn_cache.h"

namespace tavik {

PawnEntry pawn_cache[kPawnCacheSize];

void clear_pawn_cache() {
  for (PawnEntry& entry : pawn_cache) entry = PawnEntry{};
}

}  // namespace tavik
