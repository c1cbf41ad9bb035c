#pragma once
// The board invariants: a check of the whole position, run by the tests and fuzzers, and in
// Debug builds by the engine itself after every routine that changes the position.

namespace tavik {

// Null when the position is consistent (border, piece lists and slots, king squares, key
// history and key); otherwise a short text naming the first fault found.
const char* check_board_invariants();

// Debug builds (without NDEBUG) check the invariants from inside the engine; Release builds
// check nothing and keep their speed.
#ifndef NDEBUG
constexpr bool kEngineChecksInvariants = true;
#else
constexpr bool kEngineChecksInvariants = false;
#endif

// Writes the broken invariant and the routine after which it was found to the standard error
// stream and stops the program: the position can no longer be trusted.
[[noreturn]] void report_broken_invariant(const char* routine, const char* fault);

// After a routine that changed the position: in Debug builds, the invariants must hold.
inline void check_invariants_after(const char* routine) {
  if constexpr (kEngineChecksInvariants) {
    if (const char* fault = check_board_invariants()) report_broken_invariant(routine, fault);
  } else {
    (void)routine;
  }
}

}  // namespace tavik
