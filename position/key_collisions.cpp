#include "position/key_collisions.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "base/config.h"
#include "base/data_files.h"
#include "base/io.h"
#include "base/message.h"
#include "base/program.h"
#include "base/routine_table.h"
#include "base/safe_file.h"
#include "position/fen.h"
#include "position/game_move.h"
#include "position/games_reader.h"
#include "position/move_text.h"
#include "position/position.h"

namespace tavik {

namespace {

// One signature per ply of the game being replayed: plies 0 to 511.
constexpr int kSignaturePlies = 512;
// The half-moves a replayed game may hold; a game with more is abandoned.
constexpr int kMaxReplayedHalfMoves = kSignaturePlies - 1;
constexpr int kSignatureWords = 9;

// Word 0 the side to move, castling rights and en-passant square; words 1..8 the ranks.
using Signature = std::uint32_t[kSignatureWords];

Signature signatures[kSignaturePlies];

// Records the signature of the current position as the one of ply game_ply.
void record_signature() {
  std::uint32_t* words = signatures[game.game_ply];
  words[0] = static_cast<std::uint32_t>(game.active_color * 256 +
                                        (game.castle_status[game.game_ply] & 15) * 16 +
                                        game.ep_square[game.game_ply]);
  for (int rank = 1; rank <= 8; ++rank) {
    std::uint32_t packed = 0;
    for (int file = 1; file <= 8; ++file)
      packed = packed << 4 | (static_cast<std::uint32_t>(game.board[square_of(file, rank)]) & 15);
    words[rank] = packed;
  }
}

// True when plies a and b hold the same position.
bool same_signature(int a, int b) {
  return std::memcmp(signatures[a], signatures[b], sizeof(Signature)) == 0;
}

// Writes the key and signature of one ply of a collision block (without the line feed).
void write_signature_line(SafeFile& report, int ply, const HashKey& key) {
  safe_write(report, "game_ply %3d - hposition %8x %8x :", ply, key.low, key.high);
  for (int word = 0; word < kSignatureWords; ++word)
    safe_write(report, "%8x,", signatures[ply][word]);
}

// Writes the report block of a collision between ply j and the current ply.
void write_collision(SafeFile& report, int game_number, const char* move_line, int j) {
  safe_write(report, "game %4d : %s", game_number, move_line);
  const std::size_t length = std::strlen(move_line);
  if (length == 0 || move_line[length - 1] != '\n') safe_write(report, "\n");
  write_signature_line(report, j, game.h_position_history[j]);
  safe_write(report, "\n");
  write_signature_line(report, game.game_ply, game.h_position);
  safe_write(report, "\n\n");
}

// Plays the move whose text is given if it is a legal move of the position; false otherwise.
bool play_move_text(const char* text) {
  Move move;
  if (!find_legal_move(text, move)) return false;
  play_game_move(move, ListsAfterMove::kAsMade);
  return true;
}

// Replays one game's move line, checking every new position against the earlier ones of the
// game; returns the collisions found.
int replay_game(SafeFile& report, int game_number, const char* move_line) {
  int collisions = 0;
  MoveLineCursor cursor = start_move_line(move_line);
  MoveText move;
  while (next_move_text(cursor, true, move) && move.ended_by_blank) {
    if (game.game_ply >= kMaxReplayedHalfMoves) {
      safe_write(report, "\n   ERROR : Game too long. (Game %d, %d half-moves at most)\n",
                 game_number, kMaxReplayedHalfMoves);
      safe_write(report, "%s\n", move_line);
      return collisions;
    }
    // A move of more than five characters is never a move of the position.
    if (move.length > kLongestMoveText || !play_move_text(move.text)) {
      safe_write(report, "\n   ERROR : Invalid move. (Game %d, %d, %s)\n", game_number,
                 game.game_ply + 1, move.text);
      safe_write(report, "%s\n", move_line);
      return collisions;
    }
    record_signature();
    for (int j = 0; j < game.game_ply; ++j) {
      if (!(game.h_position_history[j] == game.h_position) || same_signature(j, game.game_ply))
        continue;
      ++collisions;
      write_collision(report, game_number, move_line, j);
    }
  }
  return collisions;
}

// Sets up the configured start position and records its signature.
void start_game() {
  routines.uci_newgame();
  record_signature();
}

}  // namespace

// Replays every game of the games file and reports positions whose keys collide.
void hash_test() {
  std::FILE* games = open_data_file(kGamesFile, "r");
  SafeFile report;
  if (games == nullptr || !open_safe_file(report, kHashTestFile)) {
    const bool games_opened = games != nullptr;
    if (games_opened) std::fclose(games);
    print_message(
        "\n   ERROR : %s can't open the games and hash test file\n"
        "           (%s et/ou %s).\n\n",
        kProgramName, kGamesFile, kHashTestFile);
    if (games_opened) report_write_cause(kHashTestFile, report.error);
    report_missing_folder(kHashTestFile);
    return;
  }

  // The games are replayed from the configured start position: it must be playable.
  start_game();
  if (!game.kings_valid) {
    std::fclose(games);
    abandon_safe_file(report);
    report_unplayable_position();
    return;
  }

  std::printf("\n   Each point equal 100 games, a line 5000 games.\n   ");
  int game_number = 0;
  int collisions = 0;

  char move_line[kLineSize];
  while (read_game(games, move_line)) {
    ++game_number;
    if (game_number % 100 == 0) {
      std::printf(".");
      if (game_number % 5000 == 0) std::printf("\n   ");
    }
    collisions += replay_game(report, game_number, move_line);
    start_game();
  }
  const int read_error = read_failed(games) ? errno : 0;

  std::printf("\n");
  std::fclose(games);
  // A games file that could not be read to its end gives no report: the old one stays.
  if (read_error != 0) {
    abandon_safe_file(report);
    report_read_error(kGamesFile, read_error);
    return;
  }
  if (!commit_safe_file(report)) return;
  print_message(
      "\n   %s has detected %d collision(s) for %d games.\n"
      "   The result is written in the hash test file %s.\n",
      kProgramName, collisions, game_number, kHashTestFile);
}

}  // namespace tavik
