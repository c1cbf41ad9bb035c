#include "frontend/thinking_input.h"

#include "base/config.h"
#include "base/input.h"
#include "base/io.h"
#include "frontend/uci.h"
#include "search/search_control.h"

namespace tavik {

namespace {

// What becomes of a line that comes in while the engine thinks. The UCI commands that act
// while thinking are carried out at once (the search under way keeps the settings it started
// with); any other line waits, and the lines after it wait behind it, so that a script's
// commands keep their order. While the engine searches until told ("go infinite", pondering),
// such a line ends the search as "stop" would: the interface has moved on. Once the search is
// to end, every line waits, unless the answer waits for "stop" or "ponderhit" (a limit ended
// a search that only they answer).
LineUse look_at_line(char* line) {
  if (search_stopped && !answer_held()) return LineUse::kHeld;
  if (uci_mode) squeeze_blanks(line);
  if (!take_uci_command_while_thinking(line)) {
    stop_search_until_told();
    return LineUse::kHeld;
  }
  log_input_line(line);
  return LineUse::kTaken;
}

}  // namespace

bool take_input_while_thinking(bool wait) {
  if (wait) return !look_at_new_lines(look_at_line, true);
  // An interface's commands are taken while thinking. At the console lines wait for the move,
  // but for a search that only "stop" ends; the end of the input, with no line waiting before
  // it, ends the search and then the run.
  if (!uci_mode && !search_limits.infinite && !pondering) return input_exhausted_now();
  look_at_new_lines(look_at_line, false);
  return input_exhausted();
}

}  // namespace tavik
