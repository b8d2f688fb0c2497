// Reading and checking scenario files. Each object of the format is one table of its keys, each
// key with its type and its reader: the table gives the keys an object allows, the names a
// misspelt key is held against, and what reads each key's value.
#include "runner/scenario.h"

#include <array>
#include <cctype>
#include <iterator>
#include <map>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/records.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "host/samp_memory.h"
#include "runner/json_reader.h"
#include "runner/json_text.h"
#include "runner/utf8_bytes.h"

namespace sim {
namespace {

using namespace reading;  // NOLINT(google-build-using-namespace): this file is made of them

constexpr int kSmallestScreen = 16;   // pixels
constexpr int kLargestScreen = 4096;  // pixels; keeps a picture under 64 MiB in memory

// The kind as the host's number, or by name for the two kinds the plugin shows.
std::int32_t readOwnerKind(const json& value, const std::string& place) {
  if (!value.is_string()) {
    if (!value.is_number_integer()) {
      fail(place, "expected \"script\", \"plugin\" or an integer from -2147483648 to 2147483647");
    }
    return readInt32(value, place);
  }
  const std::string& name = value.get_ref<const std::string&>();
  if (name == "script") return kScriptOwner;
  if (name == "plugin") return kPluginOwner;
  fail(place, "expected \"script\", \"plugin\" or an integer");
}

Buttons readButtons(const json& value, const std::string& place) {
  Buttons buttons;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    const std::string at = indexPlace(place, i);
    const std::string name = readText(value[i], at);
    if (name == "left") {
      buttons.left = true;
    } else if (name == "right") {
      buttons.right = true;
    } else {
      fail(at, "expected \"left\" or \"right\"");
    }
  }
  return buttons;
}

stPoint readPoint(const json& value, const std::string& place) {
  if (!value.is_array() || value.size() != 2 || !value[0].is_number_integer() ||
      !value[1].is_number_integer()) {
    fail(place, "expected [x, y]");
  }
  return {readInt32(value[0], indexPlace(place, 0)), readInt32(value[1], indexPlace(place, 1))};
}

// The host objects "nullHost" may name, and where each is kept.
const struct {
  const char* name;
  bool NullHost::*member;
} kNullables[] = {
    {"game", &NullHost::game},       {"samp", &NullHost::samp},
    {"render", &NullHost::render},   {"input", &NullHost::input},
    {"chat", &NullHost::chat},       {"dialog", &NullHost::dialog},
    {"editBox", &NullHost::editBox}, {"inputText", &NullHost::inputText},
    {"font", &NullHost::font},
};

NullHost readNullHost(const json& value, const std::string& place) {
  NullHost nulls;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    const std::string at = indexPlace(place, i);
    const std::string name = readText(value[i], at);
    bool known = false;
    for (const auto& nullable : kNullables) {
      if (name != nullable.name) continue;
      nulls.*nullable.member = true;
      known = true;
    }
    if (!known) {
      fail(at,
           "expected \"game\", \"samp\", \"render\", \"input\", \"chat\", \"dialog\", "
           "\"editBox\", \"inputText\" or \"font\"");
    }
  }
  return nulls;
}

// "game", "default" or the path of a font file; a file is opened when the run starts.
void readFontFile(Scenario& scenario, const json& value, const std::string& place) {
  if (QUORVEL_PICTURES == 0) fail(place, "real fonts are not available in this build");
  const std::string name = readText(value, place);
  if (name.empty()) fail(place, "expected \"game\", \"default\" or a font file");
  if (name == "game") {
    scenario.gameFonts = true;
    return;
  }
  scenario.fontFile = name == "default" ? defaultFontFile() : name;
}

