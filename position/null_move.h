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
  const int ply = game.game_ply;
  claim_halfmove_slot(ply);
  game.move_history[ply] = Move{};
  std::memcpy(game.placement_history[ply], game.placement_value, sizeof game.placement_value);
  game.game_ply = ply + 1;
  game.halfmove_stack[game.search_ply] = game.halfmove;
  game.halfmove = 0;
  const std::uint64_t key = key_bits(game.h_position) ^ key_bits(ep_keys[game.ep_square[ply]]) ^
                            key_bits(color_keys[0]) ^ key_bits(color_keys[1]);
  game.castle_status[ply + 1] = game.castle_status[ply];
  game.ep_square[ply + 1] = 0;
  game.h_position = to_key(key);
  game.h_position_history[ply + 1] = game.h_position;
  game.fullmove += game.active_color ^ 1;
  game.active_color ^= 1;
  compiler_barrier();
}

// Takes back the null move just made.
inline void unmake_null_move() {
  using namespace make_move_detail;
  compiler_barrier();
  const int ply = --game.game_ply;
  game.h_position = game.h_position_history[ply];
  game.halfmove = game.halfmove_stack[game.search_ply];
  release_halfmove_slot(ply);
  game.fullmove -= game.active_color;
  game.active_color ^= 1;
}

// True when the move of the record at ply is a null move.
inline bool is_null_move_at(int ply) { return ply >= 0 && game.move_history[ply].code == 0; }

}  // namespace tavik
