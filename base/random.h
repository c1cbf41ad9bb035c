#pragma once
// The engine's pseudo-random generator. It draws the sequence of the GNU C library's srand and
// rand (an additive feedback generator of degree 31 with 31-bit results), so that the Zobrist
// keys and the book's choices are the same on every platform, whatever its C library.

#include <cstdint>

namespace tavik {

// The largest number next_random returns.
inline constexpr int kRandomMax = 2147483647;

// The state of one sequence: the last 31 words of the feedback, kept in a ring. The engine's
// shared sequence is one of these; a user whose draws must leave the shared sequence alone
// (the keys and the book draw from it) keeps one of its own.
struct RandomSequence {
  std::uint32_t words[31] = {};
  int front = 3;  // the word r[i - 3], which becomes r[i]
  int rear = 0;   // the word r[i - 31]
};

// A sequence that starts as srand(seed) starts rand()'s.
RandomSequence seeded_sequence(unsigned seed);
// The next number of sequence, from 0 to kRandomMax.
int next_random(RandomSequence& sequence);

// Starts the sequence afresh from seed, as srand(seed) does; seed 0 starts it as seed 1 does.
void seed_random(unsigned seed);
// The next number of the sequence, from 0 to kRandomMax, as rand() would return it.
int next_random();

}  // namespace tavik
