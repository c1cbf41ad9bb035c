#pragma once
// A fixture for tests of routines that read and write etc/ and log/ relative to the working
// directory: it runs each test inside a scratch folder with empty etc/ and log/ and puts the
// working directory, the engine state and the mode flags back afterwards.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/config.h"
#include "base/io.h"
#include "position/fen.h"
#include "position/invariants.h"
#include "position/make_move.h"
#include "position/move_text.h"
#include "tests/support/program_runner.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {

class WorkFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_engine();
    uci_mode = false;
    forced_mode = false;
    ASSERT_NE(getcwd(saved_directory_, sizeof saved_directory_), nullptr);
    ASSERT_EQ(chdir(folder_.directory().c_str()), 0);
  }

  void TearDown() override {
    ASSERT_EQ(chdir(saved_directory_), 0);
    uci_mode = false;
    reset_engine();
  }

  void write(const std::string& path, const std::string& text) { folder_.write_file(path, text); }
  std::string read(const std::string& path) { return folder_.read_file(path); }
  // The names of the entries of a folder of the work folder, sorted, each followed by a blank
  // (a temporary file left behind shows here).
  std::string folder_names(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) text += name + " ";
    return text;
  }

  // Plays legal moves given as coordinate texts on the game position, as the console does.
  void play(const std::vector<std::string>& moves) {
    for (const std::string& text : moves) {
      ASSERT_TRUE(is_legal_move(text.c_str())) << text;
      Move move{};
      ASSERT_TRUE(parse_move(text.c_str(), move)) << text;
      make_move(move);
      ASSERT_EQ(check_board_invariants(), nullptr) << text;
      build_piece_lists();
    }
  }

  ProgramSandbox folder_;

 private:
  char saved_directory_[4096] = {};
};

// The five lines of one game of the games file with the given move line.
inline std::string game_text(const std::string& move_line) {
  return "[Event / Site / 2000.01.01]\nWhite - Black\n1-0\nC00\n" + move_line + "\n";
}

// The text printed on standard output while running routine.
template <typename Routine>
std::string printed_by(Routine routine) {
  ::testing::internal::CaptureStdout();
  routine();
  std::fflush(stdout);
  return ::testing::internal::GetCapturedStdout();
}

}  // namespace tavik::testing
