#pragma once
// Zobrist keys: the random key tables, drawn once at start-up, and the key of a position.

#include <cstdint>

#include "base/types.h"

namespace tavik {

// A row of piece_keys: the 120 cells of the mailbox and padding, so that the entry of a piece
// code and square is found with a shift (code x 128 + square) rather than a multiplication.
constexpr int kKeyRow = 128;
extern HashKey piece_keys[15][kKeyRow];  // by PieceCode and Square
extern HashKey ep_keys[kBoardCells];     // by en-passant Square; ep_keys[0] is 0
extern HashKey color_keys[2];            // by active_color
extern HashKey castle_keys[5][2];        // by right 1..4 and presence 0 or 1

// One 32-bit key half made from four draws of the pseudo-random generator.
std::uint32_t random_key();
// Draws every key of the tables, in their fixed order (after seed_random(4)).
void init_keys();
// The key of the current position, computed from scratch.
HashKey compute_hash();
// Exclusive-or of key into target.
void xor_key(HashKey& target, const HashKey& key);

}  // namespace tavik
