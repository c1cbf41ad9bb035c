#pragma once
// The clocks of the game as the interface last gave them, and the reference budget derived
// from them: read by time management and by the evaluation.

namespace tavik {

// Clock values of the last "go", in milliseconds.
extern int wtime;
extern int btime;
extern int winc;
extern int binc;
// The UCI reference budget of the game (the engine's clock / 60); 0 = not yet set.
extern int base_time;

}  // namespace tavik
