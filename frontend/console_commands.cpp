#include "frontend/console_commands.h"

#include <cstdio>

#include "base/config.h"
#include "base/data_files.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "frontend/board_display.h"
#include "frontend/command_table.h"
#include "frontend/play_commands.h"
#include "frontend/uci.h"
#include "position/position.h"

namespace tavik {

namespace {

// "board": shows the board from now on and draws it at once.
void show_board_command(const char*) {
  show_board = true;
  show_board_on_streams();
}

void no_board_command(const char*) {
  show_board = false;
  print_message("\n   %s will not show the board.\n", kProgramName);
}

void book_command(const char*) {
  book_use = true;
  print_message("\n   %s will use book moves.\n", kProgramName);
}

void no_book_command(const char*) {
  book_use = false;
  print_message("\n   %s will not use book moves.\n", kProgramName);
}

// "force": switches forced mode; the engine takes the side that is not to move.
void force_command(const char*) {
  forced_mode = !forced_mode;
  game.computer_color = game.active_color ^ 1;
  if (forced_mode) {
    print_message("\n   %s is in forced mode.\n", kProgramName);
  } else {
    print_message("\n   %s is not in forced mode.\n", kProgramName);
  }
}

// "game": lists the half-moves of the game, oldest first.
void game_command(const char*) {
  if (game.game_ply == 0) {
    routines.print_out(true, "\n   The game list is empty.\n");
    return;
  }
  routines.print_out(true, "\n");
  for (int ply = 1; ply <= game.game_ply; ++ply) {
    char row[kMoveRowSize];
    write_move_row(game.move_history[ply - 1], row);
    routines.print_out(true, "%2d %s\n", ply, row);
  }
}

// "help": prints the help file but its comment lines and a last line without a line feed.
void help_command(const char*) {
  routines.print_out(true, "\n");
  std::FILE* file = open_data_file(kHelpFile, "r");
  bool read_whole = false;
  if (file != nullptr) {
    char line[kLineSize];
    while (std::fgets(line, kLineSize, file) != nullptr) {
      if (std::feof(file)) break;  // the read reached the end: a last line without line feed
      if (line[0] == '#') continue;
      routines.print_out(true, "%s", line);
    }
    read_whole = !std::ferror(file);
    std::fclose(file);
  }
  // A file that opens but cannot be read (a folder, an I/O error) is told as a missing one.
  if (!read_whole)
    print_message("ERROR : %s can't open the help file %s\n", kProgramName, kHelpFile);
}

void make_book_command(const char*) { routines.make_book(); }

// "new": a new game from the configured start position.
void new_command(const char*) {
  uci_newgame();
  print_message("\n   %s will play a new game.\n", kProgramName);
  show_board_on_streams();
}

// "play": the engine plays the side to move, now and from then on.
void play_command(const char*) {
  game.computer_color = game.active_color;
  routines.computer_move();
}

void quit_command(const char*) { quit_program(0); }

// The console commands, in the order they are compared.
constexpr Command kConsoleCommands[] = {
    {"board", CommandMatch::kWholeLine, show_board_command},
    {"no board", CommandMatch::kWholeLine, no_board_command},
    {"book", CommandMatch::kWholeLine, book_command},
    {"no book", CommandMatch::kWholeLine, no_book_command},
    {"force", CommandMatch::kWholeLine, force_command},
    {"game", CommandMatch::kWholeLine, game_command},
    {"help", CommandMatch::kWholeLine, help_command},
    {"h", CommandMatch::kWholeLine, help_command},
    {"makebook", CommandMatch::kWholeLine, make_book_command},
    {"new", CommandMatch::kWholeLine, new_command},
    {"play", CommandMatch::kWholeLine, play_command},
    {"quit", CommandMatch::kWholeLine, quit_command},
    {"q", CommandMatch::kWholeLine, quit_command},
    {"undo", CommandMatch::kWholeLine, undo_command},
    {"remove", CommandMatch::kWholeLine, remove_command},
    {"setboard", CommandMatch::kWord, setboard_command},
    {"chess960", CommandMatch::kWord, chess960_command},
    {"st", CommandMatch::kWord, st_command},
    {"sd", CommandMatch::kWord, sd_command},
    {"level", CommandMatch::kWord, level_command},
    {"search", CommandMatch::kWord, search_command},
    {"pgnsave", CommandMatch::kWord, pgnsave_command},
    {"pgnload", CommandMatch::kWord, pgnload_command},
};

}  // namespace

bool parse_console_command(const char* line) { return run_command(kConsoleCommands, line); }

}  // namespace tavik
