/*
 * Defines the one settings instance and maps search kinds to their names and back.
 */
#include "base/settings.h"

#include <cstring>
#include <string_view>

namespace tavik {

Settings settings;

static_assert(std::string_view(kDefaultSettings.start_position) == kStandardStartPosition,
              "the settings start from the standard start position");

const char* search_kind_name(int kind) {
  // A kind out of range reads as classic.
  return kSearchNames[kind == kStrongSearch ? kStrongSearch : kClassicSearch];
}

bool search_kind_of(const char* name, int& kind) {
  for (int each : {kClassicSearch, kStrongSearch}) {
    if (std::strcmp(name, kSearchNames[each]) == 0) {
      kind = each;
      return true;
    }
  }
  // An unknown name leaves kind unchanged.
  return false;
}

}  // namespace tavik
