#include "frontend/uci.h"

#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/io.h"
#include "base/message.h"
#include "base/platform.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "frontend/command_table.h"
#include "frontend/go_command.h"
#include "frontend/line_tokens.h"
#include "frontend/uci_options.h"
#include "position/fen.h"
#include "position/move_text.h"
#include "position/position.h"
#include "position/typed_move.h"
#include "search/computer_move.h"
#include "search/search_control.h"
#include "search/strong_search.h"
#include "search/time_management.h"

namespace tavik {

namespace {

// A move text longer than this is never a move of a "position" list.
constexpr std::size_t kLongestMoveText = 7;

// Does nothing: the command's line is only taken.
void take_only(const char*) {}

// The twelve UCI commands, in the order they are compared, with what each does when it comes
// in while the engine thinks (the search under way keeps the settings it started with).
constexpr Command kUciCommands[] = {
    {"debug", CommandMatch::kPrefix, [](const char*) { uci_nothing(); }, take_only},
    {"go", CommandMatch::kPrefix, [](const char* line) { uci_go(line); }},
    {"isready", CommandMatch::kWholeLine, [](const char*) { uci_isready(); },
     [](const char*) { uci_isready(); }},
    {"ponderhit", CommandMatch::kWholeLine, [](const char*) { uci_nothing(); },
     [](const char*) { hit_ponder(); }},
    {"position", CommandMatch::kPrefix, [](const char* line) { uci_position(line); }},
    {"quit", CommandMatch::kWholeLine, [](const char*) { quit_program(0); },
     [](const char*) { quit_after_move(); }},
    {"q", CommandMatch::kWholeLine, [](const char*) { quit_program(0); },
     [](const char*) { quit_after_move(); }},
    {"register", CommandMatch::kPrefix, [](const char*) { uci_nothing(); }, take_only},
    {"setoption", CommandMatch::kPrefix, [](const char* line) { uci_setoption(line); },
     [](const char* line) { uci_setoption(line); }},
    {"stop", CommandMatch::kWholeLine, [](const char*) { uci_nothing(); },
     [](const char*) { stop_search(); }},
    {"uci", CommandMatch::kWholeLine, [](const char*) { uci_uci(); }},
    {"ucinewgame", CommandMatch::kWholeLine, [](const char*) { uci_newgame(); }},
};

// Plays the moves of a "position" line that follow the word "moves", up to the first one
// that is not a legal move (or would make the game too long).
void play_position_moves(const char* moves_part) {
  const char* cursor = moves_part;
  next_token(cursor);  // the word "moves" itself
  if (!game.kings_valid) {
    if (next_token(cursor).text != nullptr) report_unplayable_position();
    return;
  }
  for (Token token = next_token(cursor); token.text != nullptr; token = next_token(cursor)) {
    const int length = static_cast<int>(token.length);
    char text[kLongestMoveText + 1];
    TypedMove played = TypedMove::kNotAMove;
    if (token.length <= kLongestMoveText) {
      std::memcpy(text, token.text, token.length);
      text[token.length] = '\0';
      played = play_move_text(text, ListsAfterMove::kAsMade);
    }
    if (played == TypedMove::kGameTooLong) {
      print_message("\n   ERROR : The game is too long, no more moves can be played.\n");
      return;
    }
    if (played != TypedMove::kPlayed) {
      print_message(
          "\n   ERROR : The move %.*s of the position command is not legal, the moves"
          " after it are dropped.\n",
          length, token.text);
      return;
    }
  }
}

}  // namespace

bool parse_uci_command(const char* line) { return run_command(kUciCommands, line); }

bool take_uci_command_while_thinking(const char* line) {
  return run_command_while_thinking(kUciCommands, line);
}

void uci_uci() {
  // At the console the prompt waits at the end of its line: the identification starts a line
  // of its own.
  if (!uci_mode) routines.print_out(true, "\n");
  show_board = false;
  forced_mode = true;
  uci_mode = true;
  routines.print_out(true, "id name %s %s\n", kProgramName, kVersion);
  routines.print_out(true, "id author %s\n", kAuthor);
  print_uci_options();
  routines.print_out(true, "uciok\n");
}

void uci_isready() { routines.print_out(true, "readyok\n"); }

void uci_newgame() {
  game.chess960 = uci_chess960;
  routines.set_position(start_position);
  base_time = 0;
  clear_strong_search();
}

void uci_go(const char* line) {
  SearchLimits limits;
  if (!read_go_line(line, limits)) return;
  // In UCI mode "go" only answers: the position stays as "position" set it up. Analysis never
  // takes a book move.
  limits.keep_position = uci_mode;
  limits.no_book = limits.infinite || limits.ponder || uci_analyse_mode;
  game.computer_color = game.active_color;
  computer_move(limits);
}

void uci_position(const char* line) {
  const char* moves_part = std::strstr(line, "moves");
  // The game is one of Chess960 as UCI_Chess960 says (a FEN with the files of the rooks makes
  // it one too); a refused FEN leaves it as it was.
  const bool chess960_before = game.chess960;
  game.chess960 = uci_chess960;
  if (std::strstr(line, "startpos") != nullptr) {
    routines.set_position(start_position);
  } else if (const char* fen = std::strstr(line, "fen"); fen != nullptr) {
    // The FEN is the text after the word "fen", up to the "moves" part when one follows.
    fen += 3;
    std::size_t length = std::strlen(fen);
    if (moves_part != nullptr && moves_part >= fen)
      length = static_cast<std::size_t>(moves_part - fen);
    if (length > kLineSize - 1) length = kLineSize - 1;
    char text[kLineSize];
    std::memcpy(text, fen, length);
    text[length] = '\0';
    // A refused position changes nothing: the moves after it are not played either.
    if (!set_up_position(text)) {
      game.chess960 = chess960_before;
      return;
    }
  } else {
    game.chess960 = chess960_before;
    print_message("\n   ERROR : The position command needs startpos or fen.\n");
    return;
  }
  if (moves_part == nullptr) return;
  play_position_moves(moves_part);
  routines.build_piece_lists();
}

void uci_nothing() {}

}  // namespace tavik
