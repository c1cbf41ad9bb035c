#pragma once
// The input read while the engine thinks: the search's hook that takes the lines come in
// meanwhile and carries out those that act at once.

namespace tavik {

// Takes the lines that have come in while the engine thinks, and with wait set waits for one;
// true when the input has ended (every line before its end taken).
bool take_input_while_thinking(bool wait);

}  // namespace tavik
