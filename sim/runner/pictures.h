// The pictures of a run: each captured step as DIR/NAME.png, the run as an animated GIF, and the
// font their texts are printed in. Made and fed by the runner's session (run.cpp). What paints
// is in pictures_painted.cpp; a build without pictures links pictures_unavailable.cpp instead,
// whose pictures only a frame window can take.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runner/frame_window.h"
#include "runner/run.h"
#include "runner/scenario.h"

namespace sim {

class Canvas;
class RealFont;

class Pictures {
 public:
  // Opens what the options ask for, in this order: the scenario's font file, the font the texts
  // are printed in, the GIF, the pictures' directory. Throws ScenarioError for a font file that
  // cannot be opened, SetupError for the rest.
  Pictures(const Scenario& scenario, const RunOptions& options);
  Pictures(const Pictures&) = delete;
  Pictures& operator=(const Pictures&) = delete;
  ~Pictures() = default;

  // The frame just run as NAME.png, when --shots asks: read back from the window, else painted.
  void capture(const std::string& name, FrameWindow* window);
  // The frame just run as the GIF's next frame, shown for `elapsedMs`, when --gif asks.
  void addGifFrame(std::uint32_t elapsedMs);
  // What the overlay is printed in: the host's real font once the plugin has made it, else the
  // scene's font. Null in a build without pictures.
  const RealFont* overlayFont() const;
  // What the game around the overlay is printed in: the game's chat face with "font": "game",
  // else the scenario's real font, else the default one. Null in a build without pictures.
  const RealFont* sceneFont() const;
  // Writes the GIF, and tells the result every picture written.
  void finish(RunResult& result);

 private:
  struct Painting;  // the painter's font and the GIF; none in a build without pictures
  struct PaintingDeleter {
    void operator()(Painting* painting) const;
  };
  using PaintingPtr = std::unique_ptr<Painting, PaintingDeleter>;
  static PaintingPtr openPainting(const Scenario& scenario, const RunOptions& options);
  Canvas paintFrameNow() const;  // the frame just run, in the pictures' fonts
  void paint(const std::string& path);

  const Scenario& scenario_;
  PaintingPtr painting_;
  std::string dir_;  // none when empty
  std::vector<std::string> written_;
};

}  // namespace sim
