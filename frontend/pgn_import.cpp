#include "frontend/pgn_import.h"

#include <cctype>
#include <cerrno>
#include <cstring>

#include "base/config.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "frontend/board_display.h"
#include "frontend/file_argument.h"
#include "position/fen.h"
#include "position/game.h"
#include "position/game_move.h"
#include "position/position.h"
#include "position/san.h"

namespace tavik {

namespace {

// A file is read up to this many bytes (a device without end, such as /dev/zero, ends there).
constexpr long kLongestPgnFile = 16L * 1024 * 1024;
// Tokens and tag values are read up to these lengths; longer ones are cut (a cut move is
// then no move).
constexpr std::size_t kTokenSize = 64;
constexpr std::size_t kTagValueSize = 256;

// The character reader over the stream, with one character of look-ahead.
struct PgnScanner {
  std::FILE* stream;
  int pending = EOF - 1;  // no character pushed back
  bool line_start = true;
  long bytes_read = 0;

  int get() {
    int c;
    if (pending != EOF - 1) {
      c = pending;
      pending = EOF - 1;
    } else if (bytes_read >= kLongestPgnFile) {
      c = EOF;
    } else {
      c = std::fgetc(stream);
      ++bytes_read;
    }
    return c;
  }
  void unget(int c) { pending = c; }
};

// The game being read: its FEN tag and where the moves stand.
struct PgnGame {
  char fen[kTagValueSize] = {};
  bool has_fen = false;
  bool chess960 = false;  // the Variant tag names Chess960
  bool tagged = false;    // a tag pair has been read
  bool started = false;   // the position has been set up
  bool seen = false;      // a tag or a move has been read
};

// The game as it was before a file without tags was set up: it comes back when the file's
// first move cannot be played, since such a file holds no game.
Game before_load;

bool is_blank(int c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// True for the characters that end a movetext token.
bool ends_token(int c) {
  return c == EOF || is_blank(c) || c == '{' || c == '}' || c == '(' || c == ')' || c == '[' ||
         c == ']' || c == ';' || c == '$' || c == '"';
}

void skip_line(PgnScanner& scanner) {
  int c;
  do c = scanner.get();
  while (c != EOF && c != '\n');
}

void skip_comment(PgnScanner& scanner) {
  int c;
  do c = scanner.get();
  while (c != EOF && c != '}');
}

// True when the value of a Variant tag names Chess960: "Chess960", "chess 960", "Fischerandom"
// or "Fischer Random", in either case.
bool names_chess960(const char* value) {
  char letters[kTagValueSize] = {};
  std::size_t length = 0;
  for (const char* c = value; *c != '\0' && length + 1 < sizeof letters; ++c)
    if (*c != ' ' && *c != '-') letters[length++] = static_cast<char>(std::tolower(*c));
  return std::strcmp(letters, "chess960") == 0 || std::strcmp(letters, "fischerandom") == 0 ||
         std::strcmp(letters, "fischerrandom") == 0 || std::strcmp(letters, "960") == 0;
}

// A tag pair after its "[": keeps the value of FEN and whether Variant names Chess960.
void read_tag(PgnScanner& scanner, PgnGame& pgn) {
  char name[kTokenSize] = {};
  char value[kTagValueSize] = {};
  std::size_t name_length = 0;
  std::size_t value_length = 0;
  int c = scanner.get();
  while (is_blank(c)) c = scanner.get();
  while (c != EOF && !is_blank(c) && c != '"' && c != ']') {
    if (name_length + 1 < sizeof name) name[name_length++] = static_cast<char>(c);
    c = scanner.get();
  }
  while (is_blank(c)) c = scanner.get();
  if (c == '"') {
    for (c = scanner.get(); c != EOF && c != '"'; c = scanner.get()) {
      if (c == '\\') c = scanner.get();  // an escaped quote or backslash
      if (c == EOF) break;
      if (value_length + 1 < sizeof value) value[value_length++] = static_cast<char>(c);
    }
    if (c == '"') c = scanner.get();
  }
  while (c != EOF && c != ']') c = scanner.get();
  if (std::strcmp(name, "FEN") == 0) {
    std::memcpy(pgn.fen, value, sizeof value);
    pgn.has_fen = true;
  }
  if (std::strcmp(name, "Variant") == 0) pgn.chess960 = names_chess960(value);
}

// Sets up the position of the game before its first move; false when its FEN tag is refused
// (the position and the game are then as they were).
bool start_game(PgnGame& pgn) {
  if (pgn.started) return true;
  pgn.started = true;
  // The game is one of Chess960 when its Variant tag says so (or its FEN needs it).
  if (pgn.has_fen) {
    const bool chess960_before = game.chess960;
    game.chess960 = pgn.chess960;
    if (set_up_position(pgn.fen)) return true;
    game.chess960 = chess960_before;
    return false;
  }
  if (!pgn.tagged) before_load = game;
  game.chess960 = pgn.chess960;
  routines.set_position(kStandardStartPosition);
  return true;
}

// True for a token that is a move number ("12." or "12..." or "12").
bool is_move_number(const char* token) {
  const char* c = token;
  while (*c >= '0' && *c <= '9') ++c;
  if (c == token) return false;
  while (*c == '.') ++c;
  return *c == '\0';
}

bool is_result(const char* token) {
  return std::strcmp(token, "1-0") == 0 || std::strcmp(token, "0-1") == 0 ||
         std::strcmp(token, "1/2-1/2") == 0 || std::strcmp(token, "*") == 0;
}

// True for a token made of annotation marks alone ("!", "?!").
bool is_annotation(const char* token) {
  if (*token == '\0') return false;
  for (const char* c = token; *c != '\0'; ++c)
    if (*c != '!' && *c != '?') return false;
  return true;
}

// Plays one move token of the main line; false when the game stops at it.
bool play_move_token(const char* token, PgnGame& pgn, PgnLoad& load) {
  if (!start_game(pgn)) {
    load.verdict = PgnVerdict::kBadSetUp;
    return false;
  }
  // A move number glued to its move, as in "12.e4" or "12...Nf6".
  const char* move_text = token;
  const char* c = token;
  while (*c >= '0' && *c <= '9') ++c;
  if (c != token && *c == '.') {
    while (*c == '.') ++c;
    move_text = c;
  }
  std::snprintf(load.move, sizeof load.move, "%s", move_text);
  if (!game.kings_valid) {
    load.verdict = PgnVerdict::kIllegalMove;
    load.reading = MoveTextVerdict::kNoSuchMove;
    return false;
  }
  const MoveTextReading reading = read_move_text(move_text);
  if (reading.verdict != MoveTextVerdict::kLegal) {
    load.verdict = PgnVerdict::kIllegalMove;
    load.reading = reading.verdict;
    return false;
  }
  if (game_is_full()) {
    load.verdict = PgnVerdict::kTooLong;
    return false;
  }
  play_game_move(reading.move, ListsAfterMove::kRebuilt);
  ++load.plies;
  return true;
}

// Plays one move token of the main line; false when the game stops at it. A first move that
// cannot be played, in a file without tags, is no game: the game is put back as it was.
bool play_token(const char* token, PgnGame& pgn, PgnLoad& load) {
  if (play_move_token(token, pgn, load)) return true;
  if (load.plies > 0 || pgn.tagged) return false;
  game = before_load;
  load.verdict = PgnVerdict::kNoGame;
  return false;
}

// Why a move of the file cannot be played, for the message.
const char* why_not_legal(MoveTextVerdict reading) {
  switch (reading) {
    case MoveTextVerdict::kNotMoveText: return "is not written as a move";
    case MoveTextVerdict::kNoSuchMove: return "is not possible";
    case MoveTextVerdict::kLeavesKingInCheck: return "is not legal";
    case MoveTextVerdict::kAmbiguous: return "is ambiguous";
    case MoveTextVerdict::kNoPromotionPiece: return "lacks the piece the pawn becomes";
    case MoveTextVerdict::kLegal: break;
  }
  return "is not legal";
}

// True for a move text that can be shown in a message: printable characters alone.
bool printable(const char* text) {
  if (*text == '\0') return false;
  for (const char* c = text; *c != '\0'; ++c)
    if (*c < '!' || *c > '~') return false;
  return true;
}

// Tells that the file holds no game, and why when its first move could not be played.
void report_no_game(const char* file_name, const PgnLoad& load) {
  if (printable(load.move)) {
    print_message(
        "\n   ERROR : There is no game in the file %s (its first move %s %s); the game stays"
        " as it was.\n",
        file_name, load.move, why_not_legal(load.reading));
  } else {
    print_message("\n   ERROR : There is no game in the file %s; the game stays as it was.\n",
                  file_name);
  }
}

}  // namespace

PgnLoad read_pgn_game(std::FILE* stream) {
  PgnScanner scanner{stream};
  PgnGame pgn;
  PgnLoad load;
  int depth = 0;  // of the variations being skipped
  bool moves_begun = false;
  // A byte-order mark before the text.
  int first = scanner.get();
  if (first == 0xEF) {
    if (scanner.get() != 0xBB || scanner.get() != 0xBF) return load;
  } else {
    scanner.unget(first);
  }
  for (;;) {
    int c = scanner.get();
    if (c == EOF) break;
    const bool at_line_start = scanner.line_start;
    scanner.line_start = c == '\n';
    if (is_blank(c)) continue;
    if (c == '%' && at_line_start) {  // an escaped line
      skip_line(scanner);
      scanner.line_start = true;
      continue;
    }
    if (c == '{') {
      skip_comment(scanner);
      continue;
    }
    if (c == ';') {
      skip_line(scanner);
      scanner.line_start = true;
      continue;
    }
    if (c == '(') {
      ++depth;
      continue;
    }
    if (c == ')') {
      if (depth > 0) --depth;
      continue;
    }
    if (c == '[' && depth == 0) {
      if (moves_begun) break;  // the tags of the next game
      read_tag(scanner, pgn);
      pgn.seen = pgn.tagged = true;
      continue;
    }
    // A token: a NAG, a move number, a result or a move.
    char token[kTokenSize];
    std::size_t length = 0;
    if (c == '$') {
      do c = scanner.get();
      while (c >= '0' && c <= '9');
      scanner.unget(c);
      continue;
    }
    if (ends_token(c)) continue;  // a stray "]", "}" or quote, or a tag inside a variation
    while (!ends_token(c)) {
      if (length + 1 < sizeof token) token[length++] = static_cast<char>(c);
      c = scanner.get();
    }
    scanner.unget(c);
    token[length] = '\0';
    if (depth > 0 || is_move_number(token) || is_annotation(token)) {
      if (depth == 0) moves_begun = true;
      continue;
    }
    pgn.seen = true;
    moves_begun = true;
    if (is_result(token)) break;
    if (!play_token(token, pgn, load)) return load;
  }
  // Without tags, a result alone is no game either.
  if (!pgn.seen || (!pgn.tagged && load.plies == 0)) return load;
  load.verdict = start_game(pgn) ? PgnVerdict::kComplete : PgnVerdict::kBadSetUp;
  return load;
}

void load_game_pgn(const char* file_name) {
  if (!check_file_name("pgnload", file_name)) return;
  std::FILE* stream = std::fopen(file_name, "r");
  if (stream == nullptr) {
    report_read_error(file_name, errno);
    return;
  }
  const PgnLoad load = read_pgn_game(stream);
  const int read_error = errno;
  const bool failed = read_failed(stream);
  std::fclose(stream);
  if (failed) {
    report_read_error(file_name, read_error);
    if (load.verdict == PgnVerdict::kNoGame) return;
  }
  switch (load.verdict) {
    case PgnVerdict::kNoGame: report_no_game(file_name, load); return;
    case PgnVerdict::kBadSetUp: return;  // set_up_position has said why
    case PgnVerdict::kComplete:
      print_message("\n   %s loaded %d half-moves from %s.\n", kProgramName, load.plies, file_name);
      break;
    case PgnVerdict::kIllegalMove:
      print_message(
          "\n   ERROR : The move %s (half-move %d of the game) %s; the game goes on"
          " from the position before it.\n",
          load.move, load.plies + 1, why_not_legal(load.reading));
      break;
    case PgnVerdict::kTooLong:
      print_message(
          "\n   ERROR : The game is too long, no more moves can be played; it"
          " goes on from half-move %d.\n",
          load.plies);
      break;
  }
  // The user moves next.
  game.computer_color = game.active_color ^ 1;
  show_board_on_streams();
}

}  // namespace tavik
