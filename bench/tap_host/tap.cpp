// The tap: the tap host's recorder (game/host_calls.h), and the tap host's reset.
#include "game/game.h"
#include "tap_host/tap_host.h"

namespace taphost {
namespace {

// Copies the host's calls, except those of kind Start, into the Recording given to setTap(), which
// sets this pointer together with the recorder, so record() runs only with a target.
Recording* tap = nullptr;

void record(const sim::HostCall& made) {
  if (made.row->kind == sim::CallKind::Start) return;
  HostCall call;
  call.op = made.row;
  call.self = const_cast<void*>(made.self);
  // Null data means no text, while an empty text is still stored. Appending to a deque leaves
  // earlier addresses valid.
  if (made.text.data() != nullptr) call.text = &tap->texts.emplace_back(made.text);
  std::copy(std::begin(made.ints), std::end(made.ints), call.ints);
  std::copy(std::begin(made.colors), std::end(made.colors), call.colors);
  call.x = made.x;
  call.y = made.y;
  call.a = made.a;
  call.b = made.b;
  tap->calls.push_back(call);
}

}  // namespace

void setTap(Recording* recording) {
  tap = recording;
  sim::hostRecorder.record = recording != nullptr ? record : nullptr;
}

void resetHost() {
  sim::resetGame();
  setTap(nullptr);
}

}  // namespace taphost
