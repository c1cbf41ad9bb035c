#pragma once
// The terms of the pawn structure, kept per pair of pawn sets and game phase: the pawns move
// seldom in the search, so most evaluations find their structure already scored.

#include "position/placement.h"

namespace tavik {

// The pawn terms of one structure in one phase.
struct PawnEntry {
  SquareSet pawns[2];  // by colour: the structure the entry holds
  SquareSet marks[2];  // by colour: the squares in front of its backward pawns
  int score;           // white's pawn terms minus black's
  int phase;
};

constexpr int kPawnCacheBits = 14;
constexpr int kPawnCacheSize = 1 << kPawnCacheBits;

// An entry is only used when its structure and phase are the position's own, so an entry
// never gives a wrong score. All zero, an entry holds the structure without pawns in the
// opening, whose terms are all 0.
extern PawnEntry pawn_cache[kPawnCacheSize];

// The entry where the structure of these pawn sets is kept, in whichever phase it was last
// scored.
inline PawnEntry& pawn_cache_entry(SquareSet white, SquareSet black) {
  const SquareSet mixed = (white * 0x9E3779B97F4A7C15ULL) ^ (black * 0xC2B2AE3D27D4EB4FULL);
  return pawn_cache[(mixed * 0xFF51AFD7ED558CCDULL) >> (64 - kPawnCacheBits)];
}

// True when the entry holds these pawn sets in this phase.
inline bool pawn_entry_holds(const PawnEntry& entry, SquareSet white, SquareSet black,
                             int phase) {
  return entry.pawns[kWhite] == white && entry.pawns[kBlack] == black && entry.phase == phase;
}

// Empties the cache (every entry back to the structure without pawns).
void clear_pawn_cache();

}  // namespace tavik
