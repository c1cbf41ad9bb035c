#pragma once
// The hash-collision test over the games file.

namespace tavik {

// Replays every game of etc/games.txt and reports the positions whose keys collide in
// log/hash_test.txt; leaves the configured start position set up.
void hash_test();

}  // namespace tavik
