#include "base/settings.h"

#include <string_view>

namespace tavik {

Settings settings;

static_assert(std::string_view(kDefaultSettings.start_position) == kStandardStartPosition,
              "the settings start from the standard start position");

}  // namespace tavik
