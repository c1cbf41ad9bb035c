// The hash-collision test: replaying the games file and reporting positions whose keys collide.

#include "position/key_collisions.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/io.h"
#include "base/safe_file.h"
#include "position/keys.h"
#include "position/position.h"
#include "search/time_management.h"
#include "tests/support/work_folder.h"

namespace tavik::testing {
namespace {

constexpr const char* kHeader = "\n   Each point equal 100 games, a line 5000 games.\n   ";

std::string summary(int collisions, int games) {
  return "\n   Tavik has detected " + std::to_string(collisions) + " collision(s) for " +
         std::to_string(games) +
         " games.\n   The result is written in the hash test file log/hash_test.txt.\n";
}

std::string invalid_entry(int game, int ply, const std::string& text, const std::string& line) {
  return "\n   ERROR : Invalid move. (Game " + std::to_string(game) + ", " + std::to_string(ply) +
         ", " + text + ")\n" + line + "\n\n";
}

// The games of a file with the given move lines.
std::string games_file(const std::vector<std::string>& move_lines) {
  std::string text;
  for (const std::string& line : move_lines) text += game_text(line);
  return text;
}

// "1.g1f3 g8f6 2.f3g1 f6g8 ..." over the given number of half-moves (short enough that 512 of
// them fit in one read of the move line).
std::string knight_dance(int half_moves) {
  static const char* const kMoves[] = {"g1f3", "g8f6", "f3g1", "f6g8"};
  std::string line;
  for (int ply = 0; ply < half_moves; ++ply) {
    if (ply % 2 == 0) line += std::to_string(ply / 2 + 1) + ".";
    line += std::string(kMoves[ply % 4]) + " ";
  }
  return line;
}

class HashTestTest : public WorkFolderTest {
 protected:
  void SetUp() override {
    WorkFolderTest::SetUp();
    std::memcpy(saved_piece_keys_, piece_keys, sizeof piece_keys);
    std::memcpy(saved_ep_keys_, ep_keys, sizeof ep_keys);
    std::memcpy(saved_color_keys_, color_keys, sizeof color_keys);
  }

  void TearDown() override {
    std::memcpy(piece_keys, saved_piece_keys_, sizeof piece_keys);
    std::memcpy(ep_keys, saved_ep_keys_, sizeof ep_keys);
    std::memcpy(color_keys, saved_color_keys_, sizeof color_keys);
    std::strcpy(start_position, kStandardStartPosition);
    WorkFolderTest::TearDown();
  }

  // Runs the test on the given games file text; returns what it printed.
  std::string run(const std::string& games) {
    write("etc/games.txt", games);
    return printed_by([] { hash_test(); });
  }

  std::string report() { return read("log/hash_test.txt"); }

  // Keys under which the knight moves g1-f3 and b8-c6 and the change of side leave the key as it
  // was, and en-passant squares count for nothing: positions then collide on purpose.
  void weaken_keys() {
    piece_keys[10][square_of(7, 1)] = piece_keys[10][square_of(6, 3)];
    piece_keys[2][square_of(2, 8)] = piece_keys[2][square_of(3, 6)];
    color_keys[0] = color_keys[1];
    for (HashKey& key : ep_keys) key = HashKey{0, 0};
  }

  // The configured start position is set up, with nothing left of the replay.
  void expect_start_position(const char* fen) {
    std::vector<int> replayed_board(game.board, game.board + kBoardCells);
    const HashKey replayed_key = game.h_position;
    const int replayed_ply = game.game_ply;
    set_position(fen);
    EXPECT_EQ(replayed_ply, 0);
    EXPECT_EQ(std::vector<int>(game.board, game.board + kBoardCells), replayed_board);
    EXPECT_TRUE(replayed_key == game.h_position);
    EXPECT_EQ(base_time, 0);
    EXPECT_EQ(check_board_invariants(), nullptr);
  }

