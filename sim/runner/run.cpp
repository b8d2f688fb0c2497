// The frame loop of a scenario run.
#include "runner/run.h"

#include <filesystem>
#include <memory>
#include <system_error>

#include "game/records.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "game/windows.h"
#include "host/windows_codes.h"
#include "runner/json_text.h"
#include "runner/module_loader.h"
#include "runner/output_file.h"
#include "sampfuncs/host.h"
#if defined(_WIN32)
#include "d3d/d3d_session.h"
#endif
#if QUORVEL_PICTURES
#include "picture/frame_picture.h"
#include "picture/gif_file.h"
#include "picture/png_file.h"
#include "picture/scene_layout.h"
#include "sampfuncs/game_fonts.h"
#include "sampfuncs/real_font.h"
#endif

namespace sim {
namespace {

#if defined(_WIN32)
constexpr char kPluginFile[] = "quorvel.sf";
#else
constexpr char kPluginFile[] = "quorvel.so";
#endif

constexpr int kVirtualKeys = kVkLast + 1;

using KeyProbe = bool (*)(int vk);

#if defined(_WIN32)
using Device = d3d::Session;  // the Direct3D mode's window and device
#else
struct Device {};  // Direct3D is only in the Windows build
#endif

void apply(const HostChanges& changes) {
  Game& g = game();
  if (changes.game) setGamePresent(*changes.game);
  if (changes.sampInitialized) g.sampInitialized = *changes.sampInitialized;
  if (changes.menu) g.menuActive = *changes.menu;
  if (changes.dialogOpen) setDialogOpen(*changes.dialogOpen);
  if (changes.console) g.consoleOpen = *changes.console;
  if (changes.foreground) g.foreground = *changes.foreground;
  if (changes.gameByte) setGameByte(*changes.gameByte);
  if (changes.cursor) g.cursor = *changes.cursor;
  if (changes.buttons) {
    g.leftPressed = changes.buttons->left;
    g.rightPressed = changes.buttons->right;
  }
  if (changes.inputOpen) setInputOpen(*changes.inputOpen);
  if (changes.inputText) setInputText(*changes.inputText);
  if (changes.chatAnchor) setChatAnchor(*changes.chatAnchor);
  if (changes.commands) setCommands(*changes.commands);
  if (changes.recalls) setRecalls(*changes.recalls);
  if (changes.commandCount) setCommandCount(*changes.commandCount);
  if (changes.recallCount) setRecallCount(*changes.recallCount);
  if (changes.registry) setRegistry(*changes.registry);
  if (changes.nullHost) setNullHost(*changes.nullHost);
}

}  // namespace

// Where captured steps and the GIF go, and what their texts are printed in.
struct Pictures {
  std::string dir;  // none when empty
#if QUORVEL_PICTURES
  std::shared_ptr<const RealFont> font;
  std::string gifPath;  // none when empty
  std::unique_ptr<GifRecorder> gif;
#endif
  std::vector<std::string> written;
};

namespace {

#if QUORVEL_PICTURES
// The chat window's face from the game's folder, as the game's Direct3D scene prints it.
std::shared_ptr<const RealFont> openChatFont() {
  Host& h = host();
  std::string note;
  try {
    auto font = openGameFont(h.gameFontFolder, scene::kChatFace, scene::kChatFontSize, false,
                             h.fallbackFont, note);
    if (!note.empty()) h.notes.push_back(note);
    return font;
  } catch (const FontError& error) {
    throw SetupError(std::string("the pictures' texts need a font: ") + error.what());
  }
}
#endif

Pictures preparePictures(const Scenario& scenario, const RunOptions& options) {
#if QUORVEL_PICTURES
  Host& h = host();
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
  Pictures pictures;
  if (options.shotsDir.empty() && options.gifPath.empty() && !options.paints) return pictures;
  pictures.font = scenario.gameFonts ? openChatFont() : h.realFont;
  if (!pictures.font) {
    // A metric-font scenario still gets readable texts, printed in the default font.
    try {
      pictures.font = RealFont::open(defaultFontFile(), kRealFontPixels);
    } catch (const FontError& error) {
      const char* option = !options.shotsDir.empty()  ? "--shots"
                           : !options.gifPath.empty() ? "--gif"
                                                      : "--live";
      throw SetupError(std::string(option) + ": the pictures' texts need a font: " + error.what());
    }
  }
  if (!options.gifPath.empty()) {
    pictures.gifPath = options.gifPath;
    pictures.gif = std::make_unique<GifRecorder>(scenario.screen.width, scenario.screen.height);
  }
  if (options.shotsDir.empty()) return pictures;
  pictures.dir = options.shotsDir;
  std::error_code failure;
  std::filesystem::create_directories(pictures.dir, failure);
  if (failure || !std::filesystem::is_directory(pictures.dir)) {
    throw SetupError("--shots: cannot make the directory " + pictures.dir +
                     (failure ? ": " + failure.message() : std::string()));
  }
  return pictures;
#else
  (void)scenario;
  if (!options.gifPath.empty()) throw SetupError("--gif: pictures are not available in this build");
  if (options.shotsDir.empty()) return {};
  if (!options.direct3d) throw SetupError("--shots: pictures are not available in this build");
  std::error_code failure;
  std::filesystem::create_directories(options.shotsDir, failure);
  if (failure || !std::filesystem::is_directory(options.shotsDir)) {
    throw SetupError("--shots: cannot make the directory " + options.shotsDir +
                     (failure ? ": " + failure.message() : std::string()));
  }
  Pictures pictures;
  pictures.dir = options.shotsDir;
  return pictures;
#endif
}

#if QUORVEL_PICTURES
// The overlay in the host's font once the plugin has made it, the game in the pictures' font.
const RealFont& overlayFont(const Pictures& pictures) {
  return host().realFont ? *host().realFont : *pictures.font;
}

Canvas paintPicture(const Pictures& pictures, const Scenario& scenario) {
  GameView view;
  view.sceneFont = pictures.font.get();
  return paintFrame(game(), host().drawn, overlayFont(pictures), scenario.screen.width,
                    scenario.screen.height, view);
}
#endif

void capture(Pictures& pictures, const Scenario& scenario, const std::string& name,
             Device* device) {
  if (pictures.dir.empty()) return;
  const std::string path = (std::filesystem::path(pictures.dir) / (name + ".png")).string();
#if defined(_WIN32)
  if (device != nullptr) {
    device->capture(path, game());
    pictures.written.push_back(path);
    return;
  }
#else
  (void)device;
#endif
#if QUORVEL_PICTURES
  OutputFile file(path, "the picture");
  writePng(file.file(), path, paintPicture(pictures, scenario));
  file.commit();
  pictures.written.push_back(path);
#else
  (void)scenario;
#endif
}

void recordGifFrame(Pictures& pictures, const Scenario& scenario, std::uint32_t elapsedMs) {
#if QUORVEL_PICTURES
  if (!pictures.gif) return;
  constexpr std::uint32_t kOpaque = 0xFF000000U;
  for (const DrawCommand& command : host().drawn) {
    if ((command.color & kOpaque) == kOpaque) pictures.gif->keepColor(command.color);
    if (command.kind == DrawKind::BorderedBox && (command.borderColor & kOpaque) == kOpaque)
      pictures.gif->keepColor(command.borderColor);
  }
  pictures.gif->add(paintPicture(pictures, scenario), elapsedMs);
#else
  (void)pictures;
  (void)scenario;
  (void)elapsedMs;
#endif
}

void runFrame(const Scenario& scenario, const Step& step, KeyProbe keyProbe, Device* device) {
  Host& h = host();
  Game& g = game();
  ++h.frame;
  h.drawn.clear();
  apply(step.set);
  g.clockMs += step.advanceMs.value_or(scenario.frameMs);
#if defined(_WIN32)
  if (device != nullptr) {
    device->follow(g);
    device->pump();
  }
#endif
  for (const WindowMessage& message : step.messages)
    sendWindowMessage(message.fromOtherWindow, message.msg, message.wParam, message.lParam);
  if (step.loop && g.mainLoop != nullptr) g.mainLoop();
#if defined(_WIN32)
  if (step.present && device != nullptr) device->present(g);  // the plugin draws inside Present
#endif
  if (step.present && device == nullptr && g.present != nullptr)
    g.present(nullptr, nullptr, nullptr, nullptr);
  for (const Probe probe : step.probes) {
    if (probe != Probe::Keys) continue;
    if (!h.trace.count("KeysDown")) continue;
    std::vector<int> down;
    for (int vk = 0; vk < kVirtualKeys; ++vk) {
      if (keyProbe(vk)) down.push_back(vk);
    }
    h.trace.write(std::move(TraceLine(h.frame, "KeysDown").integers("keys", down)));
  }
}

}  // namespace

std::string defaultPluginPath() {
  return executableDirectory() + "/" + kPluginFile;
}

struct Session::TraceAttachment {
  explicit TraceAttachment(std::ostream* out) { host().trace.attach(out); }
  ~TraceAttachment() { host().trace.attach(nullptr); }
};

// The Windows build's window and Direct3D device, for --d3d.
struct Session::Direct3D {
#if defined(_WIN32)
  Direct3D(int width, int height) : device(width, height) {}
  Device device;
#endif
};

struct Session::Plugin {
  explicit Plugin(const std::string& path) : module(loadModule(path)) {}
  ~Plugin() {
    if (loaded) unloadModule(module);
  }
  LoadedModule module;
  bool loaded = true;
};

Session::Session(const Scenario& scenario, const RunOptions& options)
    : scenario_(scenario),
      trace_(options.trace),
      traceName_(options.traceName),
      progress_(options.progress) {
  resetHost();
  Game& g = game();
  g.sfVersion = scenario.sampfuncsVersion;
  g.clockMs = scenario.startMs;
  g.font = scenario.font;
  setRegistry(scenario.registry);
  apply(scenario.samp);
  pictures_ = std::make_unique<Pictures>(preparePictures(scenario, options));
  host().keepsDrawing =
      !options.shotsDir.empty() || !options.gifPath.empty() || options.paints || options.direct3d;
#if defined(_WIN32)
  if (options.live && !options.direct3d) throw SetupError("--live needs --d3d in this build");
  if (options.direct3d) {
    try {
      direct3d_ = std::make_unique<Direct3D>(scenario.screen.width, scenario.screen.height);
    } catch (const std::runtime_error& error) {
      throw SetupError(error.what());
    }
  }
#else
  if (options.direct3d) throw SetupError("--d3d: Direct3D 9 is only in the Windows build");
#endif
  liveDirect3D_ = options.direct3d && options.live;
  // The caller's stream is the trace's for this run only, however the run ends.
  attachment_ = std::make_unique<TraceAttachment>(options.trace);
  // Asked first, so that a missing plugin reads alike on every platform.
  std::error_code failure;
  if (!std::filesystem::is_regular_file(options.pluginPath, failure)) {
    const bool exists = std::filesystem::exists(options.pluginPath, failure);
    throw std::runtime_error("cannot load the plugin: " + options.pluginPath +
                             (exists ? ": not a regular file" : ": no such file"));
  }
  plugin_ = std::make_unique<Plugin>(options.pluginPath);  // its entry point runs in frame 0
}

Session::~Session() = default;

void Session::playSteps() {
  const auto keyProbe = reinterpret_cast<KeyProbe>(moduleSymbol(plugin_->module, "quorvelKeyDown"));
#if defined(_WIN32)
  Device* const device = direct3d_ ? &direct3d_->device : nullptr;
#else
  Device* const device = nullptr;
#endif
  std::uint64_t total = 0;
  for (const Step& step : scenario_.steps)
    total += step.repeat;
  std::uint64_t done = 0;
  for (const Step& step : scenario_.steps) {
    for (std::uint32_t run = 0; run < step.repeat; ++run) {
      runFrame(scenario_, step, keyProbe, device);
      // A trace that cannot be written ends the run: nothing after it would be kept.
      if (trace_ != nullptr && trace_->fail())
        throw OutputError("cannot write the trace" + (traceName_.empty() ? "" : " " + traceName_));
      recordGifFrame(*pictures_, scenario_, step.advanceMs.value_or(scenario_.frameMs));
      if (++done % kProgressFrames == 0 && progress_) progress_(done, total);
    }
    if (step.capture && step.repeat > 0) capture(*pictures_, scenario_, *step.capture, device);
  }
#if defined(_WIN32)
  if (liveDirect3D_ && device != nullptr) device->runLive();
#endif
}

const RealFont* Session::pictureFont() const {
#if QUORVEL_PICTURES
  return &overlayFont(*pictures_);
#else
  return nullptr;
#endif
}

const RealFont* Session::sceneFont() const {
#if QUORVEL_PICTURES
  return pictures_->font.get();
#else
  return nullptr;
#endif
}

RunResult Session::finish() {
  plugin_->loaded = false;
  unloadModule(plugin_->module);

  const Host& h = host();
  const Game& g = game();
  RunResult result;
  result.frames = h.frame;
  result.console = g.console;
  result.calls = {h.trace.counts().begin(), h.trace.counts().end()};
  result.commandInfosConstructed = g.commandInfosConstructed;
  result.commandInfosDestroyed = g.commandInfosDestroyed;
  result.notes = h.notes;
#if QUORVEL_PICTURES
  if (pictures_->gif) {
    OutputFile file(pictures_->gifPath, "the GIF");
    GifStats gif;
    try {
      gif = pictures_->gif->write(file.file(), pictures_->gifPath, scenario_.frameMs);
    } catch (const std::runtime_error& error) {
      throw OutputError(error.what());
    }
    file.commit();
    result.gifPath = pictures_->gifPath;
    result.gifFrames = gif.frames;
    result.gifMs = gif.durationMs;
    result.gifBytes = gif.bytes;
  }
#endif
  result.pictures = std::move(pictures_->written);
  return result;
}

RunResult runScenario(const Scenario& scenario, const RunOptions& options) {
  Session session(scenario, options);
  session.playSteps();
  return session.finish();
}

}  // namespace sim
