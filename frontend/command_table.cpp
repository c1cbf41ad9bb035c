/*
 * Finds the command that a line names by scanning a table in order, then calls the routine stored
 * with it. Both lookups test entries through matches and stop at the first hit, so table order
 * decides when two entries fit one line. write_move_row stands apart and formats a move for the
 * lists.
 */
#include "frontend/command_table.h"

#include <cstdio>
#include <cstring>

#include "position/move_text.h"
#include "position/tables.h"

namespace tavik {

namespace {

// True when the line matches the command's word in the command's way.
bool matches(const Command& command, CommandMatch match, const char* line) {
  const std::size_t length = std::strlen(command.word);
  switch (match) {
    case CommandMatch::kWholeLine: return std::strcmp(line, command.word) == 0;
    case CommandMatch::kPrefix: return std::strncmp(line, command.word, length) == 0;
    case CommandMatch::kWord:
      // Equal first characters prove that the line is at least as long as the word, so
      // line[length] is at worst the terminator. For "st", the line "st 5" matches and "stop" does
      // not.
      return std::strncmp(line, command.word, length) == 0 &&
             (line[length] == '\0' || line[length] == ' ');
  }
  return false;
}

}  // namespace

bool run_command(const Command* table, std::size_t count, const char* line) {
  for (std::size_t i = 0; i < count; ++i) {
    if (!matches(table[i], table[i].match, line)) continue;
    table[i].run(line);
    return true;
  }
  return false;
}

bool run_command_while_thinking(const Command* table, std::size_t count, const char* line) {
  for (std::size_t i = 0; i < count; ++i) {
    const Command& command = table[i];
    // Skipped before matching, so a later entry can still take the line.
    if (command.while_thinking == nullptr) continue;
    const CommandMatch match =
        command.match == CommandMatch::kPrefix ? CommandMatch::kWord : command.match;
    if (!matches(command, match, line)) continue;
    command.while_thinking(line);
    return true;
  }
  return false;
}

void write_move_row(const Move& move, char* text) {
  constexpr char kPromotionLetter[8] = {' ', ' ', 'n', 'b', 'r', 'q', ' ', ' '};
  const char promotion = move.type == kPromotion ? kPromotionLetter[kind_of(move.promotion)] : ' ';
  // An origin outside the board falls back to cell 0, which keeps the file and rank lookups in
  // range.
  const Square from = move.from < kBoardCells ? move.from : 0;
  // Castling in Chess960 shows as the king taking its rook.
  const Square written = written_target(move);
  const Square to = written < kBoardCells ? written : 0;
  // File 5 gives 5 + 96 = 101, the letter e.
  std::snprintf(text, kMoveRowSize, "%c%d%c%c%d%c", file_of[from] + 96, rank_of[from],
                move.captured_slot != 0 ? 'x' : '-', file_of[to] + 96, rank_of[to], promotion);
}

}  // namespace tavik
