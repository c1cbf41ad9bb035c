// Fuzz target: a sequence of input lines through the typed-move path and the UCI, console and
// debug readers, as the main loop hands them over (with the engine's turn in between), the
// position checked after every line.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "frontend/config.h"
#include "frontend/main_loop.h"
#include "frontend/routine_table.h"
#include "fuzz/fuzz_support.h"
#include "position/position.h"

namespace {

// Lines left out: those that end the process, and those that only take long by design
// (the 50-million-generation timing test, the bench, and perft deeper than 3).
bool is_left_out(const std::string& line) {
  if (line == "quit" || line == "q" || line == "test" || line == "bench") return true;
  if (line.rfind("perft", 0) == 0) {
    const char* digits = line.c_str() + 5;
    while (*digits == ' ') ++digits;
    return std::atoi(digits) > 3 || std::strlen(digits) > 2;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::reset_engine();
  const std::string text = tavik::fuzzing::as_text(data, size);
  std::size_t start = 0;
  int lines = 0;
  while (start <= text.size() && lines < 64) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (line.size() > tavik::kLineSize - 1) line.resize(tavik::kLineSize - 1);
    start = end + 1;
    ++lines;
    if (is_left_out(line)) continue;
    if (tavik::computer_color == tavik::active_color && !tavik::forced_mode &&
        tavik::result == 0)
      tavik::routines.computer_move();
    tavik::handle_input_line(line.c_str());
    tavik::fuzzing::require_consistent_position(line.c_str());
  }
  return 0;
}
