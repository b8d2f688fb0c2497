// The tap, and the tap host's reset.
#include "game/game.h"
#include "tap_host/tap_host.h"

namespace taphost {

Recording* tap = nullptr;

void resetHost() {
  sim::resetGame();
  tap = nullptr;
}

void record(const HostCall& call) {
  tap->calls.push_back(call);
}

void record(HostCall call, const std::string& text) {
  call.text = &tap->texts.emplace_back(text);
  tap->calls.push_back(call);
}

}  // namespace taphost
