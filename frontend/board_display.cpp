/*
 * Draws the position as a text grid, rank 8 at the top, with game state beside some of the ranks.
 * display_board prints the eight cells of a rank, then has write_side_text finish that same line
 * before the separator goes out. show_board_on_streams decides which streams get the picture. The
 * position comes from the shared game record.
 */
#include "frontend/board_display.h"

#include "base/config.h"
#include "base/io.h"
#include "base/routine_table.h"
#include "position/position.h"

namespace tavik {

namespace {

constexpr const char* kSeparator = "   |---+---+---+---+---+---+---+---|";
constexpr const char* kFileLetters = "       a   b   c   d   e   f   g   h\n";

// Piece symbols by piece code: white upper case, black lower case, anything else a blank.
constexpr const char* kPieceSymbols[16] = {" ", "p", "n", "b", "r", "q", "k", " ",
                                           " ", "P", "N", "B", "R", "Q", "K", " "};

// The text beside a rank line: diagnostics in test mode, the ply and the side to move always.
void write_side_text(std::FILE* stream, int rank) {
  switch (rank) {
    case 7:
      // Dividing by 100.0 rather than 100 keeps the fraction: a score of 25 prints as 0.25.
      if (test_mode) print_to(stream, " %.2f (static evaluation)", routines.evaluate() / 100.0);
      break;
    case 6:
      if (!test_mode) break;
      if (routines.is_repetition())
        print_to(stream, " Game is draw");
      else
        print_to(stream, " %d (halfmove)", game.halfmove);
      break;
    case 4:
      if (test_mode)
        print_to(stream, " %8x, %8x (hash value)", game.h_position.low, game.h_position.high);
      break;
    case 3:
      if (test_mode) print_to(stream, " %x (castle_status)", game.castle_status[game.game_ply]);
      break;
    case 2: print_to(stream, " %d (game_ply)", game.game_ply); break;
    case 1:
      print_to(stream, "%s", game.active_color == kWhite ? " WHITE to move" : " BLACK to move");
      break;
    default: break;
  }
}

}  // namespace

void display_board(std::FILE* stream) {
  print_to(stream, "\n  %s\n", kSeparator);
  for (int rank = 8; rank >= 1; --rank) {
    print_to(stream, "   %d |", rank);
    // Ranks lie ten cells apart: a1 is 10 + 11 + 0 = 21, h8 is 80 + 11 + 7 = 98. The mask keeps
    // the symbol index within 0..15.
    for (int file = 0; file < 8; ++file)
      print_to(stream, " %s |", kPieceSymbols[game.board[10 * rank + 11 + file] & 15]);
    write_side_text(stream, rank);
    print_to(stream, "\n  %s\n", kSeparator);
  }
  print_to(stream, "%s", kFileLetters);
}

void show_board_on_streams() {
  if (show_board) display_board(stdout);
  // The pointer is tested as well because display_board writes to its stream unchecked.
  if (log_use && log_file != nullptr) display_board(log_file);
}

}  // namespace tavik
