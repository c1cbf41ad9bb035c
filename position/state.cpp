#include "position/game.h"

namespace tavik {

Game game;

}  // namespace tavik
