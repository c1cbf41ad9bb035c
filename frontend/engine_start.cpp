#include "frontend/engine_start.h"

#include "base/config.h"
#include "base/random.h"
#include "frontend/install_routines.h"
#include "position/keys.h"

namespace tavik {

void start_engine(StartSettings start_settings) {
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
