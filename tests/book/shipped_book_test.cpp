// The shipped games file and opening book, and the engine playing from the book.

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/game_clock.h"
#include "book/book.h"
#include "position/move_text.h"
#include "tests/support/work_folder.h"

namespace tavik::testing {
namespace {

class ShippedBookTest : public WorkFolderTest {};

TEST_F(ShippedBookTest, ShippedBookIsWhatMakebookWritesFromTheShippedGames) {
  folder_.copy_from_repository("etc/games.txt");
  const std::string output = printed_by([] { make_book(); });
  const std::string book = read("etc/opening_book.txt");
  EXPECT_TRUE(book == read_repository_file("etc/opening_book.txt"))
      << "etc/opening_book.txt is not the book makebook writes from etc/games.txt";
  const auto lines = count_occurrences(book, "\n");
  EXPECT_GE(lines, 1024u);
  EXPECT_EQ(output, "   Tavik write " + std::to_string(lines) + " lines in its openings book.\n\n");
}

// The coordinate texts of the moves in the output of "game" (lines such as " 1 e2-e4 ").
std::vector<std::string> listed_moves(const std::string& output) {
  std::vector<std::string> moves;
  std::istringstream stream(output);
  for (std::string line; std::getline(stream, line);) {
    int number = 0;
    char from_file = 0, to_file = 0, sign = 0, last = ' ';
    int from_rank = 0, to_rank = 0;
    if (std::sscanf(line.c_str(), "%2d %c%1d%c%c%1d%c", &number, &from_file, &from_rank, &sign,
                    &to_file, &to_rank, &last) < 6 ||
        (sign != '-' && sign != 'x') || number != static_cast<int>(moves.size()) + 1)
      continue;
    std::string text = {from_file, static_cast<char>('0' + from_rank), to_file,
                        static_cast<char>('0' + to_rank)};
    if (last != ' ') text += last;
    moves.push_back(text);
  }
  return moves;
}

// The first moves of the lines of the book that can be chosen at the start (the first 1024).
std::set<std::string> first_book_moves() {
  std::set<std::string> moves;
  std::istringstream book(read_repository_file("etc/opening_book.txt"));
  std::string line;
  for (int count = 0; count < 1024 && std::getline(book, line); ++count)
    moves.insert(line.substr(0, line.find(' ')));
  return moves;
}

TEST_F(ShippedBookTest, TheEngineOpensFromTheBookAtTheConsole) {
  ProgramSandbox sandbox;
  sandbox.copy_from_repository("etc/opening_book.txt");
  // Each "play" makes the engine play the side to move.
  const ProgramRun run = sandbox.run("no board\nplay\nplay\nplay\nplay\ngame\nquit\n");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(count_occurrences(run.output, "\n   Tavik plays "), 4u) << run.output;
  // The first two moves always come from the book: every line starts with a legal first move,
  // and a line that fits one move holds the reply to it. Later ones may (rarely) meet a
  // transposition whose move is not legal in the game's order; the engine then searches.
  EXPECT_GE(count_occurrences(run.output, "\n   Openings book line ("), 2u) << run.output;
  EXPECT_GE(count_occurrences(run.output, "   Elapsed time to select book move : "), 2u)
      << run.output;
  EXPECT_EQ(run.output.find("can't open the openings file"), std::string::npos);

  const std::vector<std::string> moves = listed_moves(run.output);
  ASSERT_EQ(moves.size(), 4u) << run.output;
  EXPECT_EQ(first_book_moves().count(moves[0]), 1u) << moves[0];
  for (const std::string& text : moves) {
    EXPECT_NE(run.output.find("\n   Tavik plays " + text + "\n"), std::string::npos) << text;
    play({text});
  }
}

TEST_F(ShippedBookTest, TheEngineOpensFromTheBookUnderUci) {
  ProgramSandbox sandbox;
  sandbox.copy_from_repository("etc/opening_book.txt");
  const ProgramRun run = sandbox.run("uci\nposition startpos\ngo wtime 60000 btime 60000\nquit\n");
  ASSERT_FALSE(run.timed_out);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("info string Openings book line "), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("info string Elapsed time to select book move : "), std::string::npos);
  const auto at = run.output.find("bestmove ");
  ASSERT_NE(at, std::string::npos) << run.output;
  const std::string move = run.output.substr(at + 9, run.output.find('\n', at) - at - 9);
  EXPECT_EQ(first_book_moves().count(move), 1u) << move;
  EXPECT_TRUE(is_legal_move(move.c_str())) << move;
}

}  // namespace
}  // namespace tavik::testing
