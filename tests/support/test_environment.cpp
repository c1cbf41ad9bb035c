#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include "base/input.h"
#include "frontend/engine_start.h"
#include "position/fen.h"
#include "search/engine_state.h"
#include "search/search_state.h"

namespace tavik::testing {

namespace {

// The engine as start-up leaves it without a configuration file: taken once, after the keys
// are drawn, and put back before every case that asks for a fresh engine.
EngineState fresh_engine;

}  // namespace

void reset_engine() {
  restore_engine_state(fresh_engine);
  reset_search_state();
  reset_input();
}

namespace {

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    start_engine(StartSettings::kDefaults);
    set_position(kStandardStartPosition);
    save_engine_state(fresh_engine);
    reset_engine();
  }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
}  // namespace tavik::testing
