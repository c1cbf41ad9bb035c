#include "position/move_typo.h"

#include <cstring>

#include "position/san.h"

namespace tavik {

namespace {

// The longest text looked at: longer lines are no typo of a move.
constexpr int kLongestTypo = 15;

bool is_piece_letter(char c) { return std::strchr("NBRQK", c) != nullptr && c != '\0'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_lower(char c) { return c >= 'a' && c <= 'z'; }
bool is_file(char c) { return c >= 'a' && c <= 'h'; }

// A character that can stand in a move after its first one.
bool is_move_character(char c) {
  return is_lower(c) || is_digit(c) || (c != '\0' && std::strchr("=+#!?-NBRQ", c) != nullptr);
}

// True when the first length characters of text are written as a move.
bool prefix_is_move_text(const char* text, int length) {
  char prefix[kLongestTypo + 1] = {};
  std::memcpy(prefix, text, static_cast<std::size_t>(length));
  return is_move_text(prefix);
}

}  // namespace

// A typo is looked for only in a text that begins as a move does (a piece letter, a file and a
// rank or a capture mark, or O and 0 for castling), holds only the characters of moves and
// names a rank; then the first fault found in this order is the answer: castling written
// wrongly, a lower-case piece letter, a move followed by more text, a letter or digit that is
// no file or rank.
MoveTypoReading find_move_typo(const char* text) {
  const int length = static_cast<int>(std::strlen(text));
  if (length < 2 || length > kLongestTypo || is_move_text(text)) return {};

  if (text[0] == 'O' || text[0] == '0') {
    for (const char* c = text; *c != '\0'; ++c)
      if (std::strchr("O0-+#!?", *c) == nullptr) return {};
    return {MoveTypo::kCastling, 0};
  }

  const bool lower_piece = std::strchr("nrqk", text[0]) != nullptr;
  const bool shaped = is_piece_letter(text[0]) ||
                      (is_file(text[0]) && (is_digit(text[1]) || text[1] == 'x')) || lower_piece;
  if (!shaped) return {};
  bool names_rank = false;
  for (int i = 1; i < length; ++i) {
    if (!is_move_character(text[i])) return {};
    if (is_digit(text[i])) names_rank = true;
  }
  if (!names_rank) return {};

  if (lower_piece) {
    char capital[kLongestTypo + 1] = {};
    std::memcpy(capital, text, static_cast<std::size_t>(length));
    capital[0] = static_cast<char>(capital[0] - 'a' + 'A');
    return is_move_text(capital) ? MoveTypoReading{MoveTypo::kLowerCasePiece, 0}
                                 : MoveTypoReading{};
  }

  // The longest move the text begins with, when what follows names no square.
  for (int move_length = length - 1; move_length >= 2; --move_length) {
    if (!prefix_is_move_text(text, move_length)) continue;
    bool rest_has_digit = false;
    for (int i = move_length; i < length; ++i) rest_has_digit |= is_digit(text[i]);
    if (!rest_has_digit) return {MoveTypo::kTextAfterMove, move_length};
    break;
  }

  for (int i = 1; i < length; ++i) {
    if (is_lower(text[i]) && !is_file(text[i]) && text[i] != 'x') return {MoveTypo::kNotAFile, i};
    if (text[i] == '0' || text[i] == '9') return {MoveTypo::kNotARank, i};
  }
  return {MoveTypo::kMalformed, 0};
}

}  // namespace tavik
