#include "base/game_clock.h"

namespace tavik {

int wtime = 0;
int btime = 0;
int winc = 0;
int binc = 0;
int base_time = 0;

}  // namespace tavik
