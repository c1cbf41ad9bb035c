#include "base/settings.h"

#include <cstring>
#include <string_view>

namespace tavik {

Settings settings;

static_assert(std::string_view(kDefaultSettings.start_position) == kStandardStartPosition,
              "the settings start from the standard start position");

const char* search_kind_name(SearchKind kind) {
  return kind == SearchKind::kStrong ? "strong" : "classic";
}

bool search_kind_of(const char* name, SearchKind& kind) {
  for (SearchKind each : {SearchKind::kClassic, SearchKind::kStrong}) {
    if (std::strcmp(name, search_kind_name(each)) == 0) {
      kind = each;
      return true;
    }
  }
  return false;
}

}  // namespace tavik
