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
#include "runner/module_loader.h"
#include "runner/output_file.h"
#include "sampfuncs/host.h"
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
      throw ScenarioError(std::string("scenario: font: ") + error.what());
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
  if (!options.shotsDir.empty())
    throw SetupError("--shots: pictures are not available in this build");
  return {};
#endif
}

void capture(Pictures& pictures, const Scenario& scenario, const std::string& name) {
#if QUORVEL_PICTURES
  if (pictures.dir.empty()) return;
  const std::string path = (std::filesystem::path(pictures.dir) / (name + ".png")).string();
  OutputFile file(path, "the picture");
  writePng(file.file(), path,
           paintFrame(game(), host().drawn, *pictures.font, scenario.screen.width,
                      scenario.screen.height));
  file.commit();
  pictures.written.push_back(path);
#else
  (void)pictures;
  (void)scenario;
  (void)name;
#endif
}

void runFrame(const Scenario& scenario, const Step& step, KeyProbe keyProbe) {
  Host& h = host();
  Game& g = game();
  ++h.frame;
  h.drawn.clear();
  apply(step.set);
  g.clockMs += step.advanceMs.value_or(scenario.frameMs);
  for (const WindowMessage& message : step.messages) {
    if (g.wndProc == nullptr) continue;
    g.wndProc(message.fromOtherWindow ? kOtherWindow : kGameWindow, message.msg, message.wParam,
              message.lParam);
  }
  if (step.loop && g.mainLoop != nullptr) g.mainLoop();
  if (step.present && g.present != nullptr) g.present(nullptr, nullptr, nullptr, nullptr);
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
  // The caller's stream is the trace's for this run only, however the run ends.
  const struct TraceAttachment {
    explicit TraceAttachment(std::ostream* out) { host().trace.attach(out); }
    ~TraceAttachment() { host().trace.attach(nullptr); }
  } attachment(options.trace);

  // Asked first, so that a missing plugin reads alike on every platform.
  std::error_code failure;
  if (!std::filesystem::is_regular_file(options.pluginPath, failure)) {
    const bool exists = std::filesystem::exists(options.pluginPath, failure);
    throw std::runtime_error("cannot load the plugin: " + options.pluginPath +
                             (exists ? ": not a regular file" : ": no such file"));
  }
  LoadedModule plugin = loadModule(options.pluginPath);  // its entry point runs in frame 0
  RunResult result;
  try {
    const auto keyProbe = reinterpret_cast<KeyProbe>(moduleSymbol(plugin, "quorvelKeyDown"));
    std::uint64_t total = 0;
    for (const Step& step : scenario.steps)
      total += step.repeat;
    std::uint64_t done = 0;
    for (const Step& step : scenario.steps) {
      for (std::uint32_t run = 0; run < step.repeat; ++run) {
        runFrame(scenario, step, keyProbe);
        // A trace that cannot be written ends the run: nothing after it would be kept.
        if (options.trace != nullptr && options.trace->fail())
          throw OutputError("cannot write the trace" +
                            (options.traceName.empty() ? "" : " " + options.traceName));
        if (++done % kProgressFrames == 0 && options.progress) options.progress(done, total);
      }
      if (step.capture && step.repeat > 0) capture(pictures, scenario, *step.capture);
    }
  } catch (...) {
    unloadModule(plugin);
    throw;
  }
  unloadModule(plugin);

  result.frames = h.frame;
  result.console = g.console;
  result.calls = {h.trace.counts().begin(), h.trace.counts().end()};
  result.commandInfosConstructed = g.commandInfosConstructed;
  result.commandInfosDestroyed = g.commandInfosDestroyed;
  result.pictures = std::move(pictures.written);
  return result;
}

}  // namespace sim
