#pragma once
// Zobrist keys: the random key tables, drawn once at start-up, and the key of a position.

#include <cstdint>

#include "base/types.h"

namespace tavik {

// A row of piece_keys: the 120 cells of the mailbox and padding, so that the entry of a piece
// code and square is found with a shift (code x 128 + square) rather than a multiplication.
constexpr int kKeyRow = 128;

// The key tables, drawn once by init_keys and never changed afterwards.
struct KeyTables {
  HashKey piece[15][kKeyRow];  // by PieceCode and Square
  HashKey ep[kBoardCells];     // by en-passant Square; ep[0] is 0
  HashKey color[2];            // by active_color
  HashKey castle[5][2];        // by right 1..4 and presence 0 or 1
};
extern KeyTables key_tables;
inline constexpr auto& piece_keys = key_tables.piece;
inline constexpr auto& ep_keys = key_tables.ep;
inline constexpr auto& color_keys = key_tables.color;
inline constexpr auto& castle_keys = key_tables.castle;

// One 32-bit key half made from four draws of the pseudo-random generator.
std::uint32_t random_key();
// Draws every key of the tables, in their fixed order (after seed_random(4)).
void init_keys();
// The key of the current position, computed from scratch.
HashKey compute_hash();
// Exclusive-or of key into target.
void xor_key(HashKey& target, const HashKey& key);

}  // namespace tavik
