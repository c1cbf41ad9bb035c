#include "tests/support/test_environment.h"

#include <gtest/gtest.h>

#include "base/config.h"
#include "base/random.h"
#include "base/routine_table.h"
#include "frontend/install_routines.h"
#include "position/fen.h"
#include "position/keys.h"

namespace tavik::testing {

void reset_engine() {
  use_default_settings();
  set_position(kStandardStartPosition);
}

namespace {

class EngineEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    install_routines();
    seed_random(4);
    init_keys();
    reset_engine();
  }
};

const ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new EngineEnvironment);

}  // namespace
}  // namespace tavik::testing