// A picture's name becomes a file name inside the pictures' directory: it may not leave it.
std::string readCaptureName(const json& value, const std::string& place) {
  constexpr std::size_t kLongest = 100;
  std::string name = readText(value, place);
  bool plain = !name.empty() && name.size() <= kLongest && name[0] != '.';
  for (const char c : name) {
    plain = plain &&
            (std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_' || c == '.');
  }
  if (!plain) {
    fail(place,
         "expected a name of 1 to 100 letters, digits, '-', '_' and '.', not starting with '.'");
  }
  return name;
}

decltype(MetricFont::widths) readWidths(const json& value, const std::string& place) {
  if (!value.is_object()) fail(place, "expected an object");
  decltype(MetricFont::widths) widths;
  for (const auto& [text, width] : value.items()) {
    const std::string widthPlace = place + "[" + json(text).dump() + "]";
    std::string bytes;
    try {
      bytes = sim::bytesFromUtf8(text);
    } catch (const std::invalid_argument& error) {
      fail(widthPlace, error.what());
    }
    widths[bytes] = readFloat(width, widthPlace);
  }
  return widths;
}

std::vector<Probe> readProbes(const json& value, const std::string& place) {
  std::vector<Probe> probes;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    const std::string at = indexPlace(place, i);
    if (readText(value[i], at) != "keys") fail(at, "expected \"keys\"");
    probes.push_back(Probe::Keys);
  }
  return probes;
}

std::uint8_t readGameByte(const json& value, const std::string& place) {
  return static_cast<std::uint8_t>(readInteger(value, place, 0, 255));
}

int readScreenSide(const json& value, const std::string& place) {
  return static_cast<int>(readInteger(value, place, kSmallestScreen, kLargestScreen));
}

std::vector<std::string> readCommands(const json& value, const std::string& place) {
  std::vector<std::string> commands = readTexts(value, place);
  if (commands.size() > samp::kCommandSlots) {
    fail(place, "more than the record's " + std::to_string(samp::kCommandSlots) + " command slots");
  }
  return commands;
}

std::vector<std::string> readRecalls(const json& value, const std::string& place) {
  std::vector<std::string> recalls = readTexts(value, place);
  if (recalls.size() > static_cast<std::size_t>(samp::kRecallSlots)) {
    fail(place, "more than the record's " + std::to_string(samp::kRecallSlots) + " recall slots");
  }
  return recalls;
}

// True for a message to another window than the game's.
bool readWindow(const json& value, const std::string& place) {
  const std::string window = readText(value, place);
  if (window != "game" && window != "other") fail(place, "expected \"game\" or \"other\"");
  return window == "other";
}

// The tables, one per object of the format; docs/scenario.schema.json and docs/scenarios.md
// list the same keys (a test holds them to these tables). In each, a key's hint order: where two
// known keys are as near to a misspelt one, the first is named.

const Key<RegistryEntry> kRegistryKeys[] = {
    {"command", "string", into<&RegistryEntry::command, readText>, true},
    {"ownerKind", "string or integer", into<&RegistryEntry::ownerKind, readOwnerKind>},
    {"owner", "string or null",
     [](RegistryEntry& entry, const json& value, const std::string& place) {
       if (value.is_null()) return;  // a null owner, as when the key is left out
       entry.hasOwner = true;
       entry.owner = readText(value, place);
     }},
};

std::vector<RegistryEntry> readRegistry(const json& value, const std::string& place) {
  return readObjects(value, place, tableOf(kRegistryKeys));
}

// A key's value as its reader makes it.
template <auto Read>
HostValue readValue(const json& value, const std::string& place) {
  using Value = decltype(Read(value, place));
  return HostValue(std::in_place_type<Value>, Read(value, place));
}

// A key's step into the game: `Apply` handed the value that `Read` made.
template <auto Read, auto Apply>
void applyValue(const HostValue& value) {
  using Value = decltype(Read(std::declval<const json&>(), std::declval<const std::string&>()));
  Apply(std::get<Value>(value));
}

// A host key's row: its reader, and the step that puts what it read into the game.
template <auto Read, auto Apply>
constexpr HostKeyRow hostKeyRow(std::string_view name, std::string_view type, bool record = false) {
  return {name, type, readValue<Read>, applyValue<Read, Apply>, record};
}

template <class Pointer>
struct FieldOf;
template <class Field>
struct FieldOf<Field Game::*> {
  using type = Field;
};

// A step that stores the value in a field of the game.
template <auto Member>
void setField(const typename FieldOf<decltype(Member)>::type& value) {
  game().*Member = value;
}

void setButtons(const Buttons& buttons) {
  game().leftPressed = buttons.left;
  game().rightPressed = buttons.right;
}

