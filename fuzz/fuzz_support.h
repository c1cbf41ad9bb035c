#pragma once
// Shared set-up of the fuzz targets: a scratch working folder, a quiet console, the engine
// started as the program starts it, and the consistency check every target ends with.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavik::fuzzing {

// Starts the engine once per process in the scratch working folder that tools/fuzz.sh makes
// (etc/ and log/ inside it): standard output to /dev/null, routine table, keys, small search
// settings.
void prepare_engine();
// Puts settings and position back as prepare_engine left them.
void reset_engine();
// Aborts (a finding) unless the board invariants hold and the key equals compute_hash.
void require_consistent_position(const char* after);
// The fuzzer's bytes as text (stopping at nothing: NUL bytes stay in the string).
std::string as_text(const std::uint8_t* data, std::size_t size);
// Writes text into a file of the scratch folder, such as "etc/games.txt".
void write_scratch_file(const char* path, const std::string& text);

}  // namespace tavik::fuzzing
