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

// The name of the temporary that the process writes for path.
std::string temporary_of(const std::string& path, int process) {
  char name[kSafePathSize + 64];
  temporary_name(name, sizeof name, path.c_str(), process);
  return name;
}

// A temporary left by a run that was killed while it wrote the file is removed by the next
// write of that file; temporaries of running processes and of other files stay, and so do
// files whose names only look like temporaries: the old form "<file>.<id>.tmp" (a user may
// well name a file so) and names of the form whose check does not hold.
TEST_F(SafeFileTest, TheNextWriteRemovesOnlyTheTemporariesOfEndedRuns) {
  const int dead = ended_process_id();
  const std::string dead_id = std::to_string(dead);
  write(kTarget, "old text\n");
  const std::string stale = temporary_of(kTarget, dead);
  ASSERT_EQ(stale.rfind("log/report.txt.tavik-temporary-" + dead_id + "-", 0), 0u) << stale;
  std::string wrong_check = stale;
  wrong_check[wrong_check.size() - 5] = wrong_check[wrong_check.size() - 5] == '0' ? '1' : '0';
  const std::string other_file = temporary_of("log/other.txt", dead);
  const std::vector<std::string> kept = {temporary_of(kTarget, getppid()),
                                         other_file,
                                         wrong_check,
                                         stale + "x",
                                         "log/report.txt." + dead_id + ".tmp",
                                         "log/report.txt.tavik-temporary-.tmp"};
  write(stale, "left behind");
  for (const std::string& name : kept) write(name, "a file of its own");
  bool committed = false;
  EXPECT_EQ(write_safely("new text\n", committed), "");
  EXPECT_TRUE(committed);
  EXPECT_EQ(read(kTarget), "new text\n");
  EXPECT_FALSE(std::filesystem::exists(stale));
  for (const std::string& name : kept) EXPECT_TRUE(std::filesystem::exists(name)) << name;
  // A target in the working folder itself.
  write(temporary_of("book.txt", dead), "left behind");
  write("book.txt." + dead_id + ".tmp", "a user's file");
  SafeFile file;
  ASSERT_TRUE(open_safe_file(file, "book.txt"));
  safe_write(file, "book\n");
  EXPECT_TRUE(commit_safe_file(file));
  EXPECT_FALSE(std::filesystem::exists(temporary_of("book.txt", dead)));
  EXPECT_EQ(read("book.txt." + dead_id + ".tmp"), "a user's file");
  EXPECT_EQ(read("book.txt"), "book\n");
}

TEST_F(SafeFileTest, MissingFolderFailsAtTheOpenWithoutAMessage) {
  SafeFile file;
  EXPECT_EQ(printed_by([&] { EXPECT_FALSE(open_safe_file(file, "nowhere/report.txt")); }), "");
}

}  // namespace
}  // namespace tavik::testing
