/*
 * Lets helper threads publish their node counts in one shared control and learn from it, at each
 * poll, whether to stop.
 */
#include "search/helper_control.h"

#include "base/per_thread.h"
#include "search/search_state.h"

namespace tavik {

#if defined(TAVIK_HELPER_COPY)

namespace {

// Nodes between two looks of a helper at its stop.
constexpr std::int64_t kHelperPollInterval = 1024;

tavik_threads::HelperControl* control = nullptr;
// One per thread, so that each helper writes only its own slot of nodes.
TAVIK_PER_THREAD int helper_number = 0;

}  // namespace

void use_helper_control(tavik_threads::HelperControl& shared) { control = &shared; }

void become_helper(int number) {
  helper_number = number;
  next_poll_nodes = kHelperPollInterval;
}

void tell_helper_nodes() {
  control->nodes[helper_number].store(search.nodes, std::memory_order_relaxed);
}

bool poll_helper_search() {
  // Published first, so that the sum below includes this helper's latest count.
  tell_helper_nodes();
  next_poll_nodes = search.nodes + kHelperPollInterval;
  if (control->stop.load(std::memory_order_relaxed)) return true;
  const std::int64_t limit = control->node_limit.load(std::memory_order_relaxed);
  if (limit == 0) return false;
  // The sum may lag, since the other threads publish only now and then, so the limit can be
  // overshot.
  std::int64_t searched = control->engine_nodes.load(std::memory_order_relaxed);
  for (int i = 0; i < control->helpers; ++i)
    searched += control->nodes[i].load(std::memory_order_relaxed);
  return searched >= limit;
}

#else

// The engine's own copy of the code has no helpers.
void use_helper_control(tavik_threads::HelperControl&) {}
void become_helper(int) {}
void tell_helper_nodes() {}
bool poll_helper_search() { return true; }

#endif

}  // namespace tavik
