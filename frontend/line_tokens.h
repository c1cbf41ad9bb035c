#pragma once
// The tokens of a command line split at blanks, read in place, so that a line of any length
// can be split.

#include <cstddef>
#include <cstring>

namespace tavik {

// A token: its start and its length.
struct Token {
  const char* text = nullptr;
  std::size_t length = 0;
};

// The token that begins at or after *cursor (runs of blanks separate tokens); the cursor moves
// past it. A token with null text means the line is used up.
inline Token next_token(const char*& cursor) {
  while (*cursor == ' ') ++cursor;
  Token token;
  if (*cursor == '\0') return token;
  token.text = cursor;
  while (*cursor != '\0' && *cursor != ' ') ++cursor;
  token.length = static_cast<std::size_t>(cursor - token.text);
  return token;
}

// True when the token is the word.
inline bool token_is(const Token& token, const char* word) {
  return token.length == std::strlen(word) && std::strncmp(token.text, word, token.length) == 0;
}

}  // namespace tavik
