#pragma once
// The clocks of the game as the interface last gave them, and the reference budget derived
// from them: read by time management and by the evaluation.

#include <cstdint>

namespace tavik {

// Clock values of the last "go", in milliseconds.
extern int wtime;
extern int btime;
extern int winc;
extern int binc;
// The UCI reference budget of the game (the engine's clock / 60); 0 = not yet set.
extern int base_time;

// The engine's own clock: monotonic wall time in microseconds (it never steps back, and time
// spent waiting for the machine counts, as it does on the interface's clock).
std::int64_t clock_now();
// The processor time the process has used, in microseconds: for speed figures, which the
// machine's other work should not change.
std::int64_t processor_time_now();

}  // namespace tavik
