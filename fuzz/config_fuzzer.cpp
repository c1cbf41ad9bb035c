// Fuzz target: the configuration reader on an arbitrary etc/config_file.txt, then the start
// position it names set up.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "frontend/config.h"
#include "frontend/io.h"
#include "fuzz/fuzz_support.h"
#include "position/fen.h"
#include "position/position.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::write_scratch_file("etc/config_file.txt", tavik::fuzzing::as_text(data, size));
  tavik::read_config();
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  if (tavik::maximum_depth < 0 || tavik::maximum_depth > 31 || tavik::maximum_quiet_depth < 0 ||
      tavik::minimum_depth < 0 ||
      2 * tavik::maximum_depth + 1 + tavik::maximum_quiet_depth >= tavik::kMaxSearchPly)
    std::abort();
  tavik::set_position(tavik::start_position);
  tavik::fuzzing::require_consistent_position("set_position of start_position");
  if (tavik::log_file != nullptr) {
    std::fclose(tavik::log_file);
    tavik::log_file = nullptr;
  }
  std::snprintf(tavik::start_position, sizeof tavik::start_position, "%s",
                tavik::kStandardStartPosition);
  tavik::fuzzing::reset_engine();
  return 0;
}
