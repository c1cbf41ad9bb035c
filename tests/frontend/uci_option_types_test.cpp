// The types of UCI option rows beyond those the engine offers today (combo, button, string),
// and the action a row runs when it is set, on a table of the test's own.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "base/options.h"
#include "base/settings.h"
#include "frontend/uci_options.h"
#include "tests/frontend/frontend_test_helpers.h"
#include "tests/support/test_environment.h"

namespace tavik::testing {
namespace {

int changes = 0;  // how often an action of the table ran
void count_change() { ++changes; }

constexpr const char* kSpeeds[] = {"slow", "Fast", "ludicrous"};

// Rows over values of the settings that the engine offers otherwise (or not at all).
constexpr Option kTestOptions[] = {
    {.type = OptionType::kCombo,
     .name = "Speed",
     .key = nullptr,
     .number = &Settings::multi_pv,
     .choices = kSpeeds,
     .on_change = count_change},
    {.type = OptionType::kButton, .name = "Clear Notes", .key = nullptr, .on_change = count_change},
    {.type = OptionType::kString,
     .name = "Start Text",
     .key = nullptr,
     .text = &Settings::start_position,
     .on_change = count_change},
    {.type = OptionType::kCheck,
     .name = nullptr,  // a key of the file only: not listed, not set by setoption
     .key = "quiet",
     .check = &Settings::ponder_enabled,
     .on_change = count_change},
};

class UciOptionTypesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_engine();
    uci_mode = true;
    changes = 0;
  }
  void TearDown() override { reset_engine(); }
};

TEST_F(UciOptionTypesTest, ComboButtonAndStringAreListedWithTheirValues) {
  multi_pv = 1;
  const char* const kListed =
      "option name Speed type combo default Fast var slow var Fast var ludicrous\n"
      "option name Clear Notes type button\n"
      "option name Start Text type string default ";
  EXPECT_EQ(captured_output([] { print_uci_options(kTestOptions); }),
            std::string(kListed) + kStandardStartPosition + "\n");
  start_position[0] = '\0';
  multi_pv = 2;
  EXPECT_EQ(captured_output([] { print_uci_options(kTestOptions); }),
            "option name Speed type combo default ludicrous var slow var Fast var ludicrous\n"
            "option name Clear Notes type button\n"
            "option name Start Text type string default <empty>\n");
  EXPECT_EQ(changes, 0);
}

// Each accepted value runs the row's action once, after the value is stored; a refused one
// runs nothing and keeps the value.
TEST_F(UciOptionTypesTest, SetoptionSetsEachTypeAndRunsItsAction) {
  struct Case {
    const char* line;
    const char* printed;
    int choice;        // the combo's value afterwards
    const char* text;  // the string's value afterwards
    int actions;       // how often an action ran
  };
  const Case cases[] = {
      {"setoption name speed value LUDICROUS", "", 2, kStandardStartPosition, 1},
      {"setoption name Speed value warp",
       "info string ERROR : Speed takes slow, Fast or ludicrous, not warp.\n", 2,
       kStandardStartPosition, 0},
      {"setoption name Speed value slow", "", 0, kStandardStartPosition, 1},
      {"setoption name Clear Notes", "", 0, kStandardStartPosition, 1},
      {"setoption name clear notes value now", "", 0, kStandardStartPosition, 1},
      {"setoption name Start Text value  8/8/8/8/8/8/8/K6k w - - 0 1 ", "", 0,
       "8/8/8/8/8/8/8/K6k w - - 0 1", 1},
      {"setoption name Start Text value <Empty>", "", 0, "", 1},
      {"setoption name Start Text value two words", "", 0, "two words", 1},
      {"setoption name Start Text", "", 0, "", 1},
      {"setoption name quiet value true", "info string No such option: quiet\n", 0, "", 0},
      {"setoption name Speedy value slow", "info string No such option: Speedy\n", 0, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const int before = changes;
    const std::string line = c.line;
    EXPECT_EQ(captured_output([&] { uci_setoption(line.c_str(), kTestOptions); }), c.printed);
    EXPECT_EQ(multi_pv, c.choice);
    EXPECT_STREQ(start_position, c.text);
    EXPECT_EQ(changes - before, c.actions);
  }
  EXPECT_FALSE(ponder_enabled);
}

// Setting a text clears what a longer one left behind, so that equal texts are equal settings.
TEST_F(UciOptionTypesTest, AStringOptionLeavesNoTraceOfAnEarlierValue) {
  const Settings before = settings;
  captured_output(
      [] { uci_setoption("setoption name Start Text value a much longer text", kTestOptions); });
  captured_output([] {
    uci_setoption(
        (std::string("setoption name Start Text value ") + kStandardStartPosition).c_str(),
        kTestOptions);
  });
  EXPECT_TRUE(settings == before);
  EXPECT_EQ(changes, 2);
}

}  // namespace
}  // namespace tavik::testing
