// The benchmarks' host: the SAMPFUNCS API whose drawing does nothing, the SA-MP client's records
// as byte images at the plugin's offsets, and edit box stubs in a mapped module. Every call can be
// recorded (`tap`) for the replay. One process-wide instance, set by the benchmarks.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "host/sampfuncs.h"
#include "null_host/host_call.h"

namespace nullhost {

struct Owner {  // what a CScriptThread or an SFPluginInfo points at
  std::string name;
};

struct RegistryEntry {
  std::string command;
  std::int32_t ownerKind = 0;
  const Owner* owner = nullptr;
};

struct EditBox {
  std::string text;
};

struct NullHost {
  // SAMPFUNCS and the game
  std::uint32_t sfVersion = 17;
  bool consoleOpen = false;
  bool sampInitialized = true;
  bool menuActive = false;
  stPoint cursor{0, 0};
  bool leftPressed = false;
  bool rightPressed = false;
  std::uint32_t clockMs = 100000;
  std::deque<Owner> owners;  // stable addresses for the registry
  std::vector<RegistryEntry> registry;

  // The font: a fixed line height and a fixed advance per byte (colour tags take none)
  float lineHeight = 12.0F;  // px
  float advance = 6.0F;      // px per byte

  // What the plugin registered
  PluginMainLoop mainLoop = nullptr;
  WndProcCallback wndProc = nullptr;
  D3DCallback present = nullptr;

  // The SA-MP records, of the sizes the plugin reads
  std::unique_ptr<unsigned char[]> input;
  std::unique_ptr<unsigned char[]> chat;
  std::unique_ptr<unsigned char[]> dialog;
  EditBox editBox;

  Recording* tap = nullptr;  // when set, every host call is appended here
};

extern NullHost host;

// Fresh defaults: records zeroed, nothing registered, no tap. Maps the module on first use.
void resetHost();
std::uintptr_t sampModuleBase();

void setInputOpen(bool open);
void setInputText(std::string text);
void setChatAnchor(std::uint32_t anchor);
// Texts fill their fields byte for byte, cut at the field; the count is written too.
void setCommands(const std::vector<std::string>& names);
void setRecalls(const std::vector<std::string>& lines);

// Appends a call to the tap.
void record(const HostCall& call);
// Appends a call with a text; the tap keeps its own copy of the text.
void record(HostCall call, const std::string& text);

}  // namespace nullhost
