// The session's calls behind the frame window's.
#include "d3d/d3d_frame_window.h"

#include "d3d/d3d_session.h"

namespace sim::d3d {

// Opens one session and shares its ownership among the returned window's four callbacks, so the
// real window and device last until the last callback is gone; beginFrame places the cursor before
// it dispatches messages.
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
  return window;
}

}  // namespace sim::d3d
