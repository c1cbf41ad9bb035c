#include "frontend/engine_start.h"

#include "base/config.h"
#include "base/random.h"
#include "frontend/install_routines.h"
#include "position/keys.h"
#include "search/search_state.h"

namespace tavik {

void start_engine(StartSettings start_settings) {
  // The search's state as fresh, before the front end installs its hooks in it.
  reset_search_state();
  install_routines();
  if (start_settings == StartSettings::kConfigurationFile) {
    // Reading the configuration seeds the generator and draws the keys itself.
    read_config();
    return;
  }
  // In the order of the configuration's reading.
  seed_random(4);
  use_default_settings();
  init_keys();
}

}  // namespace tavik
