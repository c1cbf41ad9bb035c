// Reading the configuration file.

#include "base/config.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "base/game_clock.h"
#include "base/io.h"
#include "base/options.h"
#include "base/strength_setting.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

// Runs read_config in a scratch working directory, starting from the settings' initial values
// (as in a freshly started program), and hands back what it printed.
class ReadConfigTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The directory is saved before it is left, since TearDown returns to it. A failed ASSERT here
    // ends SetUp, and the test body does not run.
    ASSERT_NE(getcwd(previous_directory_, sizeof previous_directory_), nullptr);
    ASSERT_EQ(chdir(sandbox_.directory().c_str()), 0);
    // The settings are globals of the process, so values left by an earlier test would otherwise
    // reach this one. The strength level is not among them: tests that depend on it set it
    // themselves.
    book_use = log_use = show_board = test_mode = search_on_depth_limit = false;
    maximum_depth = maximum_quiet_depth = minimum_depth = 0;
    maximum_search_time = time_in_console_mode = 0;
    std::strcpy(start_position, kStandardStartPosition);
  }

  void TearDown() override {
    // A test may have opened a log inside the sandbox. The log is closed and the directory left
    // here because sandbox_ is destroyed only after TearDown returns.
    close_log();
    ASSERT_EQ(chdir(previous_directory_), 0);
    std::strcpy(start_position, kStandardStartPosition);
    reset_engine();
  }

  // Reads a file that gives every key a value before the given lines.
  std::string read_with(const std::string& content) {
    // With a value for every key ahead of the given lines, no warning about unset keys appears,
    // and the result holds only what the given lines cause. The given lines come later, so they
    // win over the values before them.
    return read_exactly(with_every_key(content));
  }

  // Writes the content as it stands, so keys it leaves out stay unset. The path is relative to the
  // scratch directory that SetUp entered, where read_config looks for it too.
  std::string read_exactly(const std::string& content) {
    sandbox_.write_file("etc/config_file.txt", content);
    return captured_output([] { read_config(); });
  }

  ProgramSandbox sandbox_;
  char previous_directory_[4096] = {};
};

// A file that opens but cannot be read (here a folder) is a missing file as well.
TEST_F(ReadConfigTest, MissingOrUnreadableFileGivesTheDefaultsAndTwoWarnings) {
  // The missing file has to come first: the second pass puts a folder at the same path, and
  // nothing takes it away again.
  for (const bool folder : {false, true}) {
    SCOPED_TRACE(folder ? "folder" : "missing");
    if (folder) sandbox_.write_file("etc/config_file.txt/keep", "");
    // These are the opposite of the expected defaults, so the second pass cannot succeed on what
    // the first one left.
    book_use = show_board = false;
    maximum_depth = 0;
    EXPECT_EQ(captured_output([] { read_config(); }), kMissingConfigWarning);
    EXPECT_TRUE(book_use);
    EXPECT_FALSE(log_use);
    EXPECT_TRUE(show_board);
    EXPECT_FALSE(test_mode);
    EXPECT_FALSE(search_on_depth_limit);
    EXPECT_EQ(maximum_depth, 20);
    EXPECT_EQ(maximum_quiet_depth, 30);
    EXPECT_EQ(minimum_depth, 5);
    EXPECT_EQ(maximum_search_time, 600000);
    EXPECT_EQ(time_in_console_mode, 5000);
    EXPECT_STREQ(start_position, kStandardStartPosition);
    // These two modes are not keys of the file; they are expected to be off after the fall back to
    // defaults as well.
    EXPECT_FALSE(forced_mode);
    EXPECT_FALSE(uci_mode);
  }
}

