// quorvel-soak: one process runs a million frames of random typing, mouse and window messages
// through the simulated host against the loaded plugin module, then a thousand load, run and
// unload cycles of the module through the runner. It reports the resident memory at the start
// and the end of each part and fails when it grows, when the module stays loaded after an unload,
// or when a command list element is not destroyed. The sanitizer build's LeakSanitizer checks
// for leaks at exit.
#include <dlfcn.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "game/game.h"
#include "game/records.h"
#include "game/registry.h"
#include "game/windows.h"
#include "host/windows_codes.h"
#include "runner/demo.h"
#include "runner/module_loader.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "sampfuncs/trace_host.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_ASAN 1
#endif
#endif

#if defined(SOAK_ASAN)
// No quarantine: freed memory is reused at once, so resident memory measures the plugin and not
// the sanitizer's cache of freed blocks. Leaks are still found at exit.
extern "C" const char* __asan_default_options() {
  return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}
// The sanitizer keeps about 3 KiB of its own for every load of an instrumented module, whatever
// the module does, so the load cycles' memory is judged in the plain build only.
constexpr bool kJudgeLoadCycles = false;
#else
constexpr bool kJudgeLoadCycles = true;
#endif

namespace {

constexpr char kUsage[] =
    "usage: quorvel-soak [--frames N] [--cycles N] [--plugin PATH]\n"
    "\n"
    "  --frames N     random frames against one loaded plugin (default 1000000)\n"
    "  --cycles N     load, demo run and unload cycles (default 1000)\n"
    "  --plugin PATH  the plugin module (default: the one beside this program)\n";

constexpr long kWarmUpFrames = 10000;
constexpr long kWarmUpCycles = 20;
// Allowed growth of resident memory from the end of the warm-up to the end of a part, KiB.
constexpr long kAllowedGrowthKiB = 4096;

using EntryPoint = int (*)(void* instance, std::uint32_t reason, void* reserved);

long residentKiB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

struct Part {
  const char* name;
  bool judged = true;
  long startKiB = 0;
  long endKiB = 0;
};

bool report(const Part& part) {
  const long growth = part.endKiB - part.startKiB;
  const bool flat = growth <= kAllowedGrowthKiB;
  std::printf("soak: %s: resident memory %ld KiB at the start, %ld KiB at the end (%+ld KiB)%s\n",
              part.name, part.startKiB, part.endKiB, growth,
              !part.judged ? ", not judged in this build"
              : flat       ? ""
                           : ": GROWS");
  return flat || !part.judged;
}

// The player: opens and closes the chat, types, deletes, clears, writes slash commands, moves
// the mouse over the panels, clicks, and the window gets keys, buttons and focus changes.
class Player {
 public:
  explicit Player(std::uint32_t seed) : random_(seed) {}

  void frame(sim::Game& g) {
    if (inputOpen_ ? chance(1000) : chance(50)) {  // the chat is open most of the time
      inputOpen_ = !inputOpen_;
      sim::setInputOpen(inputOpen_);
    }
    if (chance(2000)) g.menuActive = !g.menuActive;
    if (chance(2000)) sim::setDialogOpen(dialog_ = !dialog_);
    if (chance(5000)) g.consoleOpen = !g.consoleOpen;
    type(g.editBox.text);
    if (chance(4)) g.cursor = {pick(-20, 500), pick(150, 500)};
    g.rightPressed = chance(30);
    g.leftPressed = chance(40);
    for (int n = pick(0, 3); n > 0; --n)
      message(g);
  }

 private:
  bool chance(int oneIn) { return pick(1, oneIn) == 1; }
  int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  void type(std::string& text) {
    switch (pick(0, 9)) {
      case 0:
        if (!text.empty()) text.pop_back();
        break;
      case 1:
        if (chance(10)) text.clear();
        break;
      case 2:
        if (chance(5)) text = "/";
        break;
      default:
        if (text.size() < 300) text += static_cast<char>(pick(0x20, 0x7E));
        break;
    }
  }

  void message(sim::Game& g) {
    static constexpr std::uint32_t kMessages[] = {
        kWmKeyDown,     kWmKeyUp,       kWmSysKeyDown,    kWmSysKeyUp,
        kWmLButtonDown, kWmLButtonUp,   kWmLButtonDblClk, kWmRButtonDown,
        kWmRButtonUp,   kWmMButtonDown, kWmMButtonUp,     kWmKillFocus,
    };
    const std::uint32_t msg = kMessages[pick(0, 11)];
    if (msg == kWmKillFocus && !chance(20)) return;  // focus losses are rare
    const HostWindow window = chance(50) ? sim::kOtherWindow : sim::kGameWindow;
    if (g.wndProc != nullptr) g.wndProc(window, msg, static_cast<std::uintptr_t>(pick(0, 300)), 0);
  }

