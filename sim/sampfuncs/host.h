// The simulated host's state: what SAMPFUNCS, the SA-MP client, the game and Windows would hold.
// The host's API (sampfuncs_api.cpp) reads and records into it; the scenario runner and the
// tests set it. One process-wide instance, as in the game.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/sampfuncs.h"
#include "sampfuncs/draw_list.h"
#include "sampfuncs/sim_api.h"
#include "sampfuncs/trace.h"

namespace sim {

class RealFont;

// The window handles the host hands out; never dereferenced.
inline HostWindow const kGameWindow = reinterpret_cast<HostWindow>(std::uintptr_t{0x10010});
inline HostWindow const kOtherWindow = reinterpret_cast<HostWindow>(std::uintptr_t{0x20020});

struct MetricFont {
  float height = 12.0F;                              // DrawHeight()
  float advance = 6.0F;                              // width of a byte not in `widths`
  std::map<std::string, float, std::less<>> widths;  // exact widths of listed texts
};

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

struct Host {
  // SAMPFUNCS
  std::uint32_t sfVersion = 17;
  bool consoleOpen = false;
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

  // Windows
  std::uint32_t clockMs = 100000;
  bool foreground = true;  // the game window has the focus

  // What the plugin registered
  PluginMainLoop mainLoop = nullptr;
  void* pluginInstance = nullptr;
  WndProcCallback wndProc = nullptr;
  D3DCallback present = nullptr;
  bool fontCreated = false;
  MetricFont font;
  std::shared_ptr<const RealFont> realFont;  // measures instead of `font` when set

  NullHost nulls;

  // The SA-MP records, as byte images of the sizes the plugin reads
  std::unique_ptr<unsigned char[]> input;
  std::unique_ptr<unsigned char[]> chat;
  std::unique_ptr<unsigned char[]> dialog;
  EditBox editBox;

  // Output
  std::int64_t frame = 0;
  std::vector<std::string> console;
  TraceWriter trace;
  DrawList drawn;  // this frame's drawing, for pictures
};

SIM_API Host& host();

// Fresh defaults: records zeroed, nothing registered, trace detached. Maps the SA-MP module and
// the game page on first use; throws std::runtime_error when that cannot be done.
SIM_API void resetHost();

// Rebuilds the owner objects from `registry`.
SIM_API void setRegistry(std::vector<RegistryEntry> entries);

// Which host objects are handed out as null; writes the edit box pointer to match.
SIM_API void setNullHost(const NullHost& nulls);

// The exported GAME pointer: non-null while the game is up.
SIM_API void setGamePresent(bool present);

// The byte at the game's address 0x541DF5.
SIM_API void setGameByte(std::uint8_t value);
SIM_API std::uintptr_t sampModuleBase();

}  // namespace sim
