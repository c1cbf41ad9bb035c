/*
 * Defines the clock reserve for interface lag, starting at its default.
 */
#include "search/time_management.h"

namespace tavik {

int move_overhead = kDefaultMoveOverhead;

}  // namespace tavik