  std::mt19937 random_;
  bool inputOpen_ = false;
  bool dialog_ = false;
};

void applyDemoHost(const sim::Scenario& demo) {
  sim::game().font = demo.font;
  sim::setRegistry(demo.registry);
  sim::setChatAnchor(demo.samp.valueOr<std::uint32_t>("chatAnchor", 0));
  if (const auto* commands = demo.samp.find<std::vector<std::string>>("commands"))
    sim::setCommands(*commands);
  if (const auto* recalls = demo.samp.find<std::vector<std::string>>("recalls"))
    sim::setRecalls(*recalls);
}

bool unloaded(const std::string& path) {
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (handle == nullptr) return true;
  dlclose(handle);
  return false;
}

bool randomFrames(const std::string& pluginPath, long frames, Part& part) {
  const sim::Scenario demo = sim::readScenario(sim::demoScenario());
  sim::resetHost();
  applyDemoHost(demo);
  sim::TraceHost& h = sim::traceHost();
  sim::Game& g = sim::game();
  sim::LoadedModule plugin = sim::loadModule(pluginPath);
  const auto entry = reinterpret_cast<EntryPoint>(sim::moduleSymbol(plugin, "DllMain"));
  entry(plugin.handle, 1, nullptr);
  Player player(20240601);
  part.startKiB = residentKiB();
  for (long i = 0; i < frames; ++i) {
    if (i == kWarmUpFrames) part.startKiB = residentKiB();
    ++h.frame;
    h.drawn.clear();  // the host keeps one frame's drawing, as the runner's frames do
    player.frame(g);
    g.clockMs += 16;
    if (g.mainLoop != nullptr) g.mainLoop();
    if (g.present != nullptr) g.present(nullptr, nullptr, nullptr, nullptr);
  }
  part.endKiB = residentKiB();
  entry(plugin.handle, 0, nullptr);
  sim::unloadModule(plugin);
  const bool released = g.commandInfosConstructed == g.commandInfosDestroyed;
  const auto count = [&](const char* call) {
    const auto found = h.trace.counts().find(call);
    return found == h.trace.counts().end() ? 0L : found->second;
  };
  // A soak in which the panels never drew or no click landed would prove nothing.
  const bool exercised = count("Print") > 0 && count("SetInputText") > 0;
  std::printf(
      "soak: %ld random frames: %ld rows and texts printed, %ld clicks written, command "
      "list %s\n",
      frames, count("Print"), count("SetInputText"), released ? "released" : "NOT RELEASED");
  if (!exercised) std::printf("soak: the panels were never drawn or never clicked\n");
  return released && exercised && unloaded(pluginPath);
}

bool loadCycles(const std::string& pluginPath, long cycles, Part& part) {
  const sim::Scenario demo = sim::readScenario(sim::demoScenario());
  sim::RunOptions options;
  options.pluginPath = pluginPath;
  bool ok = true;
  part.startKiB = residentKiB();
  for (long i = 0; i < cycles && ok; ++i) {
    if (i == kWarmUpCycles) part.startKiB = residentKiB();
    const sim::RunResult result = sim::runScenario(demo, options);
    ok = result.commandInfosConstructed == result.commandInfosDestroyed && unloaded(pluginPath);
    if (!ok) std::printf("soak: cycle %ld left the module loaded or the list unreleased\n", i);
  }
  part.endKiB = residentKiB();
  std::printf("soak: %ld load, run and unload cycles of the demo\n", cycles);
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  long frames = 1000000;
  long cycles = 1000;
  std::string pluginPath = sim::defaultPluginPath();
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "quorvel-soak: %s needs a value (see --help)\n", arg.c_str());
      return 2;
    }
    if (arg == "--frames") {
      frames = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--cycles") {
      cycles = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--plugin") {
      pluginPath = argv[++i];
    } else {
      std::fprintf(stderr, "quorvel-soak: unknown option %s (see --help)\n", arg.c_str());
      return 2;
    }
  }
  try {
    Part framesPart{"random frames"};
    Part cyclesPart{"load cycles", kJudgeLoadCycles};
    bool ok = randomFrames(pluginPath, frames, framesPart);
    ok = loadCycles(pluginPath, cycles, cyclesPart) && ok;
    ok = report(framesPart) && ok;
    ok = report(cyclesPart) && ok;
    return ok ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quorvel-soak: %s\n", error.what());
    return 1;
  }
}
