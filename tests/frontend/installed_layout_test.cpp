// The installed program: "cmake --install" into a scratch prefix, then tavik started from
// folders that lack etc/ or log/, as a chess interface starts it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

namespace fs = std::filesystem;

// A scratch prefix with the build installed into it; removed afterwards.
class InstalledLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string command = std::string("\"") + TAVIK_CMAKE_COMMAND + "\" --install \"" +
                                TAVIK_BUILD_DIR + "\" --prefix \"" + prefix_.directory() +
                                "\" > \"" + prefix_.directory() + "/install.log\" 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << prefix_.read_file("install.log");
    program_ = prefix_.directory() + "/bin/tavik";
    ASSERT_TRUE(fs::exists(program_));
    // The folder the engine is started from: empty, as a chess interface's own folder.
    work_.remove("etc");
    work_.remove("log");
  }

  std::string installed(const std::string& name) {
    return prefix_.read_file("share/tavik/" + name);
  }

  ProgramSandbox prefix_;
  ProgramSandbox work_;
  std::string program_;
};

TEST_F(InstalledLayoutTest, InstallsTheProgramAndEveryDataFile) {
  for (const char* name : {"config_file.txt", "help_file.txt", "opening_book.txt", "games.txt"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(installed(name), read_repository_file(std::string("etc/") + name));
  }
  EXPECT_EQ(prefix_.read_file("share/doc/tavik/LICENSE"), read_repository_file("LICENSE"));
  // The documents, laid out as in the repository so that the README's links hold.
  for (const fs::directory_entry& entry :
       fs::directory_iterator(std::string(TAVIK_SOURCE_DIR) + "/docs")) {
    if (entry.path().extension() != ".md") continue;
    const std::string name = "docs/" + entry.path().filename().string();
    SCOPED_TRACE(name);
    EXPECT_EQ(prefix_.read_file("share/doc/tavik/" + name), read_repository_file(name));
  }
  for (const char* name : {"README.md", "CONTRIBUTING.md", "CHANGELOG.md"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(prefix_.read_file(std::string("share/doc/tavik/") + name),
              read_repository_file(name));
  }
  // The GNOME Chess entry, as an example file.
  EXPECT_EQ(prefix_.read_file("share/doc/tavik/examples/gnome-chess-engines.conf"),
            read_repository_file("packaging/gnome-chess/engines.conf"));
  // The manual page, for "man tavik" (compressed where the build found gzip).
  EXPECT_TRUE(prefix_.exists("share/man/man6/tavik.6.gz") ||
              prefix_.exists("share/man/man6/tavik.6"));
  // The Debian package's own files stay out.
  EXPECT_FALSE(prefix_.exists("games"));
  EXPECT_FALSE(prefix_.exists("share/doc/tavik/copyright"));
}

// The entry docs/uci.md gives for GNOME Chess is the example file, its comments aside; it sets
// options that exist, to values in their range.
TEST(GnomeChessEntryTest, TheDocumentShowsTheExampleFile) {
  std::string entry;
  std::istringstream example(read_repository_file("packaging/gnome-chess/engines.conf"));
  for (std::string line; std::getline(example, line);)
    if (line.rfind("#", 0) != 0) entry += "    " + line + "\n";
  const std::string document = read_repository_file("docs/uci.md");
  const std::string begin = "<!-- gnome-chess entry: begin -->\n\n";
  const std::size_t start = document.find(begin);
  const std::size_t end = document.find("\n<!-- gnome-chess entry: end -->");
  ASSERT_NE(start, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  EXPECT_EQ(document.substr(start + begin.size(), end - start - begin.size()), entry);

  const ProgramRun run = run_with_config(
      kQuietConfig,
      "uci\nsetoption name UCI_LimitStrength value true\nsetoption name UCI_Elo value 800\nlevel\n"
      "setoption name UCI_Elo value 1200\nlevel\nsetoption name UCI_LimitStrength value false\n"
      "level\nquit\n");
  EXPECT_NE(run.output.find("info string Tavik plays at the level of 800 Elo.\n"
                            "info string Tavik plays at the level of 1200 Elo.\n"
                            "info string Tavik plays at full strength.\n"),
            std::string::npos)
      << run.output;
}

TEST_F(InstalledLayoutTest, FromAnEmptyFolderReadsTheInstalledFilesAndPlaysFromTheBook) {
  const ProgramRun run = work_.run_program(program_, "help\nplay\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  // The installed configuration: no warning, the board shown, the book used.
  EXPECT_EQ(run.output.rfind(kBanner + kStartBoard + kPrompt, 0), 0u) << run.output;
  EXPECT_NE(run.output.find("   Tavik plays chess at the console and under a UCI interface.\n"),
            std::string::npos);
  // At the start every line fits; the first 1024 of them are the candidates.
  EXPECT_NE(run.output.find("/1024)\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Elapsed time to select book move"), std::string::npos);
  EXPECT_EQ(run.output.find("can't open"), std::string::npos) << run.output;
  EXPECT_FALSE(work_.exists("etc"));
  EXPECT_FALSE(work_.exists("log"));
}

// A link to the program elsewhere (as in a folder on the PATH) still finds the installed files:
// the folder is found from the program itself, not from the name it was started by.
TEST_F(InstalledLayoutTest, ProgramStartedThroughALinkFindsTheInstalledFiles) {
  ProgramSandbox links;
  const std::string link = links.directory() + "/tavik";
  fs::create_symlink(program_, link);
  const ProgramRun run = work_.run_program(link, "help\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_EQ(run.output.find("WARNING"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("   Tavik plays chess at the console and under a UCI interface.\n"),
            std::string::npos)
      << run.output;
}

// Each file is looked for in etc/ of the working folder first: here the configuration and the
// book come from there, the help text from the installed folder.
TEST_F(InstalledLayoutTest, FilesOfTheWorkingFolderComeFirst) {
  work_.write_file("etc/config_file.txt", with_every_key("book_use yes\nshow_board no\n"));
  work_.write_file("etc/opening_book.txt", "g1f3 d7d5 \n");
  const ProgramRun run = work_.run_program(program_, "help\nplay\nquit\n");
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("   Tavik plays chess at the console and under a UCI interface.\n"),
            std::string::npos);
  EXPECT_NE(run.output.find("\n   Openings book line (1/1)\n"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("Tavik plays g1f3"), std::string::npos) << run.output;
}

TEST_F(InstalledLayoutTest, SearchesWithTheInstalledFilesAndTheCommandLine) {
  work_.write_file("etc/config_file.txt",
                   with_every_key("book_use no\nshow_board no\nmaximum_depth 3\n"));
  const ProgramRun run = work_.run_with_arguments({"play"}, program_);
  EXPECT_EQ(run.exit_code, 0);
  EXPECT_NE(run.output.find("Tavik plays "), std::string::npos) << run.output;
  EXPECT_EQ(work_.run_with_arguments({"--version"}, program_).output, "Tavik 1.0.0 KT\n");
}

// Files the engine writes go to the working folder, never into the installed folder; without
// the folder for them the error says so.
TEST_F(InstalledLayoutTest, WritesGoToTheWorkingFolderAndTheErrorNamesAMissingFolder) {
  const std::string missing_etc = "   The working folder " + work_.directory() +
                                  " has no folder etc/, and Tavik does not create it.\n";
  const std::string missing_log = "   The working folder " + work_.directory() +
                                  " has no folder log/, and Tavik does not create it.\n";
  struct Case {
    const char* command;
    std::string missing_folder_line;
  };
  const Case cases[] = {{"makebook", missing_etc}, {"d", missing_log}, {"htest", missing_log}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const ProgramRun run = work_.run_program(program_, std::string(c.command) + "\nquit\n");
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.output.find("ERROR"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.missing_folder_line), std::string::npos) << run.output;
  }
  EXPECT_EQ(installed("opening_book.txt"), read_repository_file("etc/opening_book.txt"));
  EXPECT_FALSE(prefix_.exists("share/tavik/dump_file.txt"));
  EXPECT_FALSE(work_.exists("etc"));
  EXPECT_FALSE(work_.exists("log"));

  // With the folders there, the same commands write into them.
  work_.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
  fs::create_directory(fs::path(work_.directory()) / "log");
  const ProgramRun written = work_.run_program(program_, "makebook\nd\nquit\n");
  EXPECT_NE(written.output.find("Tavik write 10000 lines in its openings book."),
            std::string::npos);
  EXPECT_EQ(work_.read_file("etc/opening_book.txt"), read_repository_file("etc/opening_book.txt"));
  EXPECT_TRUE(work_.exists("log/dump_file.txt"));
}

TEST_F(InstalledLayoutTest, LogWithoutALogFolderEndsWithCodeOne) {
  work_.write_file("etc/config_file.txt", with_every_key("log_use yes\n"));
  const ProgramRun run = work_.run_program(program_, "quit\n");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output,
            "\n   ERROR : Tavik can't open the log file log/log_file.txt\n"
            "   Tavik can't write the file log/log_file.txt (No such file or directory).\n\n");
}

}  // namespace
}  // namespace tavik::testing
