#pragma once
// The null move: the side to move passes. The strong search plays it to see whether the
// position is so good that even a free move for the opponent keeps it above beta. It is
// pushed onto the game record like a move (an all-zero record), so that the key, the side to
// move and the en-passant square change as for a move, and the halfmove clock starts again,
// so that no repetition is counted across it.

#include <cstring>

#include "position/keys.h"
#include "position/make_move.h"
#include "position/position.h"

namespace tavik {

// Passes the move: the side to move changes, an en-passant square is gone.
inline void make_null_move() {
  using namespace make_move_detail;
  const int ply = game_ply;
  claim_halfmove_slot(ply);
  move_history[ply] = Move{};
  std::memcpy(placement_history[ply], placement_value, sizeof placement_value);
  game_ply = ply + 1;
  halfmove_stack[search_ply] = halfmove;
  halfmove = 0;
  const std::uint64_t key = key_bits(h_position) ^ key_bits(ep_keys[ep_square[ply]]) ^
                            key_bits(color_keys[0]) ^ key_bits(color_keys[1]);
  castle_status[ply + 1] = castle_status[ply];
  ep_square[ply + 1] = 0;
  h_position = to_key(key);
  h_position_history[ply + 1] = h_position;
  fullmove += active_color ^ 1;
  active_color ^= 1;
  compiler_barrier();
}

// Takes back the null move just made.
inline void unmake_null_move() {
  using namespace make_move_detail;
  compiler_barrier();
  const int ply = --game_ply;
  h_position = h_position_history[ply];
  halfmove = halfmove_stack[search_ply];
  release_halfmove_slot(ply);
  fullmove -= active_color;
  active_color ^= 1;
}

// True when the move of the record at ply is a null move.
inline bool is_null_move_at(int ply) { return ply >= 0 && move_history[ply].code == 0; }

}  // namespace tavik
