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
#include "sampfuncs/host.h"
#if defined(_WIN32)
#include "d3d/d3d_session.h"
#endif
#if QUORVEL_PICTURES
#include "picture/frame_picture.h"
#include "picture/png_file.h"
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
}

// Where captured steps go, and what their texts are printed in.
struct Pictures {
  std::string dir;  // none when empty
#if QUORVEL_PICTURES
  std::shared_ptr<const RealFont> font;
#endif
  std::vector<std::string> written;
};

Pictures preparePictures(const Scenario& scenario, const RunOptions& options) {
#if QUORVEL_PICTURES
  Host& h = host();
  if (!scenario.fontFile.empty()) {
    try {
      h.realFont = RealFont::open(scenario.fontFile, kRealFontPixels);
    } catch (const FontError& error) {
      throw ScenarioError(printable(scenario.source + ": font: " + error.what()));
    }
  }
  Pictures pictures;
  if (options.shotsDir.empty()) return pictures;
  pictures.dir = options.shotsDir;
  pictures.font = h.realFont;
  if (!pictures.font) {
    // A metric-font scenario still gets readable texts, printed in the default font.
    try {
      pictures.font = RealFont::open(defaultFontFile(), kRealFontPixels);
    } catch (const FontError& error) {
      throw SetupError(std::string("--shots: the pictures' texts need a font: ") + error.what());
    }
  }
  std::error_code failure;
  std::filesystem::create_directories(pictures.dir, failure);
  if (failure || !std::filesystem::is_directory(pictures.dir)) {
    throw SetupError("--shots: cannot make the directory " + pictures.dir +
                     (failure ? ": " + failure.message() : std::string()));
  }
  return pictures;
#else
  (void)scenario;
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
  writePng(path, paintFrame(game(), host().drawn, *pictures.font, scenario.screen.width,
                            scenario.screen.height));
  pictures.written.push_back(path);
#else
  (void)scenario;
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
    for (const WindowMessage& message : step.messages)
      device->send(message);
    if (step.loop && g.mainLoop != nullptr) g.mainLoop();
    if (step.present) device->present(g);  // the plugin draws inside the hooked Present
  }
#endif
  if (device == nullptr) {
    for (const WindowMessage& message : step.messages) {
      if (g.wndProc == nullptr) continue;
      g.wndProc(message.fromOtherWindow ? kOtherWindow : kGameWindow, message.msg, message.wParam,
                message.lParam);
    }
    if (step.loop && g.mainLoop != nullptr) g.mainLoop();
    if (step.present && g.present != nullptr) g.present(nullptr, nullptr, nullptr, nullptr);
  }
  for (const Probe probe : step.probes) {
    if (probe != Probe::Keys) continue;
    std::vector<int> down;
    for (int vk = 0; vk < kVirtualKeys; ++vk) {
      if (keyProbe(vk)) down.push_back(vk);
    }
    h.trace.emit(std::move(TraceLine(h.frame, "KeysDown").integers("keys", down)));
  }
}

}  // namespace

std::string defaultPluginPath() {
  return executableDirectory() + "/" + kPluginFile;
}

RunResult runScenario(const Scenario& scenario, const RunOptions& options) {
  resetHost();
  Host& h = host();
  Game& g = game();
  g.sfVersion = scenario.sampfuncsVersion;
  g.clockMs = scenario.startMs;
  g.font = scenario.font;
  setRegistry(scenario.registry);
  apply(scenario.samp);
  Pictures pictures = preparePictures(scenario, options);
#if defined(_WIN32)
  std::unique_ptr<Device> device;
  if (options.live && !options.direct3d) throw SetupError("--live needs --d3d in this build");
  if (options.direct3d) {
    try {
      device = std::make_unique<Device>(scenario.screen.width, scenario.screen.height);
    } catch (const std::runtime_error& error) {
      throw SetupError(error.what());
    }
  }
  Device* const frameDevice = device.get();
#else
  if (options.direct3d) throw SetupError("--d3d: Direct3D 9 is only in the Windows build");
  if (options.live) throw SetupError("--live: a live window is only in the Windows build's --d3d");
  Device* const frameDevice = nullptr;
#endif
  // The caller's stream is the trace's for this run only, however the run ends.
  const struct TraceAttachment {
    explicit TraceAttachment(std::ostream* out) { host().trace.attach(out); }
    ~TraceAttachment() { host().trace.attach(nullptr); }
  } attachment(options.trace);

  LoadedModule plugin = loadModule(options.pluginPath);  // its entry point runs in frame 0
  RunResult result;
  try {
    const auto keyProbe = reinterpret_cast<KeyProbe>(moduleSymbol(plugin, "quorvelKeyDown"));
    for (const Step& step : scenario.steps) {
      for (std::uint32_t run = 0; run < step.repeat; ++run)
        runFrame(scenario, step, keyProbe, frameDevice);
      if (step.capture && step.repeat > 0) capture(pictures, scenario, *step.capture, frameDevice);
    }
#if defined(_WIN32)
    if (options.live && frameDevice != nullptr) frameDevice->runLive();
#endif
  } catch (...) {
    unloadModule(plugin);
    throw;
  }
  unloadModule(plugin);

  result.frames = h.frame;
  result.console = g.console;
  result.calls = h.trace.counts();
  result.commandInfosConstructed = g.commandInfosConstructed;
  result.commandInfosDestroyed = g.commandInfosDestroyed;
  result.pictures = std::move(pictures.written);
  return result;
}

}  // namespace sim
