// Painting the frames: the scenario's real font, the pictures' font, PNG files and the GIF.
#include <memory>
#include <stdexcept>

#include "picture/frame_picture.h"
#include "picture/gif_file.h"
#include "picture/png_file.h"
#include "picture/scene_layout.h"
#include "runner/json_text.h"
#include "runner/output_file.h"
#include "runner/pictures.h"
#include "sampfuncs/game_fonts.h"
#include "sampfuncs/real_font.h"
#include "sampfuncs/trace_host.h"

namespace sim {

namespace {

// The chat window's face from the game's folder, as the game's Direct3D scene prints it.
std::shared_ptr<const RealFont> openChatFont() {
  TraceHost& h = traceHost();
  std::string note;
  try {
    auto font = openGameFont(h.gameFontFolder, scene::kChatFace, scene::kChatFontSize, false,
                             h.fallbackFont, note);
    // A note does not stop the run: Session::finish copies the host's notes into the result.
    if (!note.empty()) h.notes.push_back(note);
    return font;
  } catch (const FontError& error) {
    throw SetupError(std::string("the pictures' texts need a font: ") + error.what());
  }
}

}  // namespace

struct Pictures::Painting {
  std::shared_ptr<const RealFont> font;  // the scene's; null when nothing is painted
  std::string gifPath;                   // none when empty
  std::unique_ptr<OutputFile> gifFile;   // the GIF's file, written as the run goes
  std::unique_ptr<GifRecorder> gif;      // into gifFile, so destroyed before it
};

void Pictures::PaintingDeleter::operator()(Painting* painting) const {
  delete painting;
}

// The host's fonts are set before the early return, so a run that paints nothing still has them.
// The Painting itself is never null, only its font and GIF may be, which lets the other methods
// dereference painting_ unchecked.
Pictures::PaintingPtr Pictures::openPainting(const Scenario& scenario, const RunOptions& options) {
  TraceHost& h = traceHost();
  if (scenario.gameFonts) {
    h.gameFontFolder = gameFontFolder();
    h.fallbackFont = defaultFontFile();
  }
  if (!scenario.fontFile.empty()) {
    try {
      h.realFont = RealFont::open(scenario.fontFile, kRealFontPixels);
    } catch (const FontError& error) {
      throw ScenarioError(printable(scenario.source + ": font: " + error.what()));
    }
  }
  PaintingPtr painting(new Painting());
  if (options.shotsDir.empty() && options.gifPath.empty() && !options.paints) return painting;
  // The chat face wins over the scenario's font file when both are set; that file is still open as
  // h.realFont.
  painting->font = scenario.gameFonts ? openChatFont() : h.realFont;
  if (!painting->font) {
    // A metric-font scenario still gets readable texts, printed in the default font.
    try {
      painting->font = RealFont::open(defaultFontFile(), kRealFontPixels);
    } catch (const FontError& error) {
      // Names the first option that needs the font: with both --shots and --gif given, the error
      // says --shots.
      const char* option = !options.shotsDir.empty()  ? "--shots"
                           : !options.gifPath.empty() ? "--gif"
                                                      : "--live";
      throw SetupError(std::string(option) + ": the pictures' texts need a font: " + error.what());
    }
  }
  if (!options.gifPath.empty()) {
    painting->gifPath = options.gifPath;
    painting->gifFile = std::make_unique<OutputFile>(options.gifPath, "the GIF");
    // The recorder writes through gifFile's own FILE, so gifFile must not be committed before the
    // recorder has finished.
    painting->gif = std::make_unique<GifRecorder>(scenario.screen.width, scenario.screen.height,
                                                  painting->gifFile->file(), options.gifPath);
  }
  return painting;
}

// Needs an open font, since overlayFont() is dereferenced. paint() and addGifFrame() get here only
// with a pictures directory or a GIF, and for either of them openPainting opened a font or threw.
Canvas Pictures::paintFrameNow() const {
  GameView view;
  view.sceneFont = painting_->font.get();
  return paintFrame(game(), traceHost().drawn, *overlayFont(), scenario_.screen.width,
                    scenario_.screen.height, view);
}

void Pictures::paint(const std::string& path) {
  OutputFile file(path, "the picture");
  // If this throws, commit() is not reached and the OutputFile's destructor removes the temporary
  // file, leaving an older picture as it was.
  writePng(file.file(), path, paintFrameNow());
  file.commit();
}

void Pictures::addGifFrame(std::uint32_t elapsedMs) {
  GifRecorder* gif = painting_->gif.get();
  if (gif == nullptr) return;
  constexpr std::uint32_t kOpaque = 0xFF000000U;
  for (const DrawCommand& command : traceHost().drawn) {
    // Only fully opaque colours are kept: 0xFFFF0000 passes the mask, while 0x80FF0000 leaves
    // 0x80000000 and is skipped.
    if ((command.color & kOpaque) == kOpaque) gif->keepColor(command.color);
    if (command.kind == DrawKind::BorderedBox && (command.borderColor & kOpaque) == kOpaque)
      gif->keepColor(command.borderColor);
  }
  try {
    gif->add(paintFrameNow(), elapsedMs);
  } catch (const std::runtime_error& error) {
    throw OutputError(error.what());
  }
}

const RealFont* Pictures::overlayFont() const {
  // Asked anew at each call, because the host's font can appear while the run is under way.
  return traceHost().realFont ? traceHost().realFont.get() : painting_->font.get();
}

const RealFont* Pictures::sceneFont() const {
  return painting_->font.get();
}

void Pictures::finish(RunResult& result) {
  if (painting_->gif) {
    GifStats gif;
    try {
      // The recorder has to finish before commit() closes the file it writes to. If it throws, the
      // GIF is never renamed into place.
      gif = painting_->gif->finish(scenario_.frameMs);
    } catch (const std::runtime_error& error) {
      throw OutputError(error.what());
    }
    painting_->gifFile->commit();
    result.gifPath = painting_->gifPath;
    result.gifFrames = gif.frames;
    result.gifMs = gif.durationMs;
    result.gifBytes = gif.bytes;
  }
  // Moves the list out, so a second call would report no pictures.
  result.pictures = std::move(written_);
}

}  // namespace sim
