// A build without SDL2 (the Windows cross build) has no live window.
#include "live/live_run.h"

namespace sim {

RunResult runLive(const Scenario& /*scenario*/, const RunOptions& /*options*/) {
  throw SetupError("--live: this build has no live window (it needs SDL2)");
}

}  // namespace sim
