// The session's calls behind the frame window's.
#include "d3d/d3d_frame_window.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "d3d/d3d_host.h"
#include "d3d/d3d_session.h"

namespace sim::d3d {
namespace {

// Sorts its own copy, so the caller's order stays. `values` must not be empty: for an even count
// it reads the two middle elements, as {4, 1, 3, 2} sorts to 1, 2, 3, 4 and gives (2 + 3) / 2 =
// 2.5.
double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t half = values.size() / 2;
  return values.size() % 2 != 0 ? values[half] : (values[half - 1] + values[half]) / 2;
}

// "present: ..." over the frames the plugin drew in, or nothing when it drew in none.
std::string presentSummary(const std::vector<PresentTime>& frames) {
  if (frames.empty()) return {};
  std::vector<double> present;
  std::vector<double> drawing;
  std::vector<double> calls;
  for (const PresentTime& frame : frames) {
    present.push_back(frame.present);
    drawing.push_back(frame.drawing);
    calls.push_back(static_cast<double>(frame.calls));
  }
  // Iterators into `present`; they stay on the least and the most because median sorts a copy.
  const auto [least, most] = std::minmax_element(present.begin(), present.end());
  char line[256];
  std::snprintf(line, sizeof line,
                "present: %zu frames drawn in; time in Present median %.2f ms (least %.2f, most "
                "%.2f), of it the plugin's drawing %.2f ms; %.0f drawing calls a frame",
                frames.size(), median(present), *least, *most, median(drawing), median(calls));
  return line;
}

}  // namespace

// The callbacks that capture the session share its ownership, so window and device live until the
// last of them is gone.
std::unique_ptr<FrameWindow> openFrameWindow(int width, int height) {
  const auto session = std::make_shared<Session>(width, height);
  auto window = std::make_unique<FrameWindow>();
  window->beginFrame = [session](Game& state) {
    session->follow(state);
    session->pump();
  };
  window->present = [session](const Game& state) { session->present(state); };
  window->capture = [session](const std::string& path, const Game& state) {
    session->capture(path, state);
  };
  window->runLive = [session] { session->runLive(); };
  // Reads the host's list, which detachHost empties, so ask while the session still exists.
  window->summary = [] { return presentSummary(presentTimes()); };
  return window;
}

}  // namespace sim::d3d