 private:
  HashKey saved_piece_keys_[15][kKeyRow];
  HashKey saved_ep_keys_[kBoardCells];
  HashKey saved_color_keys_[2];
};

TEST_F(HashTestTest, ThreeRealGamesHaveNoCollision) {
  // The first three games of the shipped games file, which ends with a line feed.
  const std::string shipped = read_repository_file("etc/games.txt");
  std::string::size_type end = 0;
  for (int line = 0; line < 15; ++line) end = shipped.find('\n', end) + 1;
  base_time = 1234;
  EXPECT_EQ(run(shipped.substr(0, end)), kHeader + std::string("\n") + summary(0, 3));
  EXPECT_EQ(report(), "");
  expect_start_position(kStandardStartPosition);
}

TEST_F(HashTestTest, KnightsOutAndBackAreNoCollision) {
  EXPECT_EQ(run(games_file({knight_dance(8), knight_dance(12)})),
            kHeader + std::string("\n") + summary(0, 2));
  EXPECT_EQ(report(), "");
}

TEST_F(HashTestTest, EqualKeysOfDifferentPositionsAreReported) {
  weaken_keys();
  // With the final blank all four moves are replayed: after Ng1-f3 the key is the one of the
  // position before it, and after Nb8-c6 the one of both earlier positions.
  EXPECT_EQ(run(games_file({"1.e2-e4 e7-e5 2.Ng1-f3 Nb8-c6 "})),
            kHeader + std::string("\n") + summary(3, 1));

  // Without it, Nb8-c6 is not replayed: one collision, between plies 2 and 3.
  const std::string line = "1.e2-e4 e7-e5 2.Ng1-f3 Nb8-c6";
  EXPECT_EQ(run(games_file({line})), kHeader + std::string("\n") + summary(1, 1));

  play({"e2e4", "e7e5"});
  const HashKey key = game.h_position;
  char keys[32];
  std::snprintf(keys, sizeof keys, "%8x %8x", key.low, key.high);
  const std::string ply2 = std::string("game_ply   2 - hposition ") + keys +
                           " :     23b,cabdebac,99990999,       0,    9000,    1000,       0,"
                           "11110111,42356324,\n";
  const std::string ply3 = std::string("game_ply   3 - hposition ") + keys +
                           " :      f0,cabdeb0c,99990999,     a00,    9000,    1000,       0,"
                           "11110111,42356324,\n\n";
  EXPECT_EQ(report(), "game    1 : " + line + "\n" + ply2 + ply3);
}

TEST_F(HashTestTest, PromotionSpellingsAreReplayedAsTheQueenPromotion) {
  std::strcpy(start_position, "7k/4P3/8/8/8/8/8/K7 w - - 0 1");
  // Only a queen on e8 can go on to e1 and then to a5.
  const std::string rest = " Kh8-h7 2.Qe8-e1 Kh7-g6 3.Qe1-a5 ";
  const std::string knight = "1.e7-e8N" + rest;
  EXPECT_EQ(run(games_file({"1.e7-e8=Q" + rest, "1.e7-e8D" + rest, "1.e7e8q" + rest, knight,
                            "1.e7-e8Q+" + rest})),
            kHeader + std::string("\n") + summary(0, 5));
  EXPECT_EQ(report(), invalid_entry(4, 3, "e8e1", knight));
  expect_start_position("7k/4P3/8/8/8/8/8/K7 w - - 0 1");
}

TEST_F(HashTestTest, CastlingIsTheKingMoveOfTheSideToMove) {
  std::strcpy(start_position, "r3k2r/p6p/8/8/8/8/P6P/R3K2R w KQkq - 0 1");
  // The king moves that follow are possible only from the squares castling leads to.
  EXPECT_EQ(run(games_file({"1.0-0 0-0-0 2.Kg1-h1 Kc8-b8 3.Rf1-f8+ ",
                            "1.0-0-0+ 0-0 2.Kc1-b1 Kg8-h8 3.Rd1-d8+ "})),
            kHeader + std::string("\n") + summary(0, 2));
  EXPECT_EQ(report(), "");
}

TEST_F(HashTestTest, InvalidMovesEndOnlyTheirOwnGame) {
  const std::vector<std::string> lines = {
      "1.e2-e4 e7-e5 2.e4-e5 Nb8-c6 ",             // a blocked pawn
      "1.e2-e4 e7-e5 2.Ng1-f3 Nb8-c6 3. Bf1-b5 ",  // a blank right after the dot
      "1.d2-d4 d7-d5 2.c2-c4 d5xc4ep ",            // six kept characters
      "1.e2-e4 e7-e5 2.Ng1-f3 Nb8-c6 ",            // well formed
      "1.f2-f3 e7-e5 2.g2-g4 Qd8-h4+ 3.Ke1-f2 ",   // the king steps into check
  };
  EXPECT_EQ(run(games_file(lines)), kHeader + std::string("\n") + summary(0, 5));
  EXPECT_EQ(report(), invalid_entry(1, 3, "e4e5", lines[0]) + invalid_entry(2, 5, "", lines[1]) +
                          invalid_entry(3, 4, "d5c4e", lines[2]) +
                          invalid_entry(5, 5, "e1f2", lines[4]));
  expect_start_position(kStandardStartPosition);
}

TEST_F(HashTestTest, GamesLongerThan511HalfMovesAreAbandoned) {
  const std::string too_long = knight_dance(512);
  ASSERT_LT(too_long.size(), 4095u);
  EXPECT_EQ(run(games_file({knight_dance(511), too_long, "1.e2-e4 e7-e5 2.e4-e5 "})),
            kHeader + std::string("\n") + summary(0, 3));
  EXPECT_EQ(report(), "\n   ERROR : Game too long. (Game 2, 511 half-moves at most)\n" + too_long +
                          "\n\n" + invalid_entry(3, 3, "e4e5", "1.e2-e4 e7-e5 2.e4-e5 "));
  expect_start_position(kStandardStartPosition);
}

TEST_F(HashTestTest, ProgressDotsGoToTheConsoleOnly) {
  std::FILE* log = std::tmpfile();
  ASSERT_NE(log, nullptr);
  log_file = log;
  log_use = true;
  std::string games;
  for (int game = 0; game < 5000; ++game) games += game_text("1.e2-e4 ");
  const std::string output = run(games);
  log_use = false;
  log_file = nullptr;

  EXPECT_EQ(output, kHeader + std::string(50, '.') + "\n   " + "\n" + summary(0, 5000));
  std::rewind(log);
  char logged[1024] = {};
  const std::size_t length = std::fread(logged, 1, sizeof logged - 1, log);
  std::fclose(log);
  EXPECT_EQ(std::string(logged, length), summary(0, 5000));
}

// A start position whose king can be taken would let the replay capture it and corrupt the
// game: nothing is replayed, and the start position stands.
TEST_F(HashTestTest, UnplayableStartPositionReplaysNothing) {
  const char* const kUnplayable = "4k3/3P4/8/8/8/8/8/4K3 w - - 0 1";
  std::strcpy(start_position, kUnplayable);
  const std::string printed = run(games_file({"1.d7-e8Q e8-d8 ", "1.e1-e2 "}));
  EXPECT_EQ(printed,
            "\n   ERROR : Bad position (the side not to move is in check)\n"
            "\n   ERROR : The position is not playable (it needs one king of each colour, and the"
            " side not to move may not be in check).\n");
  EXPECT_EQ(report(), "");
  expect_start_position(kUnplayable);
}

TEST_F(HashTestTest, UnopenableFilesStopTheTestBeforeAnything) {
  const std::string error =
      "\n   ERROR : Tavik can't open the games and hash test file\n"
      "           (etc/games.txt et/ou log/hash_test.txt).\n\n";
  play({"e2e4"});
  EXPECT_EQ(printed_by([] { hash_test(); }), error);
  EXPECT_EQ(game.game_ply, 1);

  folder_.remove("log");
  EXPECT_EQ(run(games_file({"1.e2-e4 "})),
            error +
                "   Tavik can't write the file log/hash_test.txt (No such file or directory).\n"
                "   The working folder " +
                folder_.directory() + " has no folder log/, and Tavik does not create it.\n");
  EXPECT_EQ(game.game_ply, 1);
}

// A report that cannot be written, or a games file that cannot be read to its end, gives the
// error line instead of the summary; the previous report stays and the start position stands.
TEST_F(HashTestTest, WriteAndReadFailuresKeepThePreviousReport) {
  write("log/hash_test.txt", "previous report\n");
  safe_file_stand_in = "/dev/full";
  // Every game holds an invalid move: a long report.
  std::string games;
  for (int game = 0; game < 200; ++game) games += game_text("1.e2-e5 ");
  const std::string printed = run(games);
  safe_file_stand_in = nullptr;
  EXPECT_EQ(printed, kHeader + std::string("..\n") +
                         "\n   ERROR : Tavik can't write the file log/hash_test.txt (No space left "
                         "on device).\n");
  EXPECT_EQ(report(), "previous report\n");
  expect_start_position(kStandardStartPosition);

  folder_.remove("etc/games.txt");
  write("etc/games.txt/keep", "");
  EXPECT_EQ(printed_by([] { hash_test(); }),
            kHeader + std::string("\n") +
                "\n   ERROR : Tavik can't read the file etc/games.txt (Is a directory).\n");
  EXPECT_EQ(report(), "previous report\n");
  EXPECT_EQ(folder_names("log"), "hash_test.txt ");
}

}  // namespace
}  // namespace tavik::testing
