// Files that cannot be written, seen from the whole program: every failure names its file and
// the system's cause, at the console and as UCI's info strings.

#include <gtest/gtest.h>

#include <string>

#include "tests/frontend/frontend_test_helpers.h"

namespace tavik::testing {
namespace {

// The dump and the hash-collision report with a plain file where the log folder should be:
// the can't-open message of each, then the cause under it, in the form of the mode.
TEST(WriteErrorTest, ACantOpenMessageIsFollowedByItsCause) {
  struct Case {
    const char* commands;
    const char* expected;
  };
  const Case cases[] = {
      {"d\nhtest\n",
       "\n   ERROR : Tavik can't open the debug file log/dump_file.txt\n"
       "   Tavik can't write the file log/dump_file.txt (Not a directory).\n"
       "   The working folder "
       "|"
       "\n   ERROR : Tavik can't open the games and hash test file\n"
       "           (etc/games.txt et/ou log/hash_test.txt).\n\n"
       "   Tavik can't write the file log/hash_test.txt (Not a directory).\n"
       "   The working folder "},
      {"uci\nd\nhtest\n",
       "info string ERROR : Tavik can't open the debug file log/dump_file.txt\n"
       "info string Tavik can't write the file log/dump_file.txt (Not a directory).\n"
       "info string The working folder "
       "|"
       "info string ERROR : Tavik can't open the games and hash test file\n"
       "info string (etc/games.txt et/ou log/hash_test.txt).\n"
       "info string Tavik can't write the file log/hash_test.txt (Not a directory).\n"
       "info string The working folder "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.commands);
    ProgramSandbox sandbox;
    sandbox.write_file("etc/config_file.txt", with_every_key(kQuietConfig));
    sandbox.write_file("etc/games.txt", "[Event]\n[Site]\n1-0\nC00\n1.e2-e4 e7-e5 \n");
    sandbox.remove("log");
    sandbox.write_file("log", "a file, not a folder\n");
    const ProgramRun run = sandbox.run(std::string(c.commands) + "quit\n");
    const std::string expected = c.expected;
    const std::string::size_type split = expected.find('|');
    const std::string::size_type dump = run.output.find(expected.substr(0, split));
    EXPECT_NE(dump, std::string::npos) << run.output;
    EXPECT_NE(run.output.find(expected.substr(split + 1), dump), std::string::npos) << run.output;
    EXPECT_EQ(sandbox.read_file("log"), "a file, not a folder\n");
  }
}

}  // namespace
}  // namespace tavik::testing
