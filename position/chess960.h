#pragma once
// The 960 start positions of Chess960 by their numbers (0 to 959, 518 the start position of
// standard chess).

namespace tavik {

constexpr int kChess960Positions = 960;

// Writes the FEN of the start position numbered `number` (0 to 959) into text (at least 64
// characters), its castling rights as the files of the rooks (Shredder-FEN).
void chess960_start_fen(int number, char* text);

}  // namespace tavik
