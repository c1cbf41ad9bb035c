// The state dump written by "dump" and "d".

#include "frontend/dump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/game_clock.h"
#include "base/safe_file.h"
#include "evaluation/evaluate.h"
#include "frontend/board_display.h"
#include "position/position.h"
#include "search/search_state.h"
#include "search/time_management.h"
#include "tests/support/work_folder.h"

namespace tavik::testing {
namespace {

// Calls dump_state in the test process, reads log/dump_file.txt back from a temporary work folder
// and compares its lines with the live globals. Sharing the process is what lets the tests predict
// the printed addresses of game.pieces and the position keys. The DumpTest fixture supplies
// dump(), which also checks the console message, and section(), which cuts out a run of lines to
// compare. The last tests cover replacing an old dump and failing to write a new one.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

// Pads with blanks to eight places, not zeros: 0x1a2b becomes four blanks and "1a2b".
std::string hex8(std::uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%8x", value);
  return text;
}

// Keeps only the low 32 bits of the pointer, so 0x7f0012345678 is expected as "12345678".
std::string address_of(const void* address) {
  return hex8(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(address)));
}

// The board picture as the front end draws it into a file.
std::string board_picture() {
  std::FILE* file = std::tmpfile();
  display_board(file);
  // A stream opened for both must be repositioned between writing and reading; this also goes back
  // to the first byte.
  std::rewind(file);
  std::string text;
  // c is an int so that EOF stays distinct from every byte value.
  for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file)) text += static_cast<char>(c);
  std::fclose(file);
  return text;
}

class DumpTest : public WorkFolderTest {
 protected:
  void TearDown() override {
    // These are the globals that AfterStartUp fills with test values; left set, they would show up
    // in later dumps.
    search.nodes = 0;
    search.qnodes = 0;
    search.depth = 0;
    game.search_ply = 0;
    game.start_piece_count = 0;
    base_time = 0;
    WorkFolderTest::TearDown();
  }

  // Runs the dump; checks its console line and returns the file.
  std::string dump() {
    EXPECT_EQ(printed_by([] { dump_state(); }), "\n   Data are written in log/dump_file.txt.\n");
    return read("log/dump_file.txt");
  }

  // The lines of the dump from the one equal to `first` on, `count` of them.
  static std::vector<std::string> section(const std::string& text, const std::string& first,
                                          std::size_t count) {
    const std::vector<std::string> lines = lines_of(text);
    // The first line must match whole, not in part. Near the end of the dump fewer than count
    // lines come back, so a comparison with the full list then fails.
    for (std::size_t i = 0; i < lines.size(); ++i)
      if (lines[i] == first)
        return std::vector<std::string>(
            lines.begin() + static_cast<long>(i),
            lines.begin() + static_cast<long>(std::min(i + count, lines.size())));
    // ADD_FAILURE does not stop the test, so an empty result follows, and callers that expect a
    // size of 1 fail too.
    ADD_FAILURE() << "no line " << first;
    return {};
  }
};

