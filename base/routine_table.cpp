#include "base/routine_table.h"

namespace tavik {

RoutineTable routines;

}  // namespace tavik
