// A build without FreeType and libpng (the Windows cross build) paints nothing: its pictures are
// a frame window's screenshots, and there is no GIF.
#include "runner/pictures.h"

namespace sim {

struct Pictures::Painting {};

void Pictures::PaintingDeleter::operator()(Painting* painting) const {
  delete painting;
}

Pictures::PaintingPtr Pictures::openPainting(const Scenario& /*scenario*/,
                                             const RunOptions& options) {
  if (!options.gifPath.empty()) throw SetupError("--gif: pictures are not available in this build");
  if (!options.shotsDir.empty() && !options.openWindow)
    throw SetupError("--shots: pictures are not available in this build");
  return PaintingPtr(new Painting());
}

void Pictures::paint(const std::string& /*path*/) {}

void Pictures::addGifFrame(std::uint32_t /*elapsedMs*/) {}

const RealFont* Pictures::overlayFont() const {
  return nullptr;
}

const RealFont* Pictures::sceneFont() const {
  return nullptr;
}

void Pictures::finish(RunResult& result) {
  result.pictures = std::move(written_);
}

}  // namespace sim
