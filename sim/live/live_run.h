// quorvel-sim --live: the scenario's set-up and steps as in a batch run, then the game in a
// window, in real time, driven by the player's mouse and keyboard. Called by quorvel-sim.
#pragma once

#include "runner/run.h"
#include "runner/scenario.h"

namespace sim {

// Returns when the player quits (Ctrl+Q, or closing the window). Throws std::runtime_error when
// there is no display, and as runScenario does; in a build without the live window, SetupError.
RunResult runLive(const Scenario& scenario, const RunOptions& options);

}  // namespace sim
