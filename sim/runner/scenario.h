// A scenario: the host at load and the steps that drive it, frame by frame. Read from JSON by
// readScenario, which checks every key and value and names the place of the first fault.
#pragma once

#include <cstdint>
#include <deque>
#include <istream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "runner/host_changes.h"

namespace sim {

// A fault in a scenario; what() is "<source>: <place>: <what is wrong>", or for a fault of the
// JSON text "<source>:<line>:<column>: <what is wrong>", on one line.
class ScenarioError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WindowMessage {
  std::uint32_t msg = 0;
  std::uint32_t wParam = 0;
  std::int32_t lParam = 0;
  bool fromOtherWindow = false;
};

enum class Probe { Keys };

// What a step does besides the clock, the tick and Present; most steps do none of it, and a step
// with a probe or messages only holds no changes of the host.
struct StepEvents {
  HostChanges set;
  std::vector<WindowMessage> messages;
  std::vector<Probe> probes;
  std::string capture;  // picture name, a plain file name without ".png"; empty: none
};

// A step is small, so that a scenario of many steps takes memory in step with its file.
struct Step {
  std::optional<std::uint32_t> advanceMs;  // default: the clock's frameMs
  std::uint32_t repeat = 1;
  bool loop = true;                          // one main-loop tick
  bool present = true;                       // one Present
  std::unique_ptr<const StepEvents> events;  // null: none

  const HostChanges& set() const { return eventsOrNone().set; }
  const std::vector<WindowMessage>& messages() const { return eventsOrNone().messages; }
  const std::vector<Probe>& probes() const { return eventsOrNone().probes; }
  const std::string* capture() const;  // null: none

 private:
  const StepEvents& eventsOrNone() const;
};

// The game's resolution in pixels (written into its memory, where the plugin reads it), and the
// pictures' and the window's size.
struct Screen {
  int width = 1024;
  int height = 768;
};

struct Scenario {
  std::uint32_t sampfuncsVersion = 17;
  std::uint32_t startMs = 100000;
  std::uint32_t frameMs = 16;
  MetricFont font;
  std::string fontFile;    // a real font instead of `font`; empty: the metric font
  bool gameFonts = false;  // the faces the plugin asks for, from gameFontFolder(), instead
  Screen screen;
  HostChanges samp;  // record keys only
  std::vector<RegistryEntry> registry;
  std::deque<Step> steps;           // never moved as it grows: no second copy at its peak
  std::string source = "scenario";  // the file's name, as messages give it
};

// The font file that `"font": "default"` names.
std::string defaultFontFile();
// The simulated game's Windows font folder, where `"font": "game"` finds its faces.
std::string gameFontFolder();

// Throws ScenarioError, naming `source` (the file's name) in its message.
Scenario readScenario(std::string_view json, std::string_view source = "scenario");
// The same, read from `in` as it is parsed: the first fault ends the reading, and a stream of
// more than `limit` bytes, or one that cannot be read, is a ScenarioError too.
Scenario readScenario(std::istream& in, std::string_view source, std::size_t limit);

// A key of an object of the format, as the reader's table for that object holds it: what the
// checks that hold docs/scenario.schema.json and docs/scenarios.md to the reader read.
struct ScenarioKey {
  std::string_view object;  // "top level", "clock", "font", "screen", "record", "set",
                            // "registry entry", "step" or "message"
  std::string_view key;
  std::string_view type;  // the schema's "type", or its types joined by " or "
};

// Every key of every object, table by table and in each table's order; "set" lists its own
// keys, and takes the "record" keys too (as does `samp`).
std::vector<ScenarioKey> scenarioKeys();

}  // namespace sim