TEST_F(DumpTest, AfterStartUp) {
  // Both node counts need more than 32 bits: cut to 32, they would print as 705032704 and 1.
  search.nodes = 5000000000LL;
  search.qnodes = 4294967297LL;
  search.depth = 7;
  game.search_ply = 0;
  game.start_piece_count = 14;
  base_time = 2500;
  const std::string text = dump();

  const std::string picture = board_picture();
  ASSERT_EQ(
      text.rfind("Position courante :\n" + picture + "\nListe des coups de la partie :\n\n", 0),
      0u);

  const std::string key = hex8(game.h_position.low) + " " + hex8(game.h_position.high);
  // Literals are split after \xe9 and \xe8 because a hex escape takes in every hex digit that
  // follows; the "e" or "c" of the next letters would become part of it.
  const std::vector<std::string> globals = {
      "Valeurs des donn\xe9"
      "es globales :",
      "active_color       : 1",
      "base_time          : 2500",
      "castle_status[ 0]  : f",
      "computer_color     : 0",
      "depth              : 7",
      "ep_square[ 0]      : none",
      "forced_mode        : 0",
      "fullmove           : 1",
      "game_ply           : 0",
      "halfmove           : 0",
      "h_position         : " + key,
      "king position      : black e8 - white e1",
      "nodes              : 5000000000",
      "piece_count        : 14",
      "pieces_number      : black 16 / white 16",
      "qnodes             : 4294967297",
      "result             : 0",
      "search_ply         : 0",
      "show_board         : 1",
      "start_piece_count  : 14",
      "uci_mode           : 0",
      "",
      "Contenu de la table des pi\xe8"
      "ces :",
      "pieces[0][ 1] a8 - adress " + address_of(&game.pieces[0][1]),
  };
  EXPECT_EQ(section(text, globals[0], globals.size()), globals);

  // White's table ends at slot 16 and is followed directly by the board table. White's codes are
  // black's plus 8: the rook is 12 here and 4 on h8, the knight 10 and 2.
  const std::vector<std::string> last_pieces = {
      "pieces[1][16] h1 - adress " + address_of(&game.pieces[1][16]),
      "",
      "Contenu de la table de l'\xe9"
      "chiquier :",
      // a1 holds the white rook of slot 9 (after a2..h2); a1 and the rest of rank 1 never moved.
      "board[a1] 12 pieces_ptr " + address_of(&game.pieces[1][9]) + " moved  0",
      "board[b1] 10 pieces_ptr " + address_of(&game.pieces[1][10]) + " moved  0",
  };
  EXPECT_EQ(section(text, last_pieces[0], last_pieces.size()), last_pieces);
  EXPECT_EQ(
      section(text, "board[e8]  6 pieces_ptr " + address_of(&game.pieces[0][5]) + " moved  0", 4),
      (std::vector<std::string>{
          "board[e8]  6 pieces_ptr " + address_of(&game.pieces[0][5]) + " moved  0",
          "board[f8]  3 pieces_ptr " + address_of(&game.pieces[0][6]) + " moved  0",
          "board[g8]  2 pieces_ptr " + address_of(&game.pieces[0][7]) + " moved  0",
          "board[h8]  4 pieces_ptr " + address_of(&game.pieces[0][8]) + " moved  0",
      }));

  const std::vector<std::string> lines = lines_of(text);
  const std::vector<std::string> history = {
      "",
      "Historique des valeurs de hachage des positions :",
      "h_position[ 0]     : " + key,
  };
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), history);
  // lines_of gives the same lines with or without a final line feed, so that is checked
  // separately.
  EXPECT_EQ(text.back(), '\n');
}

TEST_F(DumpTest, EverySquareHasOneLineRankByRank) {
  const std::vector<std::string> lines = lines_of(dump());
  std::vector<std::string> squares;
  for (const std::string& line : lines)
    if (line.rfind("board[", 0) == 0) squares.push_back(line.substr(6, 2));
  // An assertion, because the indexes up to 63 below need all the lines. Files run fastest: a2
  // follows h1 at index 8.
  ASSERT_EQ(squares.size(), 64u);
  EXPECT_EQ(squares[0], "a1");
  EXPECT_EQ(squares[7], "h1");
  EXPECT_EQ(squares[8], "a2");
  EXPECT_EQ(squares[63], "h8");
  // An empty square of the start position: code 0, moved 1.
  for (const std::string& line : lines)
    if (line.rfind("board[d4]", 0) == 0) {
      EXPECT_EQ(line.substr(0, 13), "board[d4]  0 ");
      EXPECT_EQ(line.substr(line.size() - 9), " moved  1");
      EXPECT_EQ(line.size(), std::string("board[d4]  0 pieces_ptr 12345678 moved  1").size());
    }
}

