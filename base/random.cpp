#include "base/random.h"

#include <cstdint>

namespace tavik {

namespace {

// The generator's words: r[i] = r[i - 3] + r[i - 31] (mod 2^32), and the result is r[i] / 2.
constexpr int kDegree = 31;
constexpr int kSeparation = 3;
// Seeding draws this many numbers and drops them before the first result.
constexpr int kDiscarded = 10 * kDegree;

static_assert(sizeof(RandomSequence::words) == kDegree * sizeof(std::uint32_t));
static_assert(RandomSequence{}.front == kSeparation);

// The next number of sequence.
constexpr int draw(RandomSequence& sequence) {
  sequence.words[sequence.front] += sequence.words[sequence.rear];
  const int result = static_cast<int>(sequence.words[sequence.front] >> 1);
  sequence.front = sequence.front + 1 == kDegree ? 0 : sequence.front + 1;
  sequence.rear = sequence.rear + 1 == kDegree ? 0 : sequence.rear + 1;
  return result;
}

// One step of the seeding: 16807 x word mod (2^31 - 1) in Schrage's form, where a negative
// outcome gets 2^31 - 1 added (a seed above 2^31 - 1 starts as a negative word).
constexpr std::int32_t seeding_step(std::int32_t word) {
  const std::int64_t high = word / 127773;
  const std::int64_t low = word % 127773;
  std::int64_t next = 16807 * low - 2836 * high;
  if (next < 0) next += 2147483647;
  return static_cast<std::int32_t>(next);
}

// The sequence as srand(seed) starts it.
constexpr RandomSequence seeded(unsigned seed) {
  if (seed == 0) seed = 1;
  RandomSequence sequence;
  std::int32_t word = static_cast<std::int32_t>(seed);
  sequence.words[0] = seed;
  for (int i = 1; i < kDegree; ++i) {
    word = seeding_step(word);
    sequence.words[i] = static_cast<std::uint32_t>(word);
  }
  for (int i = 0; i < kDiscarded; ++i) draw(sequence);
  return sequence;
}

// Before any seeding the sequence is that of seed 1, as rand() gives it before any srand.
constinit RandomSequence sequence = seeded(1);

}  // namespace

void seed_random(unsigned seed) { sequence = seeded(seed); }

int next_random() { return draw(sequence); }

RandomSequence seeded_sequence(unsigned seed) { return seeded(seed); }

int next_random(RandomSequence& own) { return draw(own); }

}  // namespace tavik
