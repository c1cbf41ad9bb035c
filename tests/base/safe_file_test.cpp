// Files written safely: the whole new text or the old file, never a part, and every failure
// told.

#include "base/safe_file.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/work_folder.h"

namespace tavik::testing {
namespace {

constexpr const char* kTarget = "log/report.txt";

class SafeFileTest : public WorkFolderTest {
 protected:
  void TearDown() override {
    safe_file_stand_in = nullptr;
    WorkFolderTest::TearDown();
  }

  // Writes text into the target through a safe file; returns what was printed and whether
  // the commit succeeded.
  std::string write_safely(const std::string& text, bool& committed) {
    return printed_by([&] {
      SafeFile file;
      committed = false;
      if (!open_safe_file(file, kTarget)) return;
      safe_write(file, "%s", text.c_str());
      committed = commit_safe_file(file);
    });
  }
};

TEST_F(SafeFileTest, CommitReplacesTheOldFileWholeAndLeavesNoTemporary) {
  write(kTarget, "old text\n");
  bool committed = false;
  EXPECT_EQ(write_safely("new text\n", committed), "");
  EXPECT_TRUE(committed);
  EXPECT_EQ(read(kTarget), "new text\n");
  EXPECT_EQ(folder_names("log"), "report.txt ");
}

TEST_F(SafeFileTest, FailedWriteOnAFullDeviceKeepsTheOldFileAndTellsTheCause) {
  write(kTarget, "old text\n");
  safe_file_stand_in = "/dev/full";
  bool committed = true;
  EXPECT_EQ(write_safely(std::string(10000, 'x'), committed),
            "\n   ERROR : Tavik can't write the file log/report.txt (No space left on device).\n");
  EXPECT_FALSE(committed);
  EXPECT_EQ(read(kTarget), "old text\n");
  EXPECT_EQ(folder_names("log"), "report.txt ");
}

TEST_F(SafeFileTest, TargetThatCannotBeReplacedStaysAndTheTemporaryGoes) {
  std::filesystem::create_directories("log/report.txt/inside");
  bool committed = true;
  EXPECT_EQ(write_safely("new text\n", committed),
            "\n   ERROR : Tavik can't write the file log/report.txt (Is a directory).\n");
  EXPECT_FALSE(committed);
  EXPECT_TRUE(std::filesystem::is_directory("log/report.txt/inside"));
  EXPECT_EQ(folder_names("log"), "report.txt ");
}

TEST_F(SafeFileTest, AbandonedFileLeavesTheTargetAsItWas) {
  write(kTarget, "old text\n");
  SafeFile file;
  ASSERT_TRUE(open_safe_file(file, kTarget));
  safe_write(file, "half of it");
  abandon_safe_file(file);
  EXPECT_EQ(read(kTarget), "old text\n");
  EXPECT_EQ(folder_names("log"), "report.txt ");
}

// The id of a process that has ended (a child made and waited for).
int ended_process_id() {
  const pid_t child = fork();
  if (child == 0) _exit(0);
  int status = 0;
  waitpid(child, &status, 0);
  return static_cast<int>(child);
}

// A temporary left by a run that was killed while it wrote the file is removed by the next
// write of that file; temporaries of running processes, of other files and other names stay.
TEST_F(SafeFileTest, TheNextWriteRemovesTheTemporariesOfEndedRuns) {
  const std::string dead = std::to_string(ended_process_id());
  const std::string running = std::to_string(getppid());
  write(kTarget, "old text\n");
  const std::string stale = "log/report.txt." + dead + ".tmp";
  const std::vector<std::string> kept = {"log/report.txt." + running + ".tmp",
                                         "log/other.txt." + dead + ".tmp",
                                         "log/report.txt." + dead + ".tmpx",
                                         "log/report.txt.x" + dead + ".tmp", "log/report.txt..tmp"};
  write(stale, "left behind");
  for (const std::string& name : kept) write(name, "left behind");
  bool committed = false;
  EXPECT_EQ(write_safely("new text\n", committed), "");
  EXPECT_TRUE(committed);
  EXPECT_EQ(read(kTarget), "new text\n");
  EXPECT_FALSE(std::filesystem::exists(stale));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  // A target in the working folder itself.
  write("book.txt." + dead + ".tmp", "left behind");
  SafeFile file;
  ASSERT_TRUE(open_safe_file(file, "book.txt"));
  safe_write(file, "book\n");
  EXPECT_TRUE(commit_safe_file(file));
  EXPECT_FALSE(std::filesystem::exists("book.txt." + dead + ".tmp"));
  EXPECT_EQ(read("book.txt"), "book\n");
}

TEST_F(SafeFileTest, MissingFolderFailsAtTheOpenWithoutAMessage) {
  SafeFile file;
  EXPECT_EQ(printed_by([&] { EXPECT_FALSE(open_safe_file(file, "nowhere/report.txt")); }), "");
}

}  // namespace
}  // namespace tavik::testing
