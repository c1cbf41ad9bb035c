#pragma once
// The helper threads of the strong search (Lazy SMP): with Threads N, N - 1 threads search the
// engine's root beside its own thread, each with its own game, search state and pawn cache,
// all sharing the transposition table (search/helper_control.h, helper_search.cpp). They are made
// when a strong search first needs them, wait between searches, and are made anew only when Threads
// changes. The engine's thread alone reads input, reports and answers; its reports count
// every thread's nodes. Where helpers are not built (Windows, WebAssembly), the strong search
// runs on one thread.

#include <cstdint>

#include "search/search_state.h"

namespace tavik {

// True where the program has helper threads.
bool helper_threads_built();

// Starts the helpers of the search about to begin on the game as it is now, when it is a
// strong search (after its table was made ready): Threads - 1 of them; none with Threads 1.
void start_helper_search();
// Tells the helpers to stop and waits until each has left its search.
void stop_helper_search();
// Tells the helpers the nodes that the engine's thread has searched (they stop at a node limit
// too).
void tell_engine_nodes();
// The nodes that the helpers of the search under way (or of the last one) have searched; 0
// when none helped.
std::int64_t helper_nodes();
// The threads searching: the engine's and its helpers.
int searching_threads();
// True while helpers search (their table may not change its memory then).
bool helpers_searching();

// The nodes of the search: those of the engine's thread and of its helpers.
inline std::int64_t searched_nodes() { return search.nodes + helper_nodes(); }

// The classic search ignores Threads and says so once after Threads was set above 1: at the
// setting, or when a classic search starts. True when that is still to be said; said_that
// records that it was.
bool threads_notice_due();
void said_threads_notice();
// Threads was set: the notice is due again.
void threads_setting_changed();

}  // namespace tavik
