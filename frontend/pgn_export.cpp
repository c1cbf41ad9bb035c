#include "frontend/pgn_export.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/config.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "frontend/file_argument.h"
#include "position/draw_rules.h"
#include "position/fen.h"
#include "position/game_replay.h"
#include "position/legal_moves.h"
#include "position/position.h"
#include "position/san.h"

namespace tavik {

namespace {

// Movetext lines stay below 80 characters.
constexpr std::size_t kLongestLine = 79;

// The PGN text being written: a bounded buffer that remembers whether everything fitted.
struct PgnText {
  char* text;
  std::size_t size;
  std::size_t length = 0;
  std::size_t line_length = 0;  // of the movetext line being filled
  bool fits = true;
  bool first_move = true;
  const char* result = "*";
};

void append(PgnText& pgn, const char* part) {
  const std::size_t length = std::strlen(part);
  if (!pgn.fits || pgn.length + length + 1 > pgn.size) {
    pgn.fits = false;
    return;
  }
  std::memcpy(pgn.text + pgn.length, part, length + 1);
  pgn.length += length;
}

void append_tag(PgnText& pgn, const char* name, const char* value) {
  append(pgn, "[");
  append(pgn, name);
  append(pgn, " \"");
  append(pgn, value);
  append(pgn, "\"]\n");
}

// Appends a movetext token, on a new line when the current one would reach 80 characters.
void append_token(PgnText& pgn, const char* token) {
  const std::size_t length = std::strlen(token);
  if (pgn.line_length > 0 && pgn.line_length + 1 + length > kLongestLine) {
    append(pgn, "\n");
    pgn.line_length = 0;
  }
  if (pgn.line_length > 0) {
    append(pgn, " ");
    ++pgn.line_length;
  }
  append(pgn, token);
  pgn.line_length += length;
}

// Before each move of the replay: its number where one is due, and its SAN.
void write_move(const Move& move, void* context) {
  PgnText& pgn = *static_cast<PgnText*>(context);
  char san[kSanSize];
  move_to_san(move, san);
  // A move number stays on the line of its move.
  char token[kSanSize + 24];
  if (game.active_color == kWhite || pgn.first_move)
    std::snprintf(token, sizeof token, game.active_color == kWhite ? "%d. %s" : "%d... %s",
                  game.fullmove, san);
  else
    std::snprintf(token, sizeof token, "%s", san);
  pgn.first_move = false;
  append_token(pgn, token);
}

// The game's result in PGN: a mate, stalemate or dead position on the board, a draw the
// engine declared, or "*" while the game goes on.
const char* result_text() {
  if (game.kings_valid && !for_each_legal_move([](const Move&) { return true; })) {
    if (!side_to_move_in_check()) return "1/2-1/2";
    return game.active_color == kWhite ? "0-1" : "1-0";
  }
  if (game.result == kFiftyMoveDraw || game.result == kRepetitionDraw) return "1/2-1/2";
  if (game.kings_valid && insufficient_material()) return "1/2-1/2";
  return "*";
}

// After the last move: the result the game has reached.
void note_result(void* context) { static_cast<PgnText*>(context)->result = result_text(); }

// The player of a colour: the engine for the colour it plays, the user for the other; in
// forced mode, where the user types both sides, neither is known.
const char* player_of(int colour) {
  static char engine_name[64];
  std::snprintf(engine_name, sizeof engine_name, "%s %s", kProgramName, kVersion);
  if (forced_mode) return "?";
  return colour == game.computer_color ? engine_name : "Player";
}

// Today's date as PGN writes it (YYYY.MM.DD), "????.??.??" when the clock cannot tell.
void write_date(char* text, std::size_t size) {
  const std::time_t now = std::time(nullptr);
  const std::tm* local = now != static_cast<std::time_t>(-1) ? std::localtime(&now) : nullptr;
  if (local == nullptr || std::strftime(text, size, "%Y.%m.%d", local) == 0)
    std::snprintf(text, size, "????.??.??");
}

// The text of the moves, and the whole PGN text of "pgnsave".
char pgn_moves[kPgnTextSize];
char pgn_text[kPgnTextSize];

}  // namespace

std::size_t write_game_pgn(char* text, std::size_t size) {
  if (size > 0) text[0] = '\0';
  // The moves first, then the tags, which name the result, and the moves after them.
  PgnText moves{pgn_moves, sizeof pgn_moves};
  if (!walk_game(write_move, note_result, &moves)) return 0;
  append_token(moves, moves.result);
  if (!moves.fits) return 0;
  PgnText pgn{text, size};
  const char* const result_token = moves.result;
  char date[16];
  write_date(date, sizeof date);
  append_tag(pgn, "Event", "Tavik console game");
  append_tag(pgn, "Site", "?");
  append_tag(pgn, "Date", date);
  append_tag(pgn, "Round", "-");
  append_tag(pgn, "White", player_of(kWhite));
  append_tag(pgn, "Black", player_of(kBlack));
  append_tag(pgn, "Result", result_token);
  if (game.chess960) append_tag(pgn, "Variant", "Chess960");
  if (game.chess960 || std::strcmp(game.setup_fen, kStandardStartPosition) != 0) {
    append_tag(pgn, "SetUp", "1");
    append_tag(pgn, "FEN", game.setup_fen);
  }
  append(pgn, "\n");
  append(pgn, moves.text);
  append(pgn, "\n");
  return pgn.fits ? pgn.length : 0;
}

void save_game_pgn(const char* file_name) {
  if (!check_file_name("pgnsave", file_name)) return;
  const std::size_t length = write_game_pgn(pgn_text, sizeof pgn_text);
  if (length == 0) {
    print_message("\n   ERROR : The game could not be written as PGN.\n");
    return;
  }
  SafeFile file;
  if (!open_safe_file(file, file_name)) {
    report_write_error(file_name, file.error);
    return;
  }
  safe_write(file, "%s", pgn_text);
  if (!commit_safe_file(file)) return;
  print_message("\n   %s saved the game in %s.\n", kProgramName, file_name);
}

}  // namespace tavik
