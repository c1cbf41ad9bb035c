#pragma once
// Shared set-up of the fuzz targets: a scratch working folder, a quiet console, the engine
// started as the program starts it, and the consistency checks the targets make.

#include <cstddef>
#include <cstdint>
#include <string>

#include "base/types.h"
#include "position/game.h"

namespace tavik::fuzzing {

// Starts the engine once per process in the scratch working folder that tools/fuzz.sh makes
// (etc/ and log/ inside it): standard output to /dev/null, routine table, keys, small search
// settings.
void prepare_engine();
// Puts the engine back as prepare_engine left it: settings, position, the search's state and
// the turn, so that an input searches as it would first thing in a fresh process.
void reset_engine();
// Aborts (a finding) unless the board invariants hold and the key equals compute_hash.
void require_consistent_position(const char* after);
// Aborts with the message when the condition does not hold.
void require(bool condition, const char* message);
// The fuzzer's bytes as text (stopping at nothing: NUL bytes stay in the string).
std::string as_text(const std::uint8_t* data, std::size_t size);
// Writes text into a file of the scratch folder, such as "etc/games.txt".
void write_scratch_file(const char* path, const std::string& text);

// A copy of the game, compared as a position (position/same_position.h): everything a move
// made and taken back must leave as it was.
using PositionImage = Game;

inline PositionImage take_image() { return game; }
// Aborts unless the position is the one of the image.
void require_same_position(const PositionImage& image, const char* after);
// Asks the book for a move; a move it gives must be legal, and is played.
void play_book_move_if_any();

}  // namespace tavik::fuzzing
