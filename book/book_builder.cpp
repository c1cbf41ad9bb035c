#include <cerrno>
#include <cstdio>

#include "base/data_files.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "book/book.h"
#include "position/games_reader.h"

namespace tavik {

namespace {

// A book line holds the first twenty half-moves of its game at most.
constexpr int kBookLineMoves = 20;

// Writes the book line of one move line: the coordinate text and a blank for each of its first
// twenty half-moves. The line stops early at a move the book cannot hold (nothing between the
// dot and the blank, more than five characters, or fewer than four that are not castling).
void write_book_line(SafeFile& book, const char* move_line) {
  MoveLineCursor cursor = start_move_line(move_line);
  MoveText move;
  int written = 0;
  while (written < kBookLineMoves && next_move_text(cursor, false, move)) {
    if (move.length > kLongestMoveText) return;
    if (!move.castling && move.length < 4) return;
    safe_write(book, "%s ", move.text);
    ++written;
    if (!move.ended_by_blank) return;
  }
}

}  // namespace

// Rebuilds the opening book from the games file: one line per game. The new book replaces the
// old one only once it is complete, so that a lookup meanwhile reads the old book whole.
void make_book() {
  std::FILE* games = open_data_file(kGamesFile, "r");
  SafeFile book;
  if (games == nullptr || !open_safe_file(book, kBookFile)) {
    const bool games_opened = games != nullptr;
    if (games_opened) std::fclose(games);
    print_message(
        "\n   ERROR : %s can't open the games and openings file\n"
        "           (%s et/ou %s).\n\n",
        kProgramName, kGamesFile, kBookFile);
    if (games_opened) report_write_cause(kBookFile, book.error);
    report_missing_folder(kBookFile);
    return;
  }

  char move_line[kLineSize];
  int games_counted = 0;
  while (read_game(games, move_line)) {
    ++games_counted;
    write_book_line(book, move_line);
    safe_write(book, "\n");
  }
  const int read_error = read_failed(games) ? errno : 0;
  std::fclose(games);

  // A games file that could not be read to its end gives no book: the old one stays.
  if (read_error != 0) {
    abandon_safe_file(book);
    report_read_error(kGamesFile, read_error);
    return;
  }
  if (!commit_safe_file(book)) return;
  print_message("   %s write %d lines in its openings book.\n\n", kProgramName, games_counted);
}

}  // namespace tavik
