/*
 * Fills the tables of random keys and folds the current position into one key by exclusive-or.
 * init_keys must run before compute_hash or make_move, since both read the shared tables.
 * make_move updates the key with the same terms that compute_hash gathers from scratch, so the two
 * must change together.
 */
#include "position/keys.h"

#include "base/random.h"
#include "position/position.h"

namespace tavik {

KeyTables key_tables;

namespace {

// One small value from -7 to 0 made from a single draw of the generator.
int random_part() { return static_cast<int>(next_random() * 8.0 * (-1.0 / 2147483648.0)); }

// A whole key: low half first.
HashKey random_hash_key() {
  HashKey key;
  key.low = random_key();
  key.high = random_key();
  return key;
}

// The castling bit of right 1..4.
constexpr int kRightBit[5] = {0, 1, 2, 4, 8};

}  // namespace

std::uint32_t random_key() {
  // Four draws, made one after the other, combined with wrap-around.
  const std::uint32_t first = static_cast<std::uint32_t>(random_part());
  // Separate statements fix the draw order; inside one sum the calls could run in any order.
  const std::uint32_t second = static_cast<std::uint32_t>(random_part());
  const std::uint32_t third = static_cast<std::uint32_t>(random_part());
  const std::uint32_t fourth = static_cast<std::uint32_t>(random_part());
  // Parts are negative, so borrows spread upwards: -1, 0, 0, 0 gives 0xffffffff.
  return first + 256u * second + 65536u * third + 16777216u * fourth;
}

void init_keys() {
  // Entries for kEmpty stay zero, so make_move can fold in the target square's key without testing
  // for a capture.
  for (auto& row : piece_keys)
    for (HashKey& key : row) key = HashKey{0, 0};
  for (HashKey& key : ep_keys) key = HashKey{0, 0};

  // Reordering these loops would change the keys drawn.
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    for (int file = 1; file <= 8; ++file) {
      for (int kind = kPawn; kind <= kKing; ++kind)
        for (int rank = 1; rank <= 8; ++rank)
          piece_keys[piece_code(colour, kind)][square_of(file, rank)] = random_hash_key();
      ep_keys[square_of(file, relative_rank[colour][3])] = random_hash_key();
    }
    color_keys[colour] = random_hash_key();
  }
  for (int right = 1; right <= 4; ++right) {
    castle_keys[right][0] = random_hash_key();
    castle_keys[right][1] = random_hash_key();
  }
}

HashKey compute_hash() {
  HashKey key{0, 0};
  for (int colour = kBlack; colour <= kWhite; ++colour) {
    for (int slot = 1; slot <= game.pieces_number[colour]; ++slot) {
      const Square square = game.pieces[colour][slot];
      // A captured piece leaves 0 in its slot while pieces_number stays unchanged.
      if (square != 0) xor_key(key, piece_keys[game.board[square]][square]);
    }
  }
  xor_key(key, ep_keys[game.ep_square[game.game_ply]]);
  const int castling = game.castle_status[game.game_ply];
  // An absent right counts too: castling 5 takes entry 1 for rights 1 and 3, entry 0 for 2 and 4.
  for (int right = 1; right <= 4; ++right)
    xor_key(key, castle_keys[right][(castling & kRightBit[right]) != 0 ? 1 : 0]);
  xor_key(key, color_keys[game.active_color]);
  return key;
}

void xor_key(HashKey& target, const HashKey& key) {
  target.low ^= key.low;
  target.high ^= key.high;
}

}  // namespace tavik
