#include <cstring>
#include <type_traits>

#include "base/settings.h"
#include "evaluation/evaluate.h"
#include "position/keys.h"
#include "position/position.h"
#include "search/helper_control.h"
#include "search/iterative_deepening.h"
#include "search/search_state.h"
#include "search/strong_search.h"
#include "search/turn.h"

namespace tavik {

#if defined(TAVIK_HELPER_COPY)

namespace {

// The depths a helper skips, so that the helpers spread over the depths around the engine's
// thread's: helper i searches depth d unless (d + kSkipPhase[i]) / kSkipSize[i] is odd (its
// rows repeat every 20 helpers).
constexpr int kSkipRows = 20;
constexpr int kSkipSize[kSkipRows] = {1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr int kSkipPhase[kSkipRows] = {0, 1, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 6, 7};

// The root the helpers search (a copy of the engine's game), and what they share; written by
// prepare_helper_search while no helper searches.
Game root_game;
int deepest_iteration = 0;

// Copies size bytes of an object of the engine's code into its counterpart here; false when
// the sizes differ (the two copies were not built alike).
template <typename T>
bool take(T& object, const void* source, std::size_t size) {
  static_assert(std::is_trivially_copyable_v<T>);
  if (size != sizeof(T)) return false;
  std::memcpy(static_cast<void*>(&object), source, size);
  return true;
}

bool skips(int number, int d) {
  const int row = number % kSkipRows;
  return ((d + kSkipPhase[row]) / kSkipSize[row]) % 2 != 0;
}

}  // namespace

void prepare_helper_search(const tavik_threads::HelperStart& start,
                           tavik_threads::HelperControl& shared) {
  const bool taken = take(root_game, start.game, start.game_size) &&
                     take(settings, start.settings, start.settings_size) &&
                     take(search_limits, start.limits, start.limits_size) &&
                     take(evaluation_clock, start.evaluation_clock, start.evaluation_clock_size) &&
                     take(key_tables, start.key_tables, start.key_tables_size);
  strong_search.table.share(start.table_memory, start.table_buckets, start.table_generation);
  use_helper_control(shared);
  // Copies built otherwise search nothing.
  deepest_iteration = taken ? start.maximum_depth : 0;
}

void run_helper_search(int number) {
  become_helper(number);
  game = root_game;
  search = fresh_search_state();
  search.helper = true;
  for (KillerRecord& record : search.killer_table) record = {-kInfinity, -kInfinity, 0, 0, 0};
  game.start_piece_count = game.piece_count;
  game.search_ply = 0;
  for (int d = 1; d <= deepest_iteration; ++d) {
    if (poll_helper_search()) break;
    if (skips(number, d)) continue;
    search.depth = d;
    search.time_is_up = false;
    search.iteration_aborted = false;
    search.score_dropped = false;
    game.search_ply = 1;
    search.follow_pv = true;
    const int score = strong_iteration(d);
    if (search.time_is_up) break;
    if (!search.iteration_aborted) search.last_iteration_score = score;
    forget_killer_scores();
  }
  tell_helper_nodes();
}

#else

// The engine's own copy of the code runs no helper search.
void prepare_helper_search(const tavik_threads::HelperStart&, tavik_threads::HelperControl&) {}
void run_helper_search(int) {}

#endif

}  // namespace tavik