constexpr bool kRecordKey = true;

// Every key that changes the host, in one table: the keys only `set` takes, then the SA-MP
// records' keys, which `samp` takes too. A step applies its changes in this order.
constexpr HostKeyRow kHostKeys[] = {
    hostKeyRow<readBool, setGamePresent>("game", "boolean"),
    hostKeyRow<readBool, setField<&Game::sampInitialized>>("sampInitialized", "boolean"),
    hostKeyRow<readBool, setField<&Game::menuActive>>("menu", "boolean"),
    hostKeyRow<readBool, setField<&Game::consoleOpen>>("console", "boolean"),
    hostKeyRow<readBool, setField<&Game::foreground>>("foreground", "boolean"),
    hostKeyRow<readGameByte, setGameByte>("gameByte", "integer"),
    hostKeyRow<readPoint, setField<&Game::cursor>>("cursor", "array"),
    hostKeyRow<readButtons, setButtons>("buttons", "array"),
    hostKeyRow<readRegistry, setRegistry>("registry", "array"),
    hostKeyRow<readNullHost, setNullHost>("nullHost", "array"),
    hostKeyRow<readBool, setInputOpen>("inputOpen", "boolean", kRecordKey),
    hostKeyRow<readText, setInputText>("inputText", "string", kRecordKey),
    hostKeyRow<readBool, setDialogOpen>("dialogOpen", "boolean", kRecordKey),
    hostKeyRow<readUint32, setChatAnchor>("chatAnchor", "integer", kRecordKey),
    hostKeyRow<readCommands, setCommands>("commands", "array", kRecordKey),
    hostKeyRow<readRecalls, setRecalls>("recalls", "array", kRecordKey),
    hostKeyRow<readUint32, setCommandCount>("commandCount", "integer", kRecordKey),
    hostKeyRow<readInt32, setRecallCount>("recallCount", "integer", kRecordKey),
};
constexpr std::size_t kHostKeyCount = std::size(kHostKeys);

constexpr std::size_t firstRecordKey() {
  std::size_t first = 0;
  while (first < kHostKeyCount && !kHostKeys[first].record)
    ++first;
  return first;
}
constexpr std::size_t kFirstRecordKey = firstRecordKey();
constexpr bool recordKeysLast() {
  for (std::size_t i = kFirstRecordKey; i < kHostKeyCount; ++i) {
    if (!kHostKeys[i].record) return false;
  }
  return true;
}
static_assert(recordKeysLast(), "the record keys stand together at the table's end");

// The reader's key for the host key in row I: its value put into the changes under its row.
template <std::size_t I>
void change(HostChanges& changes, const json& value, const std::string& place) {
  changes.put(kHostKeys[I], kHostKeys[I].read(value, place));
}

template <std::size_t First, std::size_t... I>
constexpr std::array<Key<HostChanges>, sizeof...(I)> keysOf(std::index_sequence<I...> /*rows*/) {
  return {{{kHostKeys[First + I].name, kHostKeys[First + I].type, change<First + I>}...}};
}

// The keys only `set` takes, and the SA-MP records' keys, which both `samp` and `set` take.
constexpr auto kSetKeys = keysOf<0>(std::make_index_sequence<kFirstRecordKey>{});
constexpr auto kRecordKeys =
    keysOf<kFirstRecordKey>(std::make_index_sequence<kHostKeyCount - kFirstRecordKey>{});

template <class Target, std::size_t N>
constexpr KeyTable<Target> tableOf(const std::array<Key<Target>, N>& keys) {
  return {keys.data(), N};
}

const Key<WindowMessage> kMessageKeys[] = {
    {"msg", "integer", into<&WindowMessage::msg, readUint32>, true},
    {"wParam", "integer", into<&WindowMessage::wParam, readUint32>},
    {"lParam", "integer", into<&WindowMessage::lParam, readInt32>},
    {"window", "string", into<&WindowMessage::fromOtherWindow, readWindow>},
};

std::vector<WindowMessage> readMessages(const json& value, const std::string& place) {
  return readObjects(value, place, tableOf(kMessageKeys));
}

