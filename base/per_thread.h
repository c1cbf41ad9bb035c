#pragma once
// Objects of which every searching thread keeps an instance of its own (the game, the search's
// state, the pawn cache) are declared and defined with TAVIK_PER_THREAD.
//
// The engine's own thread runs the code as the program's objects name it, with these objects
// process-wide, so that its search reads them at fixed addresses. The threads that help the
// strong search (search/helper_threads.*) run a second copy of the base, position, evaluation
// and search code, compiled into the namespace tavik_helper (TAVIK_HELPER_COPY), in which
// these objects are thread-local: placed by the linker at a fixed offset from the thread's
// pointer, and starting as their type's constant value without code run at a thread's start.

#if defined(TAVIK_HELPER_COPY)
#define TAVIK_PER_THREAD thread_local constinit __attribute__((tls_model("local-exec")))
#else
#define TAVIK_PER_THREAD
#endif
