// The steady frame's scene and recording.
#include "steady_frame.h"

#include <algorithm>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "game/game.h"
#include "scenes.h"
#include "tap_host/tap_host.h"

namespace bench {
namespace {

// Frames over every input length up to the line's limit, after one at the longest: once the
// kept buffers have grown, none of these frames may allocate. Returns the most any one made.
long sweepInputLengths(bool commandPanel) {
  const std::vector<std::string> texts = inputTexts(commandPanel);
  sim::game().editBox.text.assign(texts.back());
  drawFrame();
  long most = 0;
  for (const std::string& text : texts) {
    sim::game().editBox.text.assign(text);  // within its capacity: the host allocates nothing
    const long before = allocationCount();
    drawFrame();
    most = std::max(most, allocationCount() - before);
  }
  return most;
}

}  // namespace

taphost::Recording recordFrame() {
  taphost::Recording recording;
  taphost::setTap(&recording);
  drawFrame();
  taphost::setTap(nullptr);
  return recording;
}

long arrangeSteadyFrame(int rows, Arrange arrange, bool commandPanel, const char* typed) {
  arrange(rows);
  const long sweepMost = sweepInputLengths(commandPanel);
  sim::game().editBox.text.assign(typed);
  drawFrame();
  return sweepMost;
}

}  // namespace bench
