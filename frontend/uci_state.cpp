/*
 * Defines the clock values "go" stores; a "go" that omits one leaves it unchanged.
 */
#include "frontend/uci.h"

namespace tavik {

int wtime = 0;
int btime = 0;
int winc = 0;
int binc = 0;

}  // namespace tavik
