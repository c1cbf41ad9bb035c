// Fuzz target: the configuration reader on an arbitrary etc/config_file.txt, then the start
// position it names set up and, when it is playable, one engine move under the settings read
// (with the depths and times cut down so that each input runs fast: negative and tiny values
// stay as they are).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "base/config.h"
#include "base/io.h"
#include "base/routine_table.h"
#include "fuzz/fuzz_support.h"
#include "position/fen.h"
#include "position/position.h"

namespace {

void cut_down(int& value, int most) {
  if (value > most) value = most;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::write_scratch_file("etc/config_file.txt", tavik::fuzzing::as_text(data, size));
  tavik::read_config();
  if (std::freopen("/dev/null", "w", stdout) == nullptr) std::abort();
  tavik::fuzzing::require(
      tavik::maximum_depth >= 0 && tavik::maximum_depth <= 31 && tavik::maximum_quiet_depth >= 0 &&
          tavik::minimum_depth >= 0 &&
          2 * tavik::maximum_depth + 1 + tavik::maximum_quiet_depth < tavik::kMaxSearchPly,
      "depth settings out of the range of the search tables");
  tavik::routines.set_position(tavik::start_position);
  tavik::fuzzing::require_consistent_position("set_position of start_position");

  if (tavik::game.kings_valid) {
    cut_down(tavik::maximum_depth, 2);
    cut_down(tavik::minimum_depth, 1);
    cut_down(tavik::maximum_quiet_depth, 4);
    cut_down(tavik::maximum_search_time, 20);
    cut_down(tavik::time_in_console_mode, 20);
    tavik::game.computer_color = tavik::game.active_color;
    tavik::routines.computer_move();
    tavik::fuzzing::require_consistent_position("the engine's move");
  }

  tavik::close_log();
  std::snprintf(tavik::start_position, sizeof tavik::start_position, "%s",
                tavik::kStandardStartPosition);
  tavik::fuzzing::reset_engine();
  return 0;
}
