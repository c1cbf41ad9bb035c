#include "search/helper_threads.h"

#include "base/settings.h"
#include "evaluation/evaluate.h"
#include "position/keys.h"
#include "position/position.h"
#include "search/helper_control.h"
#include "search/strong_search.h"
#include "search/turn.h"

#if defined(TAVIK_HELPER_THREADS) && !defined(TAVIK_HELPER_COPY)
#include <pthread.h>

#include <condition_variable>
#include <mutex>
#endif

namespace tavik {

namespace {

bool notice_due = true;

}  // namespace

bool threads_notice_due() { return notice_due; }
void said_threads_notice() { notice_due = false; }
void threads_setting_changed() { notice_due = true; }

#if defined(TAVIK_HELPER_THREADS) && !defined(TAVIK_HELPER_COPY)

namespace {

// A helper's stack, above the thread-local objects of the helpers' copy of the code (about
// 18 MB), which the system places in the same block.
constexpr std::size_t kHelperStackBytes = std::size_t{64} << 20;

// The helpers and what they wait on. Made once and never destroyed: the process may end (quit)
// while they wait.
struct Pool {
  std::mutex mutex;
  std::condition_variable wake;  // a search begins, or the helpers are to end
  std::condition_variable done;  // a helper left its search
  pthread_t threads[tavik_threads::kLargestHelpers];
  int count = 0;               // helpers made
  unsigned search_number = 0;  // raised at every search
  unsigned made_at = 0;        // search_number when the helpers were made
  int searching = 0;           // helpers in the search under way
  int busy = 0;                // of those, the ones still in it
  bool retire = false;         // the helpers are to end (Threads changed)
  tavik_threads::HelperControl control;
};
Pool& pool = *new Pool;

// A helper: waits for a search, searches, and again, until it is retired.
void* helper_main(void* argument) {
  const int number = static_cast<int>(reinterpret_cast<std::intptr_t>(argument));
  unsigned seen = 0;
  {
    // The searches begun before this helper was made are none of its business; one begun
    // since, before it first waits, is.
    std::lock_guard<std::mutex> lock(pool.mutex);
    seen = pool.made_at;
  }
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(pool.mutex);
      pool.wake.wait(lock, [&] { return pool.retire || pool.search_number != seen; });
      if (pool.retire) return nullptr;
      seen = pool.search_number;
      if (number >= pool.searching) continue;
    }
    tavik_helper::run_helper_search(number);
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (--pool.busy == 0) pool.done.notify_all();
  }
}

// Ends every helper (none is searching).
void retire_helpers() {
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.retire = true;
  }
  pool.wake.notify_all();
  for (int i = 0; i < pool.count; ++i) pthread_join(pool.threads[i], nullptr);
  std::lock_guard<std::mutex> lock(pool.mutex);
  pool.retire = false;
  pool.count = 0;
}

// Makes wanted helpers, when another number of them is there; fewer when the system refuses
// a thread.
void make_helpers(int wanted) {
  if (pool.count == wanted) return;
  retire_helpers();
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.made_at = pool.search_number;
  }
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kHelperStackBytes);
  for (int i = 0; i < wanted; ++i) {
    void* argument = reinterpret_cast<void*>(static_cast<std::intptr_t>(i));
    if (pthread_create(&pool.threads[i], &attributes, helper_main, argument) != 0) break;
    ++pool.count;
  }
  pthread_attr_destroy(&attributes);
}

}  // namespace

bool helper_threads_built() { return true; }

void start_helper_search() {
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.searching = 0;
  }
  const int wanted = settings.threads - 1;
  if (wanted <= 0 || !strong_search_chosen()) return;
  make_helpers(wanted < tavik_threads::kLargestHelpers ? wanted : tavik_threads::kLargestHelpers);
  if (pool.count == 0) return;
  tavik_threads::HelperControl& control = pool.control;
  control.stop.store(false, std::memory_order_relaxed);
  control.node_limit.store(search_limits.nodes, std::memory_order_relaxed);
  control.engine_nodes.store(0, std::memory_order_relaxed);
  for (int i = 0; i < pool.count; ++i) control.nodes[i].store(0, std::memory_order_relaxed);
  control.helpers = pool.count;
  const TranspositionTable& table = strong_search.table;
  const tavik_threads::HelperStart start{&game,
                                         sizeof game,
                                         &settings,
                                         sizeof settings,
                                         &search_limits,
                                         sizeof search_limits,
                                         &evaluation_clock,
                                         sizeof evaluation_clock,
                                         &key_tables,
                                         sizeof key_tables,
                                         table.memory(),
                                         table.bucket_count(),
                                         table.generation(),
                                         search_maximum_depth};
  tavik_helper::prepare_helper_search(start, control);
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.searching = pool.busy = pool.count;
    ++pool.search_number;
  }
  pool.wake.notify_all();
  // A node limit is shared: the engine's thread looks at it after its share of the nodes.
  if (search_limits.nodes > 0) {
    const std::int64_t share = search_limits.nodes / searching_threads();
    if (share < next_poll_nodes) next_poll_nodes = share;
  }
}

void stop_helper_search() {
  if (pool.searching == 0) return;
  pool.control.stop.store(true, std::memory_order_relaxed);
  std::unique_lock<std::mutex> lock(pool.mutex);
  pool.done.wait(lock, [] { return pool.busy == 0; });
}

void tell_engine_nodes() {
  if (pool.searching > 0) pool.control.engine_nodes.store(search.nodes, std::memory_order_relaxed);
}

std::int64_t helper_nodes() {
  std::int64_t sum = 0;
  for (int i = 0; i < pool.searching; ++i)
    sum += pool.control.nodes[i].load(std::memory_order_relaxed);
  return sum;
}

int searching_threads() { return 1 + pool.searching; }

bool helpers_searching() {
  std::lock_guard<std::mutex> lock(pool.mutex);
  return pool.busy > 0;
}

#else

bool helper_threads_built() { return false; }
void start_helper_search() {}
void stop_helper_search() {}
void tell_engine_nodes() {}
std::int64_t helper_nodes() { return 0; }
int searching_threads() { return 1; }
bool helpers_searching() { return false; }

#endif

}  // namespace tavik
