/*
 * Writes a preset into the global settings and turn state, where it stays until overwritten.
 */
#include "search/depth_limited_search.h"

#include "base/settings.h"
#include "search/root_lines.h"
#include "search/turn.h"

namespace tavik {

void use_depth_limited_search(const DepthLimitedSearch& preset) {
  search_on_depth_limit = true;
  maximum_search_time = 600000;
  maximum_depth = preset.maximum_depth;
  minimum_depth = preset.minimum_depth;
  maximum_quiet_depth = preset.maximum_quiet_depth;
  multi_pv = 1;
  // Drops an earlier turn's node limit and named root moves.
  search_limits = SearchLimits{};
  base_time = 0;
  time_for_move = 0;
}

}  // namespace tavik
