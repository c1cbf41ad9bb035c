#include <cstdio>

#include "base/io.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "book/book.h"
#include "position/games_reader.h"

namespace tavik {

namespace {

// A book line holds the first twenty half-moves of its game at most.
constexpr int kBookLineMoves = 20;

// Writes the book line of one move line: the coordinate text and a blank for each of its first
// twenty half-moves. The line stops early at a move the book cannot hold (nothing between the
// dot and the blank, more than five characters, or fewer than four that are not castling).
void write_book_line(std::FILE* book, const char* move_line) {
  MoveLineCursor cursor = start_move_line(move_line);
  MoveText move;
  int written = 0;
  while (written < kBookLineMoves && next_move_text(cursor, false, move)) {
    if (move.length > kLongestMoveText) return;
    if (!move.castling && move.length < 4) return;
    std::fprintf(book, "%s ", move.text);
    ++written;
    if (!move.ended_by_blank) return;
  }
}

}  // namespace

// Rebuilds the opening book from the games file: one line per game.
void make_book() {
  std::FILE* games = std::fopen(kGamesFile, "r");
  std::FILE* book = games != nullptr ? std::fopen(kBookFile, "w") : nullptr;
  if (book == nullptr) {
    if (games != nullptr) std::fclose(games);
    routines.print_out(true,
                       "\n   ERROR : %s can't open the games and openings file\n"
                       "           (%s et/ou %s).\n\n",
                       kProgramName, kGamesFile, kBookFile);
    return;
  }

  char move_line[kLineSize];
  int games_counted = 0;
  while (read_game(games, move_line)) {
    ++games_counted;
    write_book_line(book, move_line);
    std::fputc('\n', book);
  }

  std::fclose(games);
  std::fclose(book);
  routines.print_out(true, "   %s write %d lines in its openings book.\n\n", kProgramName,
                     games_counted);
}

}  // namespace tavik
