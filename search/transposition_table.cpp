#include "search/transposition_table.h"

#include <algorithm>
#include <cstdint>
#include <new>

namespace tavik {

namespace {

// The fields of an entry's data word, from the low bits up: the move code (20 bits), the score
// offset to stay positive (21 bits), the depth (8 bits), the bound (2 bits), the generation
// (8 bits). A stored entry's score field is never 0, so a data word of 0 is an empty entry.
constexpr int kScoreShift = 20;
constexpr int kDepthShift = 41;
constexpr int kBoundShift = 49;
constexpr int kGenerationShift = 51;
constexpr std::uint64_t kMoveMask = (1u << 20) - 1;
constexpr std::uint64_t kScoreMask = (1u << 21) - 1;
constexpr int kScoreOffset = 1 << 20;
constexpr int kLargestDepth = 255;

constexpr std::uint64_t pack(int move_code, int score, int depth, Bound bound,
                             unsigned generation) {
  return (static_cast<std::uint64_t>(move_code) & kMoveMask) |
         (static_cast<std::uint64_t>(score + kScoreOffset) << kScoreShift) |
         (static_cast<std::uint64_t>(std::clamp(depth, 0, kLargestDepth)) << kDepthShift) |
         (static_cast<std::uint64_t>(bound) << kBoundShift) |
         (static_cast<std::uint64_t>(generation) << kGenerationShift);
}

constexpr int move_of(std::uint64_t data) { return static_cast<int>(data & kMoveMask); }
constexpr int score_of(std::uint64_t data) {
  return static_cast<int>((data >> kScoreShift) & kScoreMask) - kScoreOffset;
}
constexpr int depth_of(std::uint64_t data) {
  return static_cast<int>((data >> kDepthShift) & 0xFF);
}
constexpr Bound bound_of(std::uint64_t data) {
  return static_cast<Bound>((data >> kBoundShift) & 3);
}
constexpr unsigned generation_of(std::uint64_t data) {
  return static_cast<unsigned>(data >> kGenerationShift) & 0xFF;
}

static_assert(score_of(pack(0, -1000000, 0, Bound::kUpper, 0)) == -1000000);
static_assert(score_of(pack(942690, 1000000, 300, Bound::kExact, 255)) == 1000000);
static_assert(move_of(pack(942690, -5, 7, Bound::kLower, 3)) == 942690);
static_assert(depth_of(pack(1, 0, 300, Bound::kLower, 3)) == kLargestDepth);
static_assert(bound_of(pack(1, 0, 3, Bound::kLower, 255)) == Bound::kLower);
static_assert(generation_of(pack(1, 0, 3, Bound::kExact, 255)) == 255);

}  // namespace

bool TranspositionTable::resize(std::size_t megabytes) {
  megabytes = std::clamp<std::size_t>(megabytes, 1, kLargestHashMegabytes);
  // Counted in 64 bits, so that a size beyond a 32-bit address space is refused, not wrapped.
  const std::uint64_t bytes = static_cast<std::uint64_t>(megabytes) * 1024 * 1024;
  const std::uint64_t largest = SIZE_MAX / sizeof(Bucket) / 2;
  std::uint64_t count = 1;
  while (count * 2 * sizeof(Bucket) <= bytes) {
    if (count > largest) return false;
    count *= 2;
  }
  if (count != bucket_count_) {
    std::unique_ptr<Bucket[]> fresh(new (std::nothrow) Bucket[static_cast<std::size_t>(count)]);
    if (!fresh) return false;
    owned_ = std::move(fresh);
    buckets_ = owned_.get();
    bucket_count_ = static_cast<std::size_t>(count);
  } else {
    clear();
  }
  megabytes_ = megabytes;
  generation_ = 0;
  return true;
}

void TranspositionTable::clear() {
  for (std::size_t i = 0; i < bucket_count_; ++i)
    for (Entry& entry : buckets_[i].entries) {
      entry.check.store(0, std::memory_order_relaxed);
      entry.data.store(0, std::memory_order_relaxed);
    }
  generation_ = 0;
}

bool TranspositionTable::probe(std::uint64_t key, TableHit& hit) const {
  if (bucket_count_ == 0) return false;
  for (const Entry& entry : bucket_of(key).entries) {
    const std::uint64_t data = entry.data.load(std::memory_order_relaxed);
    if (data == 0 || (entry.check.load(std::memory_order_relaxed) ^ data) != key) continue;
    hit = {move_of(data), score_of(data), depth_of(data), bound_of(data)};
    return true;
  }
  return false;
}

void TranspositionTable::store(std::uint64_t key, int move_code, int score, int depth,
                               Bound bound) {
  if (bucket_count_ == 0) return;
  Entry* target = nullptr;
  int lowest_worth = 0;
  for (Entry& entry : bucket_of(key).entries) {
    const std::uint64_t data = entry.data.load(std::memory_order_relaxed);
    if (data != 0 && (entry.check.load(std::memory_order_relaxed) ^ data) == key) {
      // The same position: a shallower result of this search does not replace a deeper
      // bound, and the move stays when the new result has none.
      if (bound != Bound::kExact && generation_of(data) == generation_ &&
          depth + 3 < depth_of(data))
        return;
      if (move_code == 0) move_code = move_of(data);
      target = &entry;
      break;
    }
    // Otherwise the entry worth least: empty, then of older searches, then the shallowest.
    const unsigned age = (generation_ - generation_of(data)) & kGenerationMask;
    const int worth = data == 0 ? -1000 : depth_of(data) - 8 * static_cast<int>(age);
    if (target == nullptr || worth < lowest_worth) {
      target = &entry;
      lowest_worth = worth;
    }
  }
  const std::uint64_t data = pack(move_code, score, depth, bound, generation_);
  target->check.store(key ^ data, std::memory_order_relaxed);
  target->data.store(data, std::memory_order_relaxed);
}

int TranspositionTable::hashfull() const {
  constexpr std::size_t kSample = 1000 / kBucketSize;
  const std::size_t buckets = std::min(kSample, bucket_count_);
  if (buckets == 0) return 0;
  int used = 0;
  for (std::size_t i = 0; i < buckets; ++i)
    for (const Entry& entry : buckets_[i].entries) {
      const std::uint64_t data = entry.data.load(std::memory_order_relaxed);
      if (data != 0 && generation_of(data) == generation_) ++used;
    }
  return static_cast<int>(used * 1000 / (buckets * kBucketSize));
}

}  // namespace tavik
