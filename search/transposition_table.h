#pragma once
// The transposition table: what earlier nodes of the search learnt about a position (its best
// move, a score and whether the score is exact or a bound, the depth it was searched to),
// found again by the position's key. Its size is set in megabytes; it can be shared by
// several searching threads, since an entry is written as two words of which the first is the
// key mixed with the second, so that a torn entry (the words of two different writes) fails
// the key check and is never trusted.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "base/settings.h"
#include "base/types.h"

namespace tavik {

// What a stored score says about the true value of its position.
enum class Bound : std::uint8_t {
  kNone = 0,   // nothing: the entry holds a move alone
  kUpper = 1,  // the true value is at most the score (every move failed low)
  kLower = 2,  // the true value is at least the score (a move failed high)
  kExact = 3,  // the score is the value
};

// An entry found by probe.
struct TableHit {
  int move_code;  // the best move found there (its code), 0 when none
  int score;      // as stored: relative to the node (score_from_table makes it the search's)
  int depth;      // the remaining depth it was searched to
  Bound bound;
};

// The key the table is probed with: the position's two 32-bit halves as one word.
constexpr std::uint64_t table_key(const HashKey& key) {
  return (static_cast<std::uint64_t>(key.high) << 32) | key.low;
}

// Mate scores are kept relative to the node that stores them (mate in n moves from there),
// so that they hold wherever the position comes again; other scores as they are.
constexpr int kTableMateBound = 1000000 - 2 * kMaxSearchPly;
constexpr int score_to_table(int score, int ply) {
  return score >= kTableMateBound ? score + ply : score <= -kTableMateBound ? score - ply : score;
}
constexpr int score_from_table(int score, int ply) {
  return score >= kTableMateBound ? score - ply : score <= -kTableMateBound ? score + ply : score;
}

class TranspositionTable {
 public:
  TranspositionTable() = default;
  TranspositionTable(const TranspositionTable&) = delete;
  TranspositionTable& operator=(const TranspositionTable&) = delete;

  // Gives the table about this many megabytes (at least one; the largest power of two of
  // buckets that fits), emptied. False when the memory cannot be had: the table is then as it
  // was.
  bool resize(std::size_t megabytes);
  // Empties every entry.
  void clear();
  // Starts a new search: entries of earlier searches are replaced first.
  void new_search() { generation_ = (generation_ + 1) & kGenerationMask; }

  // Finds the entry of key; false when the table holds none.
  bool probe(std::uint64_t key, TableHit& hit) const;
  // Keeps what a node learnt (its score already made relative by score_to_table). An entry of
  // the same key keeps its move when the new one has none.
  void store(std::uint64_t key, int move_code, int score, int depth, Bound bound);

  // Thousandths of the entries that the current search wrote, estimated on the first
  // thousand entries ("hashfull").
  int hashfull() const;
  // The size in megabytes that resize was given (0 before).
  std::size_t megabytes() const { return megabytes_; }
  // The number of entries.
  std::size_t entry_count() const { return bucket_count_ * kBucketSize; }

  // What a helper thread's copy of the code needs to search in this table: its memory, the
  // number of its buckets and the generation of the search under way.
  void* memory() const { return buckets_; }
  std::size_t bucket_count() const { return bucket_count_; }
  unsigned generation() const { return generation_; }
  // Makes this table a view of another's memory (given as above), owning none of its own.
  void share(void* memory, std::size_t bucket_count, unsigned generation) {
    owned_.reset();
    buckets_ = static_cast<Bucket*>(memory);
    bucket_count_ = bucket_count;
    generation_ = generation & kGenerationMask;
  }

 private:
  static constexpr int kBucketSize = 4;
  static constexpr unsigned kGenerationMask = 0xFF;

  // One entry: check is key ^ data, so a probe trusts data only when both are of one write.
  struct Entry {
    std::atomic<std::uint64_t> check{0};
    std::atomic<std::uint64_t> data{0};
  };
  struct alignas(64) Bucket {
    Entry entries[kBucketSize];
  };

  Bucket& bucket_of(std::uint64_t key) const { return buckets_[key & (bucket_count_ - 1)]; }

  std::unique_ptr<Bucket[]> owned_;  // the memory, unless the table is a view of another's
  Bucket* buckets_ = nullptr;
  std::size_t bucket_count_ = 0;
  std::size_t megabytes_ = 0;
  unsigned generation_ = 0;
};

}  // namespace tavik