std::uint32_t readRepeat(const json& value, const std::string& place) {
  return static_cast<std::uint32_t>(readInteger(value, place, 0, 100000000));
}

// A step as it is read: its events apart, kept only when there are some.
struct StepRead {
  Step step;
  StepEvents events;
};

template <auto Member, auto Read>
void intoStep(StepRead& read, const json& value, const std::string& place) {
  read.step.*Member = Read(value, place);
}

template <auto Member, auto Read>
void intoEvents(StepRead& read, const json& value, const std::string& place) {
  read.events.*Member = Read(value, place);
}

const Key<StepRead> kStepKeys[] = {
    {"set", "object",
     [](StepRead& read, const json& value, const std::string& place) {
       readObject(read.events.set, value, place, {tableOf(kSetKeys), tableOf(kRecordKeys)});
     }},
    {"advanceMs", "integer", intoStep<&Step::advanceMs, readUint32>},
    {"messages", "array", intoEvents<&StepEvents::messages, readMessages>},
    {"loop", "boolean", intoStep<&Step::loop, readBool>},
    {"present", "boolean", intoStep<&Step::present, readBool>},
    {"probe", "array", intoEvents<&StepEvents::probes, readProbes>},
    {"repeat", "integer", intoStep<&Step::repeat, readRepeat>},
    {"capture", "string", intoEvents<&StepEvents::capture, readCaptureName>},
};

const Key<Scenario> kClockKeys[] = {
    {"startMs", "integer", into<&Scenario::startMs, readUint32>},
    {"frameMs", "integer", into<&Scenario::frameMs, readUint32>},
};

// The metric font; "font" may instead name a font file.
const Key<MetricFont> kFontKeys[] = {
    {"height", "number", into<&MetricFont::height, readFloat>},
    {"advance", "number", into<&MetricFont::advance, readFloat>},
    {"widths", "object", into<&MetricFont::widths, readWidths>},
};

const Key<Screen> kScreenKeys[] = {
    {"width", "integer", into<&Screen::width, readScreenSide>},
    {"height", "integer", into<&Screen::height, readScreenSide>},
};

// The steps, each once read; a picture name twice is a fault of the later step.
class StepsReader {
 public:
  explicit StepsReader(std::deque<Step>& steps) : steps_(steps) {}

  void read(std::size_t index, const json& value) {
    const std::string place = indexPlace("steps", index);
    StepRead read;
    readObject(read, value, place, tableOf(kStepKeys));
    if (!read.events.capture.empty()) {
      const std::string& name = read.events.capture;
      if (const auto earlier = captured_.find(name); earlier != captured_.end()) {
        fail(keyPlace(place, "capture"), "the picture \"" + name + "\" is already captured by " +
                                             indexPlace("steps", earlier->second));
      }
      captured_.emplace(name, index);
    }
    StepEvents& events = read.events;
    if (!events.set.empty() || !events.messages.empty() || !events.probes.empty() ||
        !events.capture.empty())
      read.step.events = std::make_unique<const StepEvents>(std::move(events));
    steps_.push_back(std::move(read.step));
  }

 private:
  std::deque<Step>& steps_;
  std::map<std::string, std::size_t> captured_;  // picture name -> step
};

// The top level as it is read. The steps are read as the text is parsed, and the tree holds an
// empty list in their place.
struct RootRead {
  Scenario scenario;
  std::optional<Fault> stepFault;  // the first fault of a streamed step, reported in its turn
};

