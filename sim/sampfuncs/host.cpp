// The trace-writing host's state and its reset.
#include "sampfuncs/host.h"

#include "game/game.h"

namespace sim {

Host& host() {
  static Host state;
  return state;
}

void resetHost() {
  resetGame();
  host() = Host{};
}

}  // namespace sim
