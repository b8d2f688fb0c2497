// The frame loop of a scenario run, and the session that holds a run open around it.
#include "runner/run.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "game/records.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "game/windows.h"
#include "host/windows_codes.h"
#include "runner/module_loader.h"
#include "runner/output_file.h"
#include "runner/pictures.h"
#include "runner/settings_file.h"
#include "sampfuncs/trace_host.h"

namespace sim {
namespace {

#if defined(_WIN32)
constexpr char kPluginFile[] = "quorvel.sf";
#else
constexpr char kPluginFile[] = "quorvel.so";
#endif

// One more than the last key code, so that the loop in probeKeys reaches kVkLast itself.
constexpr int kVirtualKeys = kVkLast + 1;

using KeyProbe = bool (*)(int vk);

// Writes one line per probed frame, with an empty list when no key is down, provided the trace
// counts this call.
void probeKeys(KeyProbe keyProbe) {
  TraceHost& h = traceHost();
  if (!h.trace.count("KeysDown")) return;
  std::vector<int> down;
  for (int vk = 0; vk < kVirtualKeys; ++vk) {
    if (keyProbe(vk)) down.push_back(vk);
  }
  h.trace.write(std::move(TraceLine(h.frame, "KeysDown").integers("keys", down)));
}

// One frame in a fixed order: the step's settings and the clock change first, then the window
// begins its frame, messages arrive, the main loop runs and the frame is presented. Probes come
// last, so they see the keys as the whole frame left them.
void runFrame(const Scenario& scenario, const Step& step, KeyProbe keyProbe, FrameWindow* window) {
  TraceHost& h = traceHost();
  Game& g = game();
  ++h.frame;
  // Drops the last frame's drawing, so that a picture taken after this frame shows this frame
  // alone.
  h.drawn.clear();
  const StepEvents* events = step.events.get();
  if (events != nullptr) events->set.apply();
  // A step's own advance replaces the scenario's, even when it is 0: with frameMs 16, an advance
  // of 0 leaves the clock still.
  g.clockMs += step.advanceMs.value_or(scenario.frameMs);
  if (window != nullptr) window->beginFrame(g);
  if (events != nullptr) {
    for (const WindowMessage& message : events->messages)
      sendWindowMessage(message.fromOtherWindow, message.msg, message.wParam, message.lParam);
  }
  // The hook is null when no plugin has set it, as after restartPlugin() cleared it; the frame
  // then goes on without it.
  if (step.loop && g.mainLoop != nullptr) g.mainLoop();
  if (step.present) {
    if (window != nullptr) {
      window->present(g);  // the plugin draws inside the hooked Present
    } else if (g.present != nullptr) {
      g.present(nullptr, nullptr, nullptr, nullptr);
    }
  }
  if (events == nullptr) return;
  for (const Probe probe : events->probes) {
    if (probe == Probe::Keys) probeKeys(keyProbe);
  }
}

}  // namespace

std::string defaultPluginPath() {
  return executableDirectory() + "/" + kPluginFile;
}

// Ties the trace's stream to the session's lifetime. The destructor detaches it even when the
// Session constructor throws later, so the host keeps no pointer to the caller's stream.
struct Session::TraceAttachment {
  explicit TraceAttachment(std::ostream* out) { traceHost().trace.attach(out); }
  ~TraceAttachment() { traceHost().trace.attach(nullptr); }
};

// Owns the loaded module. Whoever unloads it by hand clears `loaded` first, so the destructor does
// not unload it a second time, not even if that unloading throws.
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
      pluginPath_(options.pluginPath),
      trace_(options.trace),
      traceName_(options.traceName),
      progress_(options.progress) {
  // Comes before everything else, since the lines below and the Pictures constructor store the
  // scenario's state and fonts in the host and the game.
  resetHost();
  Game& g = game();
  g.sfVersion = scenario.sampfuncsVersion;
  g.clockMs = scenario.startMs;
  g.font = scenario.font;
  // The scenario's screen is the game's resolution too, which the plugin reads from its memory.
  setScreenSize(scenario.screen.width, scenario.screen.height);
  setRegistry(scenario.registry);
  scenario.samp.apply();
  pictures_ = std::make_unique<Pictures>(scenario, options);
  // The painter reads the host's drawn commands after the frame, so they are kept whenever
  // pictures, a GIF, a live painter or a window may want them.
  traceHost().keepsDrawing = !options.shotsDir.empty() || !options.gifPath.empty() ||
                             options.paints || options.openWindow != nullptr;
  if (options.live && !options.openWindow) throw SetupError("--live needs --d3d in this build");
  if (options.openWindow) {
    try {
      window_ = options.openWindow(scenario.screen.width, scenario.screen.height);
    } catch (const std::runtime_error& error) {
      throw SetupError(error.what());
    }
  }
  liveWindow_ = window_ != nullptr && options.live;
  // The caller's stream is the trace's for this run only, however the run ends.
  attachment_ = std::make_unique<TraceAttachment>(options.trace);
  // Asked first, so that a missing plugin reads alike on every platform.
  std::error_code failure;
  // The error_code overload returns false instead of throwing, so a path that cannot be examined
  // also ends in the message below. A directory, for example, reads "not a regular file".
  if (!std::filesystem::is_regular_file(options.pluginPath, failure)) {
    const bool exists = std::filesystem::exists(options.pluginPath, failure);
    throw std::runtime_error("cannot load the plugin: " + options.pluginPath +
                             (exists ? ": not a regular file" : ": no such file"));
  }
  if (options.iniText)
    settingsFile_ = std::make_unique<SettingsFile>(options.pluginPath, *options.iniText);
  // Its entry point runs in frame 0.
  plugin_ =
      std::make_unique<Plugin>(settingsFile_ ? settingsFile_->pluginPath() : options.pluginPath);
  // Asked only for a scenario that probes: the release build leaves the probe out.
  const bool probes = std::any_of(scenario.steps.begin(), scenario.steps.end(),
                                  [](const Step& step) { return !step.probes().empty(); });
  // Without probes keyProbe_ stays null, which is fine because no frame then reaches probeKeys,
  // the one place that calls it.
  if (probes) {
    try {
      keyProbe_ = moduleSymbol(plugin_->module, "quorvelKeyDown");
    } catch (const std::runtime_error&) {
      throw std::runtime_error("the plugin " + options.pluginPath +
                               " exports no key probe (quorvelKeyDown), which \"probe\": "
                               "[\"keys\"] needs: it was built with QUORVEL_KEY_PROBE off, as "
                               "the release is");
    }
  }
}

// Defined here because the header only declares the types that several of the unique_ptr members
// own, and deleting them needs the full types.
Session::~Session() = default;

void Session::playSteps() {
  playStepsWhile([] { return true; });
  if (liveWindow_) window_->runLive();
}

// Keeps its place in nextStep_ and nextRun_. With steps repeated 3 and 2 times, total is 5; if
// `more` says no after the second frame, the next call goes on with the first step's third run.
bool Session::playStepsWhile(const std::function<bool()>& more) {
  const auto keyProbe = reinterpret_cast<KeyProbe>(keyProbe_);
  FrameWindow* const window = window_.get();
  std::uint64_t total = 0;
  for (const Step& step : scenario_.steps)
    total += step.repeat;
  for (; nextStep_ < scenario_.steps.size(); ++nextStep_, nextRun_ = 0) {
    const Step& step = scenario_.steps[nextStep_];
    while (nextRun_ < step.repeat) {
      runFrame(scenario_, step, keyProbe, window);
      ++nextRun_;
      // A trace that cannot be written ends the run: nothing after it would be kept.
      if (trace_ != nullptr && trace_->fail())
        throw OutputError("cannot write the trace" + (traceName_.empty() ? "" : " " + traceName_));
      pictures_->addGifFrame(step.advanceMs.value_or(scenario_.frameMs));
      // framesDone_ outlives the call, so progress counts across slices: a run of 1500 frames
      // reports once, at 1024.
      if (++framesDone_ % kProgressFrames == 0 && progress_) progress_(framesDone_, total);
      // Only the last repeat is captured: a step repeated 3 times gives one picture, of its third
      // frame.
      if (nextRun_ == step.repeat && step.capture()) pictures_->capture(*step.capture(), window);
      if (!more()) {
        // Returning skips the loop's own increment, so the move to the next step is made here.
        // Otherwise stopping after the very last frame would return false although every step was
        // played.
        if (nextRun_ == step.repeat) {
          ++nextStep_;
          nextRun_ = 0;
        }
        return nextStep_ == scenario_.steps.size();
      }
    }
  }
  return true;
}

const RealFont* Session::pictureFont() const {
  return pictures_->overlayFont();
}

const RealFont* Session::sceneFont() const {
  return pictures_->sceneFont();
}

// If the new load throws, plugin_ still holds the old object with `loaded` false, so the session
// can be destroyed without unloading twice.
void Session::restartPlugin() {
  plugin_->loaded = false;
  unloadModule(plugin_->module);
  Game& g = game();
  // These may point into the module just unloaded; a frame calling one would jump into code that
  // is gone.
  g.mainLoop = nullptr;
  g.wndProc = nullptr;
  g.present = nullptr;
  plugin_ = std::make_unique<Plugin>(pluginPath_);
}

RunResult Session::finish() {
  // Unloading comes before the counts are read, so calls and destructions that happen during it
  // are included.
  plugin_->loaded = false;
  unloadModule(plugin_->module);

  const TraceHost& h = traceHost();
  const Game& g = game();
  RunResult result;
  result.frames = h.frame;
  result.console = g.console;
  result.calls = {h.trace.counts().begin(), h.trace.counts().end()};
  result.commandInfosConstructed = g.commandInfosConstructed;
  result.commandInfosDestroyed = g.commandInfosDestroyed;
  result.notes = h.notes;
  if (window_ != nullptr && window_->summary) result.window = window_->summary();
  pictures_->finish(result);
  return result;
}

RunResult runScenario(const Scenario& scenario, const RunOptions& options) {
  // If a step throws, the session's destructor still unloads the plugin and detaches the trace,
  // and an unfinished GIF is not put in place.
  Session session(scenario, options);
  session.playSteps();
  return session.finish();
}

}  // namespace sim
