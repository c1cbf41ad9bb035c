#include "position/game.h"

namespace tavik {

TAVIK_PER_THREAD Game game;

}  // namespace tavik