TEST_F(DumpTest, AfterE2e4) {
  play({"e2e4"});
  const std::string text = dump();
  EXPECT_NE(text.find("\nListe des coups de la partie :\n e2e4 \n\n"), std::string::npos);
  // The index in the label is the game ply, so after one move the entry to look for is [1], not
  // [0].
  EXPECT_EQ(section(text, "ep_square[ 1]      : e3", 1).size(), 1u);
  EXPECT_EQ(section(text, "castle_status[ 1]  : f", 1).size(), 1u);
  EXPECT_EQ(section(text, "game_ply           : 1", 1).size(), 1u);
  // Rebuilt piece lists put the pawn of e4 first among white's pieces; e4 was empty (1) before.
  EXPECT_EQ(
      section(text, "board[e4]  9 pieces_ptr " + address_of(&game.pieces[1][1]) + " moved  2", 1)
          .size(),
      1u);

  const std::vector<std::string> lines = lines_of(text);
  ASSERT_GE(lines.size(), 2u);
  // The start position's key must still be entry 0 after the move, with the current key added as
  // entry 1.
  EXPECT_EQ(lines[lines.size() - 2],
            "h_position[ 0]     : " + hex8(game.h_position_history[0].low) + " " +
                hex8(game.h_position_history[0].high));
  EXPECT_EQ(lines.back(),
            "h_position[ 1]     : " + hex8(game.h_position.low) + " " + hex8(game.h_position.high));
}

TEST_F(DumpTest, MoveListShowsPromotionLetters) {
  set_position("4k3/1P6/8/8/8/8/8/4K2R w K - 0 1");
  play({"e1g1", "e8d7", "b7b8n"});
  // A move takes six characters: a blank, the four of its squares, then the promotion letter or
  // another blank. Hence two blanks between moves but none after b7b8n.
  EXPECT_NE(dump().find("\nListe des coups de la partie :\n e1g1  e8d7  b7b8n\n"),
            std::string::npos);
}

// In UTF-8 both accented letters would begin with the byte c3, so its absence rules that encoding
// out.
TEST_F(DumpTest, LabelsAreSingleIso88591Bytes) {
  const std::string text = dump();
  EXPECT_NE(text.find("\nValeurs des donn\xe9"
                      "es globales :\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nContenu de la table des pi\xe8"
                      "ces :\n"),
            std::string::npos);
  EXPECT_NE(text.find("\nContenu de la table de l'\xe9"
                      "chiquier :\n"),
            std::string::npos);
  // No UTF-8 sequence for the accented letters.
  EXPECT_EQ(text.find("\xc3"), std::string::npos);
}

TEST_F(DumpTest, EachDumpReplacesThePreviousOne) {
  // The old file is long and made of a letter the dump doesn't contain, so any remainder left
  // behind would be found.
  write("log/dump_file.txt", std::string(100000, 'x'));
  const std::string first = dump();
  EXPECT_EQ(first.find('x'), std::string::npos);
  // The state has not changed, so a second dump must be identical, with nothing in it such as a
  // time of writing.
  EXPECT_EQ(dump(), first);
}

TEST_F(DumpTest, MissingLogFolderGivesTheErrorLine) {
  folder_.remove("log");
  EXPECT_EQ(printed_by([] { dump_state(); }),
            "\n   ERROR : Tavik can't open the debug file log/dump_file.txt\n"
            "   Tavik can't write the file log/dump_file.txt (No such file or directory).\n"
            "   The working folder " +
                folder_.directory() + " has no folder log/, and Tavik does not create it.\n");
  // The failed dump must not create the folder or the file.
  EXPECT_FALSE(folder_.exists("log/dump_file.txt"));
}

// A dump that cannot be written whole is told, the success line is not printed and the
// previous dump stays.
TEST_F(DumpTest, FullDeviceGivesTheWriteErrorAndKeepsThePreviousDump) {
  write("log/dump_file.txt", "previous dump\n");
  // Sends the write to /dev/full, where Linux fails every write with "No space left on device".
  safe_file_stand_in = "/dev/full";
  const std::string printed = printed_by([] { dump_state(); });
  // Cleared at once, as this global would also redirect writes in later tests.
  safe_file_stand_in = nullptr;
  EXPECT_EQ(printed,
            "\n   ERROR : Tavik can't write the file log/dump_file.txt (No space left on "
            "device).\n");
  EXPECT_EQ(read("log/dump_file.txt"), "previous dump\n");
  // The old dump must be the only entry, so no partly written file stays beside it.
  EXPECT_EQ(folder_names("log"), "dump_file.txt ");
}

}  // namespace
}  // namespace tavik::testing
