// Fuzz target: a sequence of input lines through the typed-move path and the UCI, console and
// debug readers, as the main loop hands them over (with the engine's turn in between), the
// position checked after every line, and the text printed written to the log as well. The
// searches stay tiny (depth 2, 20 ms), whatever the lines ask for.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "base/config.h"
#include "base/input.h"
#include "base/io.h"
#include "base/routine_table.h"
#include "frontend/main_loop.h"
#include "fuzz/fuzz_support.h"
#include "position/fen.h"
#include "position/position.h"
#include "position/san.h"

namespace {

// The most lines one input runs: enough typed moves to reach the longest game.
constexpr int kMostLines = tavik::kLongestGame + 64;

// The depth "perft N" asks for, as the command reads it (digits after one blank, saturated
// past 64); 0 when the line is no perft with a depth.
int perft_depth(const std::string& line) {
  if (line.compare(0, 6, "perft ") != 0 || line.size() == 6) return 0;
  int depth = 0;
  for (std::size_t i = 6; i < line.size(); ++i) {
    if (line[i] < '0' || line[i] > '9') return 0;
    depth = depth * 10 + (line[i] - '0');
    if (depth > 64) depth = 65;
  }
  return depth;
}

// Lines left out: those that end the process, those that only take long by design
// (the 50-million-generation timing test, the bench, perft deeper than 2, a thinking time set
// with "st"), and PGN files outside the scratch folder. Perft lines
// that the command refuses (no depth, deeper than 64) stay in.
bool is_left_out(const std::string& line) {
  if (line == "quit" || line == "q" || line == "test" || line == "bench") return true;
  // A thinking time of seconds would make every later search take that long.
  if (line.compare(0, 3, "st ") == 0) return true;
  // PGN files only in the scratch folder: a path could name any file of the machine.
  if ((line.compare(0, 8, "pgnsave ") == 0 || line.compare(0, 8, "pgnload ") == 0) &&
      (line.find('/') != std::string::npos || line.find('\\') != std::string::npos))
    return true;
  const int depth = perft_depth(line);
  return depth > 2 && depth <= 64;
}

// True when the line may change the game position: a typed move (in coordinates or algebraic
// notation), a search or book move, a new position (set up or loaded), a take-back, the replay
// of the games file. Every other
// line must leave the position exactly as it was (the debug commands make and unmake moves on
// it).
bool may_change_position(const std::string& line) {
  if (tavik::is_move_shaped(line.c_str()) || tavik::is_move_text(line.c_str())) return true;
  if (line.compare(0, 2, "go") == 0 || line.compare(0, 8, "position") == 0) return true;
  if (line.compare(0, 8, "setboard") == 0 || line.compare(0, 7, "pgnload") == 0) return true;
  return line == "ucinewgame" || line == "new" || line == "play" || line == "htest" ||
         line == "undo" || line == "remove";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  tavik::fuzzing::prepare_engine();
  tavik::fuzzing::reset_engine();
  // Everything printed also goes through the log's line writer (the log is emptied per input).
  tavik::log_use = true;
  tavik::fuzzing::require(tavik::open_log(), "the log cannot be opened");
  const std::string text = tavik::fuzzing::as_text(data, size);
  std::size_t start = 0;
  int lines = 0;
  while (start <= text.size() && lines < kMostLines) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    // As the main loop reads it: a longer line than the input buffer holds is dropped, a
    // carriage return before the line feed too, a NUL byte ends the text, and in UCI mode
    // blanks are squeezed.
    std::string line = text.substr(start, end - start);
    start = end + 1;
    ++lines;
    if (line.size() > tavik::kInputLineSize - 1) continue;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line = line.c_str();
    if (tavik::uci_mode) {
      char squeezed[tavik::kInputLineSize];
      std::memcpy(squeezed, line.c_str(), line.size() + 1);
      tavik::squeeze_blanks(squeezed);
      line = squeezed;
    }
    if (is_left_out(line)) continue;
    if (tavik::game.computer_color == tavik::game.active_color && !tavik::forced_mode &&
        tavik::game.result == 0 && tavik::game.kings_valid)
      tavik::routines.computer_move();
    tavik::fuzzing::require_consistent_position("the engine's move");
    const tavik::fuzzing::PositionImage before = tavik::fuzzing::take_image();
    tavik::handle_input_line(line.c_str());
    tavik::fuzzing::require_consistent_position(line.c_str());
    if (!may_change_position(line)) tavik::fuzzing::require_same_position(before, line.c_str());
    tavik::fuzzing::require(tavik::game.game_ply <= tavik::kLongestGame, "the game is too long");
  }
  tavik::close_log();
  tavik::log_use = false;
  return 0;
}
