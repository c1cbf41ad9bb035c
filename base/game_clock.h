#pragma once
// The clocks the engine reads: its own (wall time) and the processor's.

#include <cstdint>

namespace tavik {

// The engine's own clock: monotonic wall time in microseconds (it never steps back, and time
// spent waiting for the machine counts, as it does on the interface's clock).
std::int64_t clock_now();
// The processor time the process has used, in microseconds: for speed figures, which the
// machine's other work should not change.
std::int64_t processor_time_now();

}  // namespace tavik
