#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "base/config.h"
#include "base/data_files.h"
#include "base/game_clock.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/random.h"
#include "base/routine_table.h"
#include "book/book.h"
#include "book/book_line.h"
#include "book/book_position.h"
#include "position/fen.h"
#include "position/position.h"

namespace tavik {

namespace {

// The candidate list: at most 1024 lines of at most 119 characters each.
constexpr int kMaxCandidates = 1024;
constexpr int kCandidateSize = 120;

// A line that fits, and in a game by position the index of its token that is played from the
// current position.
struct Candidate {
  char line[kCandidateSize];
  int token;
};
Candidate candidates[kMaxCandidates];

// The move texts of the game so far.
struct GameMoves {
  char text[kBookPlies][kLongestToken + 1];
  int count;
};

// True when every move of the game stands among the line's first g + 1 tokens, in any order.
bool line_fits(const LineTokens& tokens, const GameMoves& game) {
  for (int i = game.count - 1; i >= 0; --i) {
    bool found = false;
    for (int t = 0; t < tokens.count && !found; ++t) found = token_equals(tokens, t, game.text[i]);
    if (!found) return false;
  }
  return true;
}

// Reads one line of the book without its line feed; the rest of a line longer than the
// buffer is dropped (such a line is then too long for the book anyway).
bool read_book_line(std::FILE* file, char* buffer) {
  if (std::fgets(buffer, kLineSize, file) == nullptr) return false;
  char* line_feed = std::strchr(buffer, '\n');
  if (line_feed != nullptr) {
    *line_feed = '\0';
  } else {
    int c = std::fgetc(file);
    while (c != EOF && c != '\n') c = std::fgetc(file);
  }
  return true;
}

// The messages of the lookup, in the wording of the current mode.
void report_missing_book() {
  print_message_forms("info string %s can't open the openings file %s\n",
                      "\n   WARNING : %s can't open the openings file %s,\n"
                      "             however it will continue to play.\n\n",
                      kProgramName, kBookFile);
}

void report_chosen_line(int number, int count) {
  print_message_forms("info string Openings book line %d/%d\n", "\n   Openings book line (%d/%d)\n",
                      number, count);
}

void report_time(double seconds) {
  print_message("   Elapsed time to select book move : %.1f s\n", seconds);
}

void report_bad_line(const char* line) {
  print_message_forms("info string WARNING : Opening line is probably bad : %s\n",
                      "\n   WARNING : Opening line is probably bad :\n             %s\n", line);
}

// True when the game began at the standard start position, where every line of the book
// starts: the book then follows the game's moves. The move counters of the set-up do not
// matter.
bool began_at_standard_start() {
  const char* standard = kStandardStartPosition;
  int fields = 0;
  std::size_t length = 0;
  while (standard[length] != '\0' && !(standard[length] == ' ' && ++fields == 4)) ++length;
  return std::strncmp(game.setup_fen, standard, length) == 0 && game.setup_fen[length] == ' ';
}

// The token of line that the book plays next, or -1 when the line does not fit: in a game
// from the standard start, when the game's moves stand among its first g + 1 tokens (the token
// is found once the line is chosen: 0); otherwise, when one of its positions is the current one.
int fitting_token(const char* line, bool by_moves, const GameMoves& game,
                  const BookTarget& target) {
  if (by_moves) {
    const LineTokens tokens = split_line(line, game.count + 1);
    return tokens.too_long || !line_fits(tokens, game) ? -1 : 0;
  }
  const LineTokens tokens = split_line(line, kBookPlies + 1);
  return tokens.too_long ? -1 : token_after_position(tokens, target);
}

// The first of the chosen line's first g + 1 tokens that the game has not played, into text;
// false when there is none.
bool next_token_by_moves(const char* line, const GameMoves& game, char* text) {
  const LineTokens tokens = split_line(line, game.count + 1);
  for (int t = 0; t < tokens.count; ++t) {
    bool played = false;
    for (int i = 0; i < game.count && !played; ++i) played = token_equals(tokens, t, game.text[i]);
    if (played) continue;
    std::memcpy(text, tokens.start[t], static_cast<std::size_t>(tokens.length[t]));
    text[tokens.length[t]] = '\0';
    return true;
  }
  return false;
}

// Token `index` of the line into text.
void token_text(const char* line, int index, char* text) {
  const LineTokens tokens = split_line(line, index + 1);
  std::memcpy(text, tokens.start[index], static_cast<std::size_t>(tokens.length[index]));
  text[tokens.length[index]] = '\0';
}

}  // namespace

// Chooses at random one book line that fits the game so far and fills move with its next move.
bool book_move(Move& move) {
  const std::int64_t start = clock_now();
  seed_random(static_cast<unsigned>(std::time(nullptr)));
  // No game move is played on a position without one king of each colour, or whose side not
  // to move is in check.
  if (!game.kings_valid) {
    report_unplayable_position();
    return false;
  }

  std::FILE* file = open_data_file(kBookFile, "r");
  if (file == nullptr) {
    report_missing_book();
    return false;
  }
  if (game.game_ply > kBookPlies) {
    std::fclose(file);
    return false;
  }

  const bool by_moves = began_at_standard_start();
  GameMoves played{};
  played.count = game.game_ply;
  for (int i = 0; i < played.count; ++i)
    routines.move_to_text(game.move_history[i], played.text[i]);
  const BookTarget target = by_moves ? BookTarget{} : current_book_target();

  char line[kLineSize];
  int count = 0;
  while (count < kMaxCandidates && read_book_line(file, line)) {
    if (line[0] == '#') continue;
    if (std::strlen(line) >= static_cast<std::size_t>(kCandidateSize)) continue;
    const int token = fitting_token(line, by_moves, played, target);
    if (token < 0) continue;
    candidates[count].token = token;
    std::strcpy(candidates[count++].line, line);
  }
  // A book that opens but cannot be read (a folder, an I/O error) is a missing book.
  if (std::ferror(file)) {
    std::fclose(file);
    report_missing_book();
    return false;
  }
  if (count == 0) {
    std::fclose(file);
    return false;
  }

  const int chosen = next_random() % count;
  report_chosen_line(chosen + 1, count);

  char text[kLongestToken + 1] = {};
  bool found = true;
  if (by_moves) {
    found = next_token_by_moves(candidates[chosen].line, played, text);
  } else {
    token_text(candidates[chosen].line, candidates[chosen].token, text);
  }

  if (found && routines.is_legal_move(text)) {
    routines.parse_move(text, move);
    report_time(static_cast<double>(clock_now() - start) / 1000000.0);
    std::fclose(file);
    return true;
  }
  report_bad_line(candidates[chosen].line);
  std::fclose(file);
  return false;
}

}  // namespace tavik