// A key that no line gives a value takes its value of the missing file, and one warning
// names every such key; the keys the file sets keep the file's values.
TEST_F(ReadConfigTest, KeysWithoutAValueTakeTheMissingFileValues) {
  // The order matters: the warning lists the unset keys in this order, and a case below cuts
  // book_use off the front.
  const std::string kAllKeys =
      "book_use, log_use, show_board, test_mode, search_on_depth_limit, maximum_depth,"
      " maximum_quiet_depth, minimum_depth, maximum_search_time, time_in_console_mode,"
      " start_position";
  const auto warning = [](const std::string& keys) {
    return "\n   WARNING : The config file etc/config_file.txt sets no value for " + keys +
           ": Tavik uses the default values.\n";
  };
  struct Case {
    const char* content;
    std::string printed;
    bool book;
    int depth;
  };
  // In the last case the bad flag is reported first, and the key still counts as unset, so the one
  // warning names it together with the two keys that have no value. book_use then ends as true,
  // its default, not as the false it had before.
  const Case cases[] = {
      {"", warning(kAllKeys), true, 20},
      {"# comments alone\n\n", warning(kAllKeys), true, 20},
      {"book_use no\n", warning(kAllKeys.substr(std::string("book_use, ").size())), false, 20},
      // A flag of a value other than yes or no, a number or a FEN without a value: unset.
      {"book_use Yes\nlog_use no\nshow_board no\ntest_mode no\nsearch_on_depth_limit no\n"
       "maximum_depth\nmaximum_quiet_depth 4\nminimum_depth 1\nmaximum_search_time 9\n"
       "time_in_console_mode 9\nstart_position\n",
       "   ERROR : Unknown value for parameter book_use (Yes)\n" +
           warning("book_use, maximum_depth, start_position"),
       true, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // Each starting value differs from its default, so true, 20 and the standard position can only
    // come from the reading. Where the file says no, a default wrongly put over it would show as
    // true.
    book_use = false;
    maximum_depth = 0;
    std::strcpy(start_position, "8/8/8/8/8/8/8/K6k w - - 0 1");
    EXPECT_EQ(read_exactly(c.content), c.printed);
    EXPECT_EQ(book_use, c.book);
    EXPECT_EQ(maximum_depth, c.depth);
    EXPECT_STREQ(start_position, kStandardStartPosition);
  }
  // The values of the keys the last case sets, and the missing-file values of the others.
  EXPECT_FALSE(log_use || show_board || test_mode || search_on_depth_limit);
  EXPECT_EQ(maximum_quiet_depth, 4);
  EXPECT_EQ(minimum_depth, 1);
  EXPECT_EQ(maximum_search_time, 9);
  // The last case left 4, 1, 9 and 9 in the numbers checked below. A value from an earlier reading
  // does not count as set, so they must go back to 30, 5, 600000 and 5000.
  EXPECT_EQ(read_exactly("show_board no\n"), warning("book_use, log_use, test_mode,"
                                                     " search_on_depth_limit, maximum_depth,"
                                                     " maximum_quiet_depth, minimum_depth,"
                                                     " maximum_search_time, time_in_console_mode,"
                                                     " start_position"));
  EXPECT_TRUE(book_use);
  EXPECT_FALSE(show_board);
  EXPECT_EQ(maximum_quiet_depth, 30);
  EXPECT_EQ(minimum_depth, 5);
  EXPECT_EQ(maximum_search_time, 600000);
  EXPECT_EQ(time_in_console_mode, 5000);
}

// strength_level may be left out without a warning (files older than the key mean full
// strength); off or an Elo, brought into the levels' range with a warning.
TEST_F(ReadConfigTest, StrengthLevelIsOptionalOffOrAnElo) {
  // The level in force before the reading is before, and the one after it is elo, where 0 means
  // full strength. 2500 is brought down to 1800, which is already full strength, so 0 is expected
  // there, while 300 becomes the level 600. An unknown or empty value leaves the earlier level of
  // 1000 standing.
  const struct {
    int before;
    const char* content;
    const char* printed;
    int elo;
  } cases[] = {
      {0, "", "", 0},
      {0, "strength_level 1200\n", "", 1200},
      {1200, "strength_level off\n", "", 0},
      {0, "strength_level 300\n",
       "\n   WARNING : strength_level 300 is out of range, 600 is used instead.\n", 600},
      {0, "strength_level 2500\n",
       "\n   WARNING : strength_level 2500 is out of range, 1800 is used instead.\n", 0},
      {1000, "strength_level strong\n",
       "   ERROR : Unknown value for parameter strength_level (strong)\n", 1000},
      {1000, "strength_level\n", "   ERROR : Unknown value for parameter strength_level ()\n",
       1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    set_strength_level(c.before);
    EXPECT_EQ(read_with(c.content), c.printed);
    EXPECT_EQ(elo_in_force(), c.elo);
  }
  // Without the file, no level either.
  set_strength_level(1000);
  // The removal must succeed, or the next reading would find the last case's file. Unlike a bad
  // value, a missing file does clear the level of 1000.
  ASSERT_EQ(std::remove((sandbox_.directory() + "/etc/config_file.txt").c_str()), 0);
  EXPECT_EQ(captured_output([] { read_config(); }), kMissingConfigWarning);
  EXPECT_EQ(elo_in_force(), 0);
}

// search may be left out without a warning too (older files mean the classic search); a value
// it does not take is reported, and the classic search is used.
TEST_F(ReadConfigTest, SearchIsOptionalClassicOrStrong) {
  const struct {
    int before;
    const char* content;
    const char* printed;
    int kind;
  } cases[] = {
      {kStrongSearch, "", "", kClassicSearch},
      {kClassicSearch, "search strong\n", "", kStrongSearch},
      {kStrongSearch, "search classic\n", "", kClassicSearch},
      {kStrongSearch, "search best\n", "   ERROR : Unknown value for parameter search (best)\n",
       kClassicSearch},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    search_kind = c.before;
    EXPECT_EQ(read_with(c.content), c.printed);
    EXPECT_EQ(search_kind, c.kind);
  }
}

// Ties the shipped file to the built-in defaults: a default changed in one place has to be changed
// in the other, and in the numbers here.
TEST_F(ReadConfigTest, ShippedFileHoldsTheMissingFileValues) {
  sandbox_.copy_from_repository("etc/config_file.txt");
  set_strength_level(1000);
  // The empty output also shows that the shipped file gives a value to every key that would
  // otherwise be named in the warning.
  EXPECT_EQ(captured_output([] { read_config(); }), "");
  EXPECT_EQ(elo_in_force(), 0);
  EXPECT_TRUE(book_use && show_board);
  EXPECT_FALSE(log_use || test_mode || search_on_depth_limit);
  EXPECT_EQ(maximum_depth, 20);
  EXPECT_EQ(maximum_quiet_depth, 30);
  EXPECT_EQ(minimum_depth, 5);
  EXPECT_EQ(maximum_search_time, 600000);
  EXPECT_EQ(time_in_console_mode, 5000);
  EXPECT_STREQ(start_position, kStandardStartPosition);
}

// Here the flag already has a valid value from an earlier line, so a bad one is reported and
// changes nothing. Without that earlier value the key would count as unset and take its default,
// true.
TEST_F(ReadConfigTest, FlagValuesOtherThanYesOrNoAreReportedAndKeepTheFlag) {
  struct Case {
    const char* content;
    const char* message;
  };
  // The comparison is exact: a capital letter is refused, and a carriage return stays part of the
  // value, so "yes" from a file with CR LF line ends is refused too. Spaces alone count as an
  // empty value.
  const Case cases[] = {
      {"book_use Yes\n", "   ERROR : Unknown value for parameter book_use (Yes)\n"},
      {"book_use yes\r\n", "   ERROR : Unknown value for parameter book_use (yes\r)\n"},
      {"book_use\n", "   ERROR : Unknown value for parameter book_use ()\n"},
      {"book_use   \n", "   ERROR : Unknown value for parameter book_use ()\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    book_use = false;
    EXPECT_EQ(read_with(c.content), c.message);
    EXPECT_FALSE(book_use);
  }
}

TEST_F(ReadConfigTest, LinesAreSplitAtSpacesOnly) {
  // Words after the value are ignored, and unknown keys pass without a message, which is why the
  // output is empty. A repeated key is no error either.
  EXPECT_EQ(read_with("   show_board    yes   trailing words\n"
                      "book_use\tyes\n"    // a tab is no separator: an unknown key
                      " #test_mode yes\n"  // not a comment, an unknown key
                      "#log_use yes\n"     // a comment
                      "Test_mode yes\n"    // keys are case-sensitive
                      "\n"
                      "search_on_depth_limit yes\n"
                      "search_on_depth_limit no\n"),  // the last line wins
            "");
  EXPECT_TRUE(show_board);
  // These flags start as false in SetUp, so a line wrongly taken as a setting would turn one of
  // them true.
  EXPECT_FALSE(book_use || test_mode || log_use || search_on_depth_limit);
}

TEST_F(ReadConfigTest, NumbersAreReadAsAtoiReadsThem) {
  struct Case {
    const char* content;
    int expected;
  };
  // A word without digits is a value and reads as 0 without a message, unlike a bad flag. A key
  // with no value at all is different: the 7 set on the line before it stays.
  const Case cases[] = {
      {"time_in_console_mode 12abc\n", 12},
      {"time_in_console_mode abc\n", 0},
      {"time_in_console_mode -250\n", -250},
      {"time_in_console_mode +7\n", 7},
      {"time_in_console_mode 99999999999\n", INT_MAX},
      {"time_in_console_mode 7\ntime_in_console_mode\n", 7},  // no value: unchanged
      {"time_in_console_mode 9", 9},                          // last line without line feed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    time_in_console_mode = 0;
    EXPECT_EQ(read_with(c.content), "");
    EXPECT_EQ(time_in_console_mode, c.expected);
  }
}

TEST_F(ReadConfigTest, DepthsOutsideTheSearchTablesAreBroughtIntoRange) {
  struct Case {
    const char* content;
    int maximum, quiet, minimum;
    const char* messages;
  };
  // The limits themselves pass and the next value does not: quiet depth 960 is accepted, 961 is
  // cut to 960. That ceiling depends on maximum_depth, being 960 at depth 31 but 1002 at depth 10.
  // Negative depths become 0, with a warning for each.
  const Case cases[] = {
      {"maximum_depth 31\nmaximum_quiet_depth 960\nminimum_depth 31\n", 31, 960, 31, ""},
      {"maximum_depth 12abc\n", 12, 0, 0, ""},
      {"maximum_depth 40\n", 31, 0, 0,
       "\n   WARNING : maximum_depth 40 is out of range, 31 is used instead.\n"},
      {"maximum_depth -2\nminimum_depth -1\n", 0, 0, 0,
       "\n   WARNING : maximum_depth -2 is out of range, 0 is used instead.\n"
       "\n   WARNING : minimum_depth -1 is out of range, 0 is used instead.\n"},
      {"maximum_depth 31\nmaximum_quiet_depth 961\n", 31, 960, 0,
       "\n   WARNING : maximum_quiet_depth 961 is out of range, 960 is used instead.\n"},
      {"maximum_depth 10\nmaximum_quiet_depth 5000\n", 10, 1002, 0,
       "\n   WARNING : maximum_quiet_depth 5000 is out of range, 1002 is used instead.\n"},
      {"maximum_quiet_depth -8\n", 0, 0, 0,
       "\n   WARNING : maximum_quiet_depth -8 is out of range, 0 is used instead.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    maximum_depth = maximum_quiet_depth = minimum_depth = 0;
    EXPECT_EQ(read_with(c.content), c.messages);
    EXPECT_EQ(maximum_depth, c.maximum);
    EXPECT_EQ(maximum_quiet_depth, c.quiet);
    EXPECT_EQ(minimum_depth, c.minimum);
  }
}

TEST_F(ReadConfigTest, StartPositionIsTheRestOfTheLineUpToASemicolon) {
  struct Case {
    const char* content;
    const char* expected;
  };
  // Just one space separates the key from the position, so a second one stays at the front of the
  // value. Semicolons at the start are skipped, and the next one ends the value: ";;A;x;y" gives
  // A.
  const Case cases[] = {
      {"start_position 8/8/8/8/8/8/8/K6k w - - 0 1;comment\n", "8/8/8/8/8/8/8/K6k w - - 0 1"},
      {"start_position  8/8/8/8/8/8/8/K6k b - - 0 1\n", " 8/8/8/8/8/8/8/K6k b - - 0 1"},
      {"start_position ;;8/8/8/8/8/8/8/K6k w - - 0 1;x;y\n", "8/8/8/8/8/8/8/K6k w - - 0 1"},
      {"start_position\n", kStandardStartPosition},  // nothing after the key: unchanged
      {"start_position \n", kStandardStartPosition},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    // The row before leaves its own position behind, and the last two rows expect the standard one
    // unchanged.
    std::strcpy(start_position, kStandardStartPosition);
    EXPECT_EQ(read_with(c.content), "");
    EXPECT_STREQ(start_position, c.expected);
  }
}

TEST_F(ReadConfigTest, LongLineIsReadInPieces) {
  // The second piece of the line begins with the key and so counts as a line of its own.
  std::string line(4095, 'x');
  // The first piece takes 4095 characters, here exactly the x's, so the second starts at the key.
  // The padding must match the reader's piece size: with one x fewer, the first piece would take
  // the "t" and leave the unknown key "est_mode".
  line += "test_mode yes\n";
  EXPECT_EQ(read_with(line), "");
  EXPECT_TRUE(test_mode);
}

TEST_F(ReadConfigTest, LogUseOpensAFreshLogFile) {
  sandbox_.write_file("log/log_file.txt", "old content\n");
  EXPECT_EQ(read_with("log_use yes\n"), "");
  // Checked before the log is written to; the file itself is left open for TearDown to close.
  ASSERT_NE(log_file, nullptr);
  // Only an empty text is printed, so the file must be empty afterwards; opening it to append
  // would have kept the old content.
  print_out(true, "%s", "");
  EXPECT_EQ(sandbox_.read_file("log/log_file.txt"), "");
}

int key_changes = 0;  // how often an action of the table below ran
void count_key_change() { ++key_changes; }

constexpr const char* kLevels[] = {"low", "high"};

// Keys of each type over values of the settings, with an action each; a UCI option without
// a key is no key of the file.
constexpr Option kTestKeys[] = {
    {.type = OptionType::kCombo,
     .name = "Level",
     .key = "level",
     .number = &Settings::multi_pv,
     .choices = kLevels,
     .on_change = count_key_change},
    {.type = OptionType::kCheck,
     .name = nullptr,
     .key = "pondering",
     .check = &Settings::ponder_enabled,
     .on_change = count_key_change},
    {.type = OptionType::kString,
     .name = nullptr,
     .key = "opening",
     .text = &Settings::start_position,
     .on_change = count_key_change},
    {.type = OptionType::kCheck,
     .name = "Analyse",
     .key = nullptr,
     .check = &Settings::uci_analyse_mode,
     .on_change = count_key_change},
};

// Each key takes the values of its type; each value set, and each default given to a key
// that no line names, runs the key's action once.
TEST(SettingsFileTest, KeysOfEachTypeAreReadAndRunTheirActions) {
  struct Case {
    const char* content;
    const char* printed;
    int level;
    bool pondering;
    const char* opening;
    int actions;
  };
  const Case cases[] = {
      {"level low\npondering yes\nopening 8/8/8/8/8/8/8/K6k w - - 0 1;x\n", "", 0, true,
       "8/8/8/8/8/8/8/K6k w - - 0 1", 3},
      {"level High\npondering yes\nopening x\nAnalyse yes\n",
       "   ERROR : Unknown value for parameter level (High)\n"
       "\n   WARNING : The config file etc/config_file.txt sets no value for level: Tavik uses"
       " the default values.\n",
       1, true, "x", 3},
      {"level high\n",
       "\n   WARNING : The config file etc/config_file.txt sets no value for pondering, opening:"
       " Tavik uses the default values.\n",
       1, false, kStandardStartPosition, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.content);
    reset_engine();
    multi_pv = 5;
    key_changes = 0;
    std::FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    std::fputs(c.content, file);
    std::rewind(file);
    EXPECT_EQ(captured_output([&] { EXPECT_TRUE(read_settings_file(file, kTestKeys)); }),
              c.printed);
    std::fclose(file);
    EXPECT_EQ(multi_pv, c.level);
    EXPECT_EQ(ponder_enabled, c.pondering);
    EXPECT_STREQ(start_position, c.opening);
    EXPECT_FALSE(uci_analyse_mode);
    EXPECT_EQ(key_changes, c.actions);
  }
  reset_engine();
}

TEST(TextToIntTest, ConvertsLikeAtoiAndSaturates) {
  struct Case {
    const char* text;
    int expected;
  };
  // Reading skips leading spaces, takes a sign and digits and stops at the first other character,
  // so a number can be read from the front of a longer text. Without digits the result is 0.
  // 2147483648 is one above INT_MAX and is held there, while -2147483648 still fits exactly.
  const Case cases[] = {
      {"0", 0},
      {"42", 42},
      {"  42", 42},
      {"-42x", -42},
      {"x42", 0},
      {"", 0},
      {"+", 0},
      {"2147483647", INT_MAX},
      {"2147483648", INT_MAX},
      {"-2147483648", INT_MIN},
      {"-99999999999999999999", INT_MIN},
      {"60000 btime", 60000},
  };
  // The text is added to the failure message because the rows share this one line.
  for (const Case& c : cases) EXPECT_EQ(text_to_int(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tavik::testing
