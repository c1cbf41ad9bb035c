#pragma once
// The tables the three command readers are made of: a command word, how a line must match
// it, and the routine that carries the command out.

#include <cstddef>

#include "base/types.h"

namespace tavik {

enum class CommandMatch {
  kWholeLine,  // the line is exactly the word
  kPrefix,     // the line begins with the word
  kWord,       // the line is the word, or the word followed by a blank and arguments
};

struct Command {
  const char* word;
  CommandMatch match;
  void (*run)(const char* line);  // receives the whole line
  // What the command does when it comes in while the engine thinks; null: the line waits for
  // the move. While thinking, a command matched by prefix is matched as a word.
  void (*while_thinking)(const char* line) = nullptr;
};

// Runs the first command of the table that the line matches; false when none does.
bool run_command(const Command* table, std::size_t count, const char* line);

template <std::size_t N>
bool run_command(const Command (&table)[N], const char* line) {
  return run_command(table, N, line);
}

// Carries out, as the engine thinks, the command of the table that the line names and that
// acts while thinking; false when there is none (the line then waits).
bool run_command_while_thinking(const Command* table, std::size_t count, const char* line);

template <std::size_t N>
bool run_command_while_thinking(const Command (&table)[N], const char* line) {
  return run_command_while_thinking(table, N, line);
}

// The move as the game list and the move list show it: origin, "x" for a capture or "-",
// target, and the promotion letter or a blank (such as "e2-e4 " or "b7xa8q"). text holds
// kMoveRowSize characters.
constexpr int kMoveRowSize = 16;
void write_move_row(const Move& move, char* text);

}  // namespace tavik
