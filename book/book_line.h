#pragma once
// A line of the opening book as the lookup reads it: its move texts, split at blanks.

#include <cstring>

namespace tavik {

// The game plies the lookup knows: the caller asks the book up to game_ply 20, and the
// builder writes lines of at most 20 moves.
constexpr int kBookPlies = 20;
// The longest move text of a book line ("e7e8q").
constexpr int kLongestToken = 5;

// The tokens of a book line (texts between blanks): where each begins and how long it is.
struct LineTokens {
  const char* start[kBookPlies + 1];
  int length[kBookPlies + 1];
  int count;      // tokens kept, at most the number asked for
  bool too_long;  // some token of the whole line is longer than a move text
};

// Splits line at blanks and keeps its first `wanted` tokens (at most kBookPlies + 1).
inline LineTokens split_line(const char* line, int wanted) {
  LineTokens tokens{};
  const char* at = line;
  while (true) {
    while (*at == ' ') ++at;
    if (*at == '\0') break;
    const char* start = at;
    while (*at != '\0' && *at != ' ') ++at;
    const int length = static_cast<int>(at - start);
    if (length > kLongestToken) tokens.too_long = true;
    if (tokens.count < wanted && tokens.count <= kBookPlies) {
      tokens.start[tokens.count] = start;
      tokens.length[tokens.count] = length;
      ++tokens.count;
    }
  }
  return tokens;
}

// True when token `index` of the line is the text.
inline bool token_equals(const LineTokens& tokens, int index, const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  return tokens.length[index] == length &&
         std::strncmp(tokens.start[index], text, static_cast<std::size_t>(length)) == 0;
}

}  // namespace tavik
