#pragma once
// The reader of the games file etc/games.txt, shared by the book builder and the hash-collision
// test. A game is five lines: four header lines, which are skipped, and the move line, such as
// "1.e2-e4 e7-e5 2.Ng1-f3 Nb8-c6 3.0-0 ..." (numbered long algebraic notation, a blank after
// every move).

#include <cstdio>
#include <cstring>

#include "base/io.h"

namespace tavik {

// The lines of one game in the games file.
constexpr int kLinesPerGame = 5;
// The longest move text the readers keep ("e7e8q").
constexpr int kLongestMoveText = 5;

// Reads one line of at most kLineSize - 1 characters into buffer (kLineSize bytes), line feed
// included when it fits; the rest of a longer line is read and dropped, so that the five-line
// rhythm of the file holds. False at the end of the file.
inline bool read_games_line(std::FILE* file, char* buffer) {
  if (std::fgets(buffer, kLineSize, file) == nullptr) {
    buffer[0] = '\0';
    return false;
  }
  if (std::strchr(buffer, '\n') == nullptr) {
    int c = std::fgetc(file);
    while (c != EOF && c != '\n') c = std::fgetc(file);
  }
  return true;
}

// Reads the next game and keeps its move line in move_line (kLineSize bytes, line feed
// included as read). False when the end of the file comes before the game's fifth line.
inline bool read_game(std::FILE* file, char* move_line) {
  for (int line = 0; line < kLinesPerGame; ++line)
    if (!read_games_line(file, move_line)) return false;
  return true;
}

// One move of a move line as the readers see it.
struct MoveText {
  char text[kLongestMoveText + 1];  // the kept characters (at most five), zero-terminated
  int length;                       // how many characters the move yields (may be more than five)
  bool ended_by_blank;              // false when the end of the line came before a blank
  bool castling;                    // the move was castling; text holds the king's move
  int color;                        // the side that plays it: 1 white, 0 black
};

// A walk over the moves of one move line, white's first move first.
struct MoveLineCursor {
  const char* line;
  int at;     // index of the next character to read
  int color;  // side whose move comes next
};

inline MoveLineCursor start_move_line(const char* line) { return MoveLineCursor{line, 0, 1}; }

inline bool is_end_of_line(char c) { return c == '\0' || c == '\n'; }

// The characters a move text keeps: the digits 0 to 8 and the lower-case letters a to r.
inline bool is_kept_character(char c) { return (c >= '0' && c <= '8') || (c >= 'a' && c <= 'r'); }

// The lower-case promotion letter an upper-case letter stands for, or 0 for none
// (B or F bishop, C or N knight, D or Q queen, R or T rook).
inline char promotion_letter(char c) {
  switch (c) {
    case 'B':
    case 'F': return 'b';
    case 'C':
    case 'N': return 'n';
    case 'D':
    case 'Q': return 'q';
    case 'R':
    case 'T': return 'r';
    default: return 0;
  }
}

// Reads the next move of the line into move: for white the text after the next dot, for black
// the text after the blank that ends white's move; in both cases up to the next blank or the end
// of the line. With map_promotions, an upper-case piece letter after the two squares stands for
// the promotion piece. False when no move is left: no dot remains for white's move, or the line
// ends right after white's move.
inline bool next_move_text(MoveLineCursor& cursor, bool map_promotions, MoveText& move) {
  const char* line = cursor.line;
  if (cursor.color == 1) {
    while (!is_end_of_line(line[cursor.at]) && line[cursor.at] != '.') ++cursor.at;
    if (line[cursor.at] != '.') return false;
  } else if (is_end_of_line(line[cursor.at])) {
    return false;
  }
  ++cursor.at;  // past the dot, or past the blank after white's move

  int kept = 0;
  bool letter_pending = false;
  char letter = 0;
  char collected[kLongestMoveText + 2] = {};
  for (; !is_end_of_line(line[cursor.at]) && line[cursor.at] != ' '; ++cursor.at) {
    const char c = line[cursor.at];
    if (is_kept_character(c)) {
      if (kept < kLongestMoveText + 1) collected[kept] = c;
      ++kept;
      letter_pending = false;
    } else if (map_promotions && kept >= 4 && promotion_letter(c) != 0) {
      letter = promotion_letter(c);
      letter_pending = true;
    }
  }
  if (letter_pending && kept < kLongestMoveText + 1) collected[kept] = letter;

  move.length = kept + (letter_pending ? 1 : 0);
  move.ended_by_blank = line[cursor.at] == ' ';
  move.color = cursor.color;
  move.castling = kept >= 2 && collected[0] == '0' && collected[1] == '0';
  if (move.castling) {
    const bool queenside = kept >= 3 && collected[2] == '0';
    std::strcpy(move.text,
                cursor.color == 1 ? (queenside ? "e1c1" : "e1g1") : (queenside ? "e8c8" : "e8g8"));
  } else {
    const int stored = move.length < kLongestMoveText ? move.length : kLongestMoveText;
    std::memcpy(move.text, collected, static_cast<std::size_t>(stored));
    move.text[stored] = '\0';
  }
  cursor.color = 1 - cursor.color;
  return true;
}

}  // namespace tavik
