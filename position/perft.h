#pragma once
// Perft: counting the leaves of the legal-move tree, the proof of move generation.

#include <cstdint>

namespace tavik {

// The number of leaves of the legal-move tree of the given depth below the current
// position (1 for depth 0). The position is unchanged afterwards.
std::uint64_t perft(int depth);

}  // namespace tavik
