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
#include "position/fen.h"
#include "position/position.h"

namespace tavik {

namespace {

// The game plies the lookup knows: the caller asks the book up to game_ply 20.
constexpr int kBookPlies = 20;
// The candidate list: at most 1024 lines of at most 119 characters each.
constexpr int kMaxCandidates = 1024;
constexpr int kCandidateSize = 120;
// The longest move text of a book line ("e7e8q").
constexpr int kLongestToken = 5;

char candidates[kMaxCandidates][kCandidateSize];

// The move texts of the game so far.
struct GameMoves {
  char text[kBookPlies][kLongestToken + 1];
  int count;
};

// The tokens of a book line (texts between blanks): where each begins and how long it is.
struct LineTokens {
  const char* start[kBookPlies + 1];
  int length[kBookPlies + 1];
  int count;      // tokens kept, at most the number asked for
  bool too_long;  // some token of the whole line is longer than a move text
};

// Splits line at blanks and keeps its first `wanted` tokens.
LineTokens split_line(const char* line, int wanted) {
  LineTokens tokens{};
  const char* at = line;
  while (true) {
    while (*at == ' ') ++at;
    if (*at == '\0') break;
    const char* start = at;
    while (*at != '\0' && *at != ' ') ++at;
    const int length = static_cast<int>(at - start);
    if (length > kLongestToken) tokens.too_long = true;
    if (tokens.count < wanted) {
      tokens.start[tokens.count] = start;
      tokens.length[tokens.count] = length;
      ++tokens.count;
    }
  }
  return tokens;
}

// True when token `index` of the line is the text.
bool token_equals(const LineTokens& tokens, int index, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  return tokens.length[index] == length &&
         std::strncmp(tokens.start[index], text, static_cast<std::size_t>(length)) == 0;
}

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

}  // namespace

// Chooses at random one book line that fits the game so far and fills move with its next move.
bool book_move(Move& move) {
  const std::int64_t start = clock_now();
  seed_random(static_cast<unsigned>(std::time(nullptr)));
  // No game move is played on a position without one king of each colour, or whose side not
  // to move is in check.
  if (!kings_valid) {
    report_unplayable_position();
    return false;
  }

  std::FILE* file = open_data_file(kBookFile, "r");
  if (file == nullptr) {
    report_missing_book();
    return false;
  }
  if (game_ply > kBookPlies) {
    std::fclose(file);
    return false;
  }

  GameMoves game{};
  game.count = game_ply;
  for (int i = 0; i < game.count; ++i) routines.move_to_text(move_history[i], game.text[i]);

  char line[kLineSize];
  int count = 0;
  while (count < kMaxCandidates && read_book_line(file, line)) {
    if (line[0] == '#') continue;
    if (std::strlen(line) >= static_cast<std::size_t>(kCandidateSize)) continue;
    const LineTokens tokens = split_line(line, game.count + 1);
    if (tokens.too_long || !line_fits(tokens, game)) continue;
    std::strcpy(candidates[count++], line);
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

  const LineTokens tokens = split_line(candidates[chosen], game.count + 1);
  char text[kLongestToken + 1] = {};
  bool found = false;
  for (int t = 0; t < tokens.count && !found; ++t) {
    bool played = false;
    for (int i = 0; i < game.count && !played; ++i) played = token_equals(tokens, t, game.text[i]);
    if (played) continue;
    std::memcpy(text, tokens.start[t], static_cast<std::size_t>(tokens.length[t]));
    text[tokens.length[t]] = '\0';
    found = true;
  }

  if (found && routines.is_legal_move(text)) {
    routines.parse_move(text, move);
    report_time(static_cast<double>(clock_now() - start) / 1000000.0);
    std::fclose(file);
    return true;
  }
  report_bad_line(candidates[chosen]);
  std::fclose(file);
  return false;
}

}  // namespace tavik