const Key<RootRead> kRootKeys[] = {
    {"sampfuncsVersion", "integer",
     [](RootRead& r, const json& v, const std::string& at) {
       r.scenario.sampfuncsVersion = readUint32(v, at);
     }},
    {"clock", "object",
     [](RootRead& r, const json& v, const std::string& at) {
       readObject(r.scenario, v, at, tableOf(kClockKeys));
     }},
    {"font", "string or object",
     [](RootRead& r, const json& v, const std::string& at) {
       if (v.is_string()) {
         readFontFile(r.scenario, v, at);
       } else if (!v.is_object()) {
         fail(at, "expected an object (the metric font), \"game\", \"default\" or a font file");
       } else {
         readObject(r.scenario.font, v, at, tableOf(kFontKeys));
       }
     }},
    {"screen", "object",
     [](RootRead& r, const json& v, const std::string& at) {
       readObject(r.scenario.screen, v, at, tableOf(kScreenKeys));
     }},
    {"samp", "object",
     [](RootRead& r, const json& v, const std::string& at) {
       readObject(r.scenario.samp, v, at, tableOf(kRecordKeys));
     }},
    {"registry", "array",
     [](RootRead& r, const json& v, const std::string& at) {
       r.scenario.registry = readRegistry(v, at);
     }},
    {"steps", "array",
     [](RootRead& r, const json& v, const std::string& at) {
       expectList(v, at);  // its elements were read as the text was parsed
       if (r.stepFault) throw *r.stepFault;
     }},
};

template <class Target>
void listKeys(std::vector<ScenarioKey>& keys, std::string_view object, KeyTable<Target> table) {
  for (const Key<Target>& key : table)
    keys.push_back({object, key.name, key.type});
}

}  // namespace

std::string defaultFontFile() {
  return QUORVEL_DEFAULT_FONT;
}

std::string gameFontFolder() {
  return QUORVEL_GAME_FONTS;
}

const StepEvents& Step::eventsOrNone() const {
  static const StepEvents kNone;
  return events ? *events : kNone;
}

const std::string* Step::capture() const {
  return events && !events->capture.empty() ? &events->capture : nullptr;
}

const HostKeyRow& hostKey(std::string_view name) {
  for (const HostKeyRow& key : kHostKeys) {
    if (key.name == name) return key;
  }
  throw std::logic_error("no host key \"" + std::string(name) + "\"");
}

std::vector<ScenarioKey> scenarioKeys() {
  std::vector<ScenarioKey> keys;
  listKeys(keys, "top level", tableOf(kRootKeys));
  listKeys(keys, "clock", tableOf(kClockKeys));
  listKeys(keys, "font", tableOf(kFontKeys));
  listKeys(keys, "screen", tableOf(kScreenKeys));
  listKeys(keys, "record", tableOf(kRecordKeys));
  listKeys(keys, "set", tableOf(kSetKeys));
  listKeys(keys, "registry entry", tableOf(kRegistryKeys));
  listKeys(keys, "step", tableOf(kStepKeys));
  listKeys(keys, "message", tableOf(kMessageKeys));
  return keys;
}

namespace {

// The scenario from what `parse` makes of its text, handing it the steps' reader.
template <class Parse>
Scenario readScenarioWith(std::string_view source, const Parse& parse) {
  const std::string name = printable(source);
  RootRead root;
  json tree;
  try {
    // The steps are read as the parser hands them over, so that no tree of them is ever whole.
    // A step's fault waits for its turn: a fault of the text, or of a key read before "steps",
    // is the one reported.
    StepsReader steps(root.scenario.steps);
    tree = parse([&](std::size_t index, json&& element) {
      if (root.stepFault) return;
      try {
        steps.read(index, element);
      } catch (const Fault& fault) {
        root.stepFault = fault;
      }
    });
  } catch (const JsonTextError& error) {
    throw ScenarioError(name + ":" + std::to_string(error.line()) + ":" +
                        std::to_string(error.column()) + ": " + error.what());
  } catch (const JsonReadError& error) {
    throw ScenarioError(name + ": " + error.what());
  }
  try {
    readObject(root, tree, "", tableOf(kRootKeys));
    root.scenario.source = std::string(source);
    return std::move(root.scenario);
  } catch (const Fault& fault) {
    throw ScenarioError(name + ": " + printable(fault.place.empty() ? "top level" : fault.place) +
                        ": " + printable(fault.what));
  }
}

}  // namespace

Scenario readScenario(std::string_view text, std::string_view source) {
  return readScenarioWith(
      source, [text](const ElementSink& sink) { return parseJsonText(text, "steps", sink); });
}

Scenario readScenario(std::istream& in, std::string_view source, std::size_t limit) {
  return readScenarioWith(source, [&in, limit](const ElementSink& sink) {
    return parseJsonStream(in, limit, "steps", sink);
  });
}

}  // namespace sim
