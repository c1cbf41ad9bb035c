#pragma once
// The engine's pseudo-random generator. It draws the sequence of the GNU C library's srand and
// rand (an additive feedback generator of degree 31 with 31-bit results), so that the Zobrist
// keys and the book's choices are the same on every platform, whatever its C library.

namespace tavik {

// The largest number next_random returns.
inline constexpr int kRandomMax = 2147483647;

// Starts the sequence afresh from seed, as srand(seed) does; seed 0 starts it as seed 1 does.
void seed_random(unsigned seed);
// The next number of the sequence, from 0 to kRandomMax, as rand() would return it.
int next_random();

}  // namespace tavik
