// The simulated game: what SAMPFUNCS, the SA-MP client, the game and Windows hold, once for both
// front ends on it (the trace-writing SAMPFUNCS in sim/sampfuncs, the benchmarks' call tap). The
// front ends read it and record into it; the scenario runner, the windows, the tests and the
// benchmarks set it.
// One process-wide instance, as in the game.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "game/metric_font.h"
#include "game/sim_api.h"
#include "host/sampfuncs.h"

namespace sim {

struct RegistryEntry {
  std::string command;
  std::int32_t ownerKind = 0;
  bool hasOwner = false;  // false: a null owner pointer
  std::string owner;      // plugin name (kind 2) or script thread name (kind 1)
};

// What a CScriptThread or an SFPluginInfo of the registry points at.
struct Owner {
  std::string name;
};

struct EditBox {
  std::string text;
};

// Host objects handed out as null: the accessors, the input record's edit box pointer, the edit
// box's get-text result and CreateNewFont's font. All false: every object is there.
struct NullHost {
  bool game = false;       // SAMPFUNCS::getGame
  bool samp = false;       // SAMPFUNCS::getSAMP
  bool render = false;     // SAMPFUNCS::getRender
  bool input = false;      // SFSAMP::getInput
  bool chat = false;       // SFSAMP::getChat
  bool dialog = false;     // SFSAMP::getDialog
  bool editBox = false;    // the edit box pointer in the input record
  bool inputText = false;  // the edit box's get-text
  bool font = false;       // SFRender::CreateNewFont
};

struct Game {
  // SAMPFUNCS
  std::uint32_t sfVersion = 17;
  bool consoleOpen = false;
  std::vector<std::string> console;  // the lines logged, in order
  std::vector<RegistryEntry> registry;
  std::deque<Owner> owners;  // one per registry entry with an owner; stable addresses
  long commandInfosConstructed = 0;
  long commandInfosDestroyed = 0;

  // The game and the SA-MP client (the game object is the exported GAME pointer)
  bool sampInitialized = true;
  bool menuActive = false;
  stPoint cursor{0, 0};
  bool leftPressed = false;
  bool rightPressed = false;
  MetricFont font;

  // Windows
  std::uint32_t clockMs = 100000;
  bool foreground = true;       // the game window has the focus
  HostWindow window = nullptr;  // a real game window (the Direct3D mode sets it); else none
  // Sends a message through that window's procedure (the Direct3D mode sets it with the window)
  void (*sendToWindow)(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) = nullptr;
  // The file read in place of any file named quorvel.ini (quorvel-sim --ini); empty: none.
  // Natively only: on Windows the plugin reads through kernel32.
  std::string settingsFile;

  // What the plugin registered
  PluginMainLoop mainLoop = nullptr;
  void* pluginInstance = nullptr;
  WndProcCallback wndProc = nullptr;
  D3DCallback present = nullptr;

  // The SA-MP records, as byte images of the sizes the plugin reads (records.h writes them)
  std::unique_ptr<unsigned char[]> input;
  std::unique_ptr<unsigned char[]> chat;
  std::unique_ptr<unsigned char[]> dialog;
  EditBox editBox;
  NullHost nulls;  // set through setNullHost
};

// The instance; reached through game(), a plain global so that a front end's calls cost no more
// than a load.
SIM_API extern Game gameState;
inline Game& game() {
  return gameState;
}

// Fresh defaults: records zeroed, nothing registered, the game up. Maps the SA-MP module and the
// game page on first use; throws std::runtime_error when that cannot be done.
SIM_API void resetGame();

// Which host objects are handed out as null; writes the edit box pointer to match.
SIM_API void setNullHost(const NullHost& nulls);

// The exported GAME pointer: non-null while the game is up.
SIM_API void setGamePresent(bool present);

// isKeyPressed: the mouse buttons are the only keys the game reports.
SIM_API bool keyPressed(int vk);

}  // namespace sim
