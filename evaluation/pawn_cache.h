#pragma once
// The terms of the pawn structure, kept per pair of pawn sets: the pawns move seldom in the
// search, so most evaluations find their structure already scored.

#include <cstdint>

#include "base/per_thread.h"
#include "position/placement.h"

namespace tavik {

// The pawn terms of one structure, for every game phase.
struct PawnEntry {
  SquareSet pawns[2];  // by colour: the structure the entry holds
  SquareSet marks[2];  // by colour: the squares in front of its backward pawns
  int score[3];        // by phase: white's pawn terms minus black's
  // By colour and file 0..9: the relative rank of the colour's pawn on the file nearest its
  // own back rank, but at most 7; 0 when it has no pawn there (files 0 and 9 never have one).
  std::int8_t rear[2][10];
  // By colour: the files that hold its pawns (bit f - 1 for file f).
  std::uint8_t files[2];
  // By colour and file 1..8 (index f - 1): the shield counts of its king on its relative
  // rank 1 on that file (pack_home_shield in evaluation/pawn_terms.h): the shield files with a
  // pawn ahead of the king and the ranks of gap before them; 0 for the structure without pawns.
  std::uint8_t home_shield[2][8];
};

constexpr int kPawnCacheBits = 14;
constexpr int kPawnCacheSize = 1 << kPawnCacheBits;
// A structure is kept in one of the two entries of its bucket: the one scored last in the
// first, the one before it in the second.
constexpr int kPawnBucketSize = 2;

// The cache of pawn structures. An entry is used only when its structure is the position's
// own: an entry never gives a wrong score. All zero, an entry holds the structure without
// pawns, whose terms are 0 in every phase, and the cache is empty.
struct PawnCache {
  PawnEntry entries[kPawnCacheSize]{};
  // The entry of the structure looked up last, null before the first look-up (so that the
  // empty cache is all zero): it still holds that structure, since entries change only when
  // a structure is looked up. Consecutive evaluations mostly share their pawns.
  PawnEntry* last = nullptr;
};
// Every searching thread has a cache of its own.
extern TAVIK_PER_THREAD PawnCache pawn_cache;

// The first entry of the bucket where the structure of these pawn sets is kept.
inline PawnEntry* pawn_cache_bucket(SquareSet white, SquareSet black) {
  const SquareSet mixed = white ^ ((black << 29) | (black >> 35));
  const auto bucket = (mixed * 0x9E3779B97F4A7C15ULL) >> (64 - kPawnCacheBits + 1);
  return pawn_cache.entries + bucket * kPawnBucketSize;
}

// True when the entry holds these pawn sets.
inline bool pawn_entry_holds(const PawnEntry& entry, SquareSet white, SquareSet black) {
  return entry.pawns[kWhite] == white && entry.pawns[kBlack] == black;
}

// The entry holding the structure of these pawn sets; when its bucket holds it in neither
// entry, the first moves to the second and fill is called on the first, to score the
// structure into it.
template <typename Fill>
inline const PawnEntry& find_pawn_entry(SquareSet white, SquareSet black, Fill fill) {
  PawnEntry* entry = pawn_cache.last;
  if (entry == nullptr || !pawn_entry_holds(*entry, white, black)) {
    entry = pawn_cache_bucket(white, black);
    if (!pawn_entry_holds(*entry, white, black)) {
      if (pawn_entry_holds(entry[1], white, black)) {
        ++entry;
      } else {
        entry[1] = entry[0];
        fill(*entry);
      }
    }
    pawn_cache.last = entry;
  }
  return *entry;
}

// Empties the cache (every entry back to the structure without pawns).
void clear_pawn_cache();

}  // namespace tavik
