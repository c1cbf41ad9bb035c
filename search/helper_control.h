#pragma once
// The search of a helper thread of the strong search (Lazy SMP): it searches the root of the
// engine's thread, deeper and deeper, with its own game, search state and pawn cache, and
// shares the transposition table, whose entries tell the other threads what it found. It
// reports nothing and stops when the engine's thread says so.
//
// The helpers run a second copy of the code (base/per_thread.h), in the namespace
// tavik_helper, whose types are those of the engine's code with the same layout. What the two
// copies hand each other is therefore given as plain memory and the types of
// tavik_threads below, which both copies share.

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace tavik_threads {

// The most helpers: the largest Threads setting less the engine's own thread.
constexpr int kLargestHelpers = 255;

// The start of a helper search: where the engine's objects are, each with its size (the
// copy checks that its own type has the same), and the table to share.
struct HelperStart {
  const void* game;
  std::size_t game_size;
  const void* settings;
  std::size_t settings_size;
  const void* limits;  // the SearchLimits of the turn ("searchmoves" among them)
  std::size_t limits_size;
  const void* evaluation_clock;
  std::size_t evaluation_clock_size;
  const void* key_tables;
  std::size_t key_tables_size;
  void* table_memory;
  std::size_t table_buckets;
  unsigned table_generation;
  int maximum_depth;  // the deepest iteration of the search
};

// What the engine's thread and its helpers share while they search: the stop, the node limit
// of "go nodes" (0: none), and the nodes that the engine's thread and each helper have
// searched so far (written every few thousand nodes, and at a helper's end). A helper also
// stops once all of them together reach the limit. helpers is written before they start.
struct HelperControl {
  std::atomic<bool> stop{false};
  std::atomic<std::int64_t> node_limit{0};
  std::atomic<std::int64_t> engine_nodes{0};
  std::atomic<std::int64_t> nodes[kLargestHelpers] = {};
  int helpers = 0;
};

}  // namespace tavik_threads

namespace tavik {

// The helpers' side, in each copy of the code (the engine's thread calls those of
// tavik_helper, below):
// takes the start of a search into the copy, while no helper searches;
void prepare_helper_search(const tavik_threads::HelperStart& start,
                           tavik_threads::HelperControl& control);
// runs the search of helper number (0, 1, ...) in the calling thread until it is told to
// stop or has searched the deepest iteration;
void run_helper_search(int number);
// what a helper's search does when it looks up from its nodes (poll_search): tells its node
// count; true when it must stop (helper_control.cpp);
bool poll_helper_search();
// the control that the helpers of the search under way share, and the number of the helper
// that runs in the calling thread (helper_control.cpp);
void use_helper_control(tavik_threads::HelperControl& control);
void become_helper(int number);
// tells the nodes that the calling helper has searched (helper_control.cpp).
void tell_helper_nodes();

}  // namespace tavik

#if !defined(TAVIK_HELPER_COPY)
namespace tavik_helper {
void prepare_helper_search(const tavik_threads::HelperStart& start,
                           tavik_threads::HelperControl& control);
void run_helper_search(int number);
}  // namespace tavik_helper
#endif
