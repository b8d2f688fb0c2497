// The trace-writing host's state and its reset.
#include "sampfuncs/trace_host.h"

#include "game/game.h"

namespace sim {

TraceHost& traceHost() {
  static TraceHost state;
  return state;
}

void resetHost() {
  resetGame();
  traceHost() = TraceHost{};
}

}  // namespace sim
