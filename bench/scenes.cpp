// Scenes for the frame and build benchmarks.
#include "scenes.h"

#include <algorithm>
#include <stdexcept>

#include "catalog/catalog.h"
#include "core/main_loop.h"
#include "core/module_exports.h"
#include "core/plugin_state.h"
#include "game/game.h"
#include "game/records.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "host/plugin_handles.h"
#include "host/samp_memory.h"
#include "input/key_state.h"
#include "tap_host/tap_host.h"

#if defined(_WIN32)
#include <windows.h>

#include "game/plugin_imports.h"
#endif

extern "C" PLUGIN_EXPORT int ENTRY_CALL DllMain(void* instance, std::uint32_t reason,
                                                void* reserved);

namespace bench {
namespace {

constexpr std::uint32_t kChatAnchor = 180;   // px, the demo's; the panels' rows start at 238
constexpr stPoint kOnFirstRow{60, 244};      // px, inside the first row of either panel
constexpr std::int32_t kScreenWidth = 1024;  // px, the game's resolution
constexpr std::int32_t kScreenHeight = 768;
constexpr int kGroupRows = 10;  // a header and nine commands
constexpr int kSampShare = 5;   // a fifth of the rows, as far as the table holds
constexpr std::uint32_t kPrepareAfterMs = 2001;
constexpr std::size_t kInputLimit = 128;  // bytes of the SA-MP input line
constexpr std::uint32_t kProcessAttach = 1;

const char* const kWords[] = {"help",    "pm",  "report", "time",  "stats",
                              "weather", "car", "tp",     "admin", "heal"};

std::string commandName(int i) {
  return std::string(kWords[i % 10]) + std::to_string(i);
}

// A column of `rows` rows as groups of up to kGroupRows, each with at least one command.
void addColumn(std::vector<sim::RegistryEntry>& registry, int rows, std::int32_t kind,
               const char* ownerPrefix, int& serial) {
  if (rows == 1) throw std::invalid_argument("a column cannot hold a header alone");
  int group = 0;
  while (rows > 0) {
    int take = std::min(kGroupRows, rows);
    if (rows - take == 1) --take;
    const std::string owner = ownerPrefix + std::to_string(group++);
    for (int c = 1; c < take; ++c) {
      registry.push_back({commandName(serial++), kind, true, owner});
    }
    rows -= take;
  }
}

void openInputLine(const char* text) {
  sim::setScreenSize(kScreenWidth, kScreenHeight);
  sim::setChatAnchor(kChatAnchor);
  sim::setInputOpen(true);
  sim::setInputText(text);
  sim::game().cursor = kOnFirstRow;
}

}  // namespace

void startPlugin() {
  resetPluginState();
#if defined(_WIN32)
  // The plugin's code is in this executable: its clock and window imports, the game's.
  if (sim::bindPluginImports(GetModuleHandleA(nullptr)) < 0)
    throw std::runtime_error("the plugin's imports could not be bound to the game");
#endif
  DllMain(nullptr, kProcessAttach, nullptr);
  sim::game().mainLoop();  // start: hooks, font
  sim::game().clockMs += kPrepareAfterMs;
  sim::game().mainLoop();  // the catalogue, then ready
  if (!pluginReady()) throw std::runtime_error("the plugin did not become ready");
}

void arrangeCommandPanel(int rows) {
  taphost::resetHost();
  const int sampRows = std::min(rows / kSampShare, static_cast<int>(samp::kCommandSlots));
  std::vector<std::string> sampCommands;
  for (int i = 0; i < sampRows; ++i)
    sampCommands.push_back(commandName(i));
  sim::setCommands(sampCommands);
  const int sfRows = (rows - sampRows) / 2;
  int serial = sampRows;
  std::vector<sim::RegistryEntry> registry;
  addColumn(registry, sfRows, kPluginOwner, "plugin", serial);
  addColumn(registry, rows - sampRows - sfRows, kScriptOwner, "script", serial);
  sim::setRegistry(std::move(registry));
  startPlugin();
  openInputLine("/he");
}

void arrangeRecallPanel(int rows) {
  taphost::resetHost();
  std::vector<std::string> lines;
  for (int i = 0; i < rows; ++i)
    lines.push_back(commandName(i) + " is a line I typed");
  sim::setRecalls(lines);
  startPlugin();
  openInputLine("he");
}

void arrangeRegistry(int commands, int owners) {
  taphost::resetHost();
  std::vector<sim::RegistryEntry> registry;
  for (int c = 0; c < commands; ++c) {
    const int o = c % owners;
    registry.push_back({commandName(c), o % 2 == 0 ? kPluginOwner : kScriptOwner, true,
                        (o % 2 == 0 ? "plugin" : "script") + std::to_string(o)});
  }
  sim::setRegistry(std::move(registry));
  startPlugin();
}

void drawFrame() {
  sim::game().present(nullptr, nullptr, nullptr, nullptr);
}

std::vector<std::string> inputTexts(bool commandPanel) {
  const std::string pattern = "help0123456789";
  std::vector<std::string> texts;
  for (std::size_t length = 1; length <= kInputLimit; ++length) {
    std::string text = commandPanel ? "/" : "";
    while (text.size() < length)
      text += pattern[text.size() % pattern.size()];
    texts.push_back(text);
  }
  return texts;
}

}  // namespace bench
