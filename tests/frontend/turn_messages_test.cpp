// The words of the engine's turn messages: the search hands over a code and a value, the front
// end prints the console's text or its UCI lines.

#include <gtest/gtest.h>

#include <string>

#include "base/config.h"
#include "search/search_hooks.h"
#include "search/search_state.h"
#include "tests/support/test_environment.h"

namespace tavik {
namespace {

// Prints one message through the front end's hook in a mode; returns what it printed.
std::string printed(TurnMessage message, int value, bool uci) {
  uci_mode = uci;
  ::testing::internal::CaptureStdout();
  search.hooks.message(message, value);
  std::string text = ::testing::internal::GetCapturedStdout();
  uci_mode = false;
  return text;
}

TEST(TurnMessagesTest, EachCodeIsWordedInBothForms) {
  testing::reset_engine();
  struct Case {
    TurnMessage message;
    int value;
    const char* console;
    const char* uci;
  };
  const Case cases[] = {
      {TurnMessage::kPhase, 0, "\n   Tavik is in the opening.\n",
       "info string Tavik is in the opening.\n"},
      {TurnMessage::kPhase, 1, "\n   Tavik is in the middle of game.\n",
       "info string Tavik is in the middle of game.\n"},
      {TurnMessage::kPhase, 2, "\n   Tavik is in the end of game.\n",
       "info string Tavik is in the end of game.\n"},
      {TurnMessage::kPhase, 7, "\n   Tavik is in the ?.\n", "info string Tavik is in the ?.\n"},
      {TurnMessage::kUnplayablePosition, 0,
       "\n   ERROR : The position is not playable (it needs one king of each colour, and the side"
       " not to move may not be in check).\n",
       "info string ERROR : The position is not playable (it needs one king of each colour, and"
       " the side not to move may not be in check).\n"},
      {TurnMessage::kGameRecordFull, 0,
       "\n   ERROR : Tavik can't play on: the game record is full\n",
       "info string ERROR : Tavik can't play on: the game record is full\n"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(printed(c.message, c.value, false), c.console) << c.console;
    EXPECT_EQ(printed(c.message, c.value, true), c.uci) << c.uci;
  }
}

}  // namespace
}  // namespace tavik
