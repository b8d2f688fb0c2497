// Reading and checking scenario files.
#include "runner/scenario.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "host/samp_memory.h"
#include "runner/json_text.h"
#include "text/closest_name.h"

namespace sim {
namespace {

using nlohmann::json;

// A fault at a place of the scenario; readScenario names the file.
struct Fault {
  std::string place;
  std::string what;
};

[[noreturn]] void fail(const std::string& place, const std::string& what) {
  throw Fault{place, what};
}

std::string keyPlace(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string indexPlace(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

// Keys for editors and readers that every object of the format may hold; the reader skips them.
bool isNote(std::string_view key) {
  return key == "$schema" || key == "comment";
}

// "unknown key", and the nearest known key when one is near enough to be a slip.
std::string unknownKey(std::string_view key, std::initializer_list<std::string_view> keys) {
  std::string message = "unknown key " + quotedText(key);
  const std::string_view nearest = text::closestName(key, keys.begin(), keys.size());
  if (!nearest.empty()) message += "; did you mean " + quotedText(nearest) + "?";
  return message;
}

void expectObject(const json& value, const std::string& place,
                  std::initializer_list<std::string_view> keys) {
  if (!value.is_object()) fail(place, "expected an object");
  for (const auto& [key, member] : value.items()) {
    if (isNote(key)) {
      if (!member.is_string()) fail(keyPlace(place, key), "expected a text");
      continue;
    }
    bool known = false;
    for (const std::string_view allowed : keys)
      known = known || key == allowed;
    if (!known) fail(place, unknownKey(key, keys));
  }
}

const json& expectList(const json& value, const std::string& place) {
  if (!value.is_array()) fail(place, "expected a list");
  return value;
}

bool readBool(const json& value, const std::string& place) {
  if (!value.is_boolean()) fail(place, "expected true or false");
  return value.get<bool>();
}

std::int64_t readInteger(const json& value, const std::string& place, std::int64_t lowest,
                         std::int64_t highest) {
  const std::string range =
      "expected an integer from " + std::to_string(lowest) + " to " + std::to_string(highest);
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(highest)) fail(place, range);
    if (static_cast<std::int64_t>(number) < lowest) fail(place, range);
    return static_cast<std::int64_t>(number);
  }
  if (!value.is_number_integer()) fail(place, range);
  const auto number = value.get<std::int64_t>();
  if (number < lowest || number > highest) fail(place, range);
  return number;
}

std::uint32_t readUint32(const json& value, const std::string& place) {
  return static_cast<std::uint32_t>(
      readInteger(value, place, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::int32_t readInt32(const json& value, const std::string& place) {
  return static_cast<std::int32_t>(readInteger(value, place,
                                               std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

// A number beyond the float range reads as IEEE rounding makes it, an infinity past the largest
// float's half step; the plain conversion would be undefined there.
float readFloat(const json& value, const std::string& place) {
  if (!value.is_number()) fail(place, "expected a number");
  const auto number = value.get<double>();
  constexpr auto kLargest = static_cast<double>(std::numeric_limits<float>::max());
  constexpr double kOverflow = kLargest + 0x1p103;  // 2^128 - 2^103
  const double magnitude = number < 0 ? -number : number;
  if (magnitude <= kLargest) return static_cast<float>(number);
  const float saturated = magnitude >= kOverflow ? std::numeric_limits<float>::infinity()
                                                 : std::numeric_limits<float>::max();
  return number < 0 ? -saturated : saturated;
}

std::string readText(const json& value, const std::string& place) {
  if (!value.is_string()) fail(place, "expected a text");
  try {
    return bytesFromUtf8(value.get_ref<const std::string&>());
  } catch (const std::invalid_argument& error) {
    fail(place, error.what());
  }
}

std::vector<std::string> readTexts(const json& value, const std::string& place) {
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    texts.push_back(readText(value[i], indexPlace(place, i)));
  }
  return texts;
}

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

std::vector<RegistryEntry> readRegistry(const json& value, const std::string& place) {
  std::vector<RegistryEntry> entries;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    const std::string at = indexPlace(place, i);
    const json& item = value[i];
    expectObject(item, at, {"command", "ownerKind", "owner"});
    RegistryEntry entry;
    if (!item.contains("command")) fail(at, "missing key command");
    entry.command = readText(item["command"], keyPlace(at, "command"));
    if (item.contains("ownerKind"))
      entry.ownerKind = readOwnerKind(item["ownerKind"], keyPlace(at, "ownerKind"));
    if (item.contains("owner") && !item["owner"].is_null()) {
      entry.hasOwner = true;
      entry.owner = readText(item["owner"], keyPlace(at, "owner"));
    }
    entries.push_back(std::move(entry));
  }
  return entries;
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

// The keys of the SA-MP records, which both `samp` and `set` take.
void readRecordKey(HostChanges& changes, const std::string& key, const json& value,
                   const std::string& at) {
  if (key == "inputOpen") {
    changes.inputOpen = readBool(value, at);
  } else if (key == "inputText") {
    changes.inputText = readText(value, at);
  } else if (key == "dialogOpen") {
    changes.dialogOpen = readBool(value, at);
  } else if (key == "chatAnchor") {
    changes.chatAnchor = readUint32(value, at);
  } else if (key == "commands") {
    changes.commands = readTexts(value, at);
    if (changes.commands->size() > samp::kCommandSlots) {
      fail(at, "more than the record's " + std::to_string(samp::kCommandSlots) + " command slots");
    }
  } else if (key == "recalls") {
    changes.recalls = readTexts(value, at);
    if (changes.recalls->size() > static_cast<std::size_t>(samp::kRecallSlots)) {
      fail(at, "more than the record's " + std::to_string(samp::kRecallSlots) + " recall slots");
    }
  } else if (key == "commandCount") {
    changes.commandCount = readUint32(value, at);
  } else if (key == "recallCount") {
    changes.recallCount = readInt32(value, at);
  }
}

HostChanges readSamp(const json& value, const std::string& place) {
  expectObject(value, place,
               {"inputOpen", "inputText", "dialogOpen", "chatAnchor", "commands", "recalls",
                "commandCount", "recallCount"});
  HostChanges changes;
  for (const auto& [key, member] : value.items()) {
    readRecordKey(changes, key, member, keyPlace(place, key));
  }
  return changes;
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

HostChanges readSet(const json& value, const std::string& place) {
  expectObject(value, place,
               {"game", "sampInitialized", "menu", "dialogOpen", "console", "foreground",
                "gameByte", "cursor", "buttons", "inputOpen", "inputText", "chatAnchor", "commands",
                "recalls", "commandCount", "recallCount", "registry", "nullHost"});
  HostChanges changes;
  for (const auto& [key, member] : value.items()) {
    const std::string at = keyPlace(place, key);
    if (key == "game") {
      changes.game = readBool(member, at);
    } else if (key == "sampInitialized") {
      changes.sampInitialized = readBool(member, at);
    } else if (key == "menu") {
      changes.menu = readBool(member, at);
    } else if (key == "console") {
      changes.console = readBool(member, at);
    } else if (key == "foreground") {
      changes.foreground = readBool(member, at);
    } else if (key == "gameByte") {
      changes.gameByte = static_cast<std::uint8_t>(readInteger(member, at, 0, 255));
    } else if (key == "cursor") {
      changes.cursor = readPoint(member, at);
    } else if (key == "buttons") {
      changes.buttons = readButtons(member, at);
    } else if (key == "registry") {
      changes.registry = readRegistry(member, at);
    } else if (key == "nullHost") {
      changes.nullHost = readNullHost(member, at);
    } else {
      readRecordKey(changes, key, member, at);
    }
  }
  return changes;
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

Screen readScreen(const json& value, const std::string& place) {
  constexpr int kSmallest = 16;   // pixels
  constexpr int kLargest = 4096;  // pixels; keeps a picture under 64 MiB in memory
  expectObject(value, place, {"width", "height"});
  Screen screen;
  if (value.contains("width"))
    screen.width = static_cast<int>(
        readInteger(value["width"], keyPlace(place, "width"), kSmallest, kLargest));
  if (value.contains("height"))
    screen.height = static_cast<int>(
        readInteger(value["height"], keyPlace(place, "height"), kSmallest, kLargest));
  return screen;
}

// A picture's name becomes a file name inside the pictures' directory: it may not leave it.
std::string readCaptureName(const json& value, const std::string& place) {
  constexpr std::size_t kLongest = 100;
  const std::string name = readText(value, place);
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

MetricFont readFont(const json& value, const std::string& place) {
  expectObject(value, place, {"height", "advance", "widths"});
  MetricFont font;
  if (value.contains("height")) font.height = readFloat(value["height"], keyPlace(place, "height"));
  if (value.contains("advance"))
    font.advance = readFloat(value["advance"], keyPlace(place, "advance"));
  if (value.contains("widths")) {
    const std::string at = keyPlace(place, "widths");
    if (!value["widths"].is_object()) fail(at, "expected an object");
    for (const auto& [text, width] : value["widths"].items()) {
      const std::string widthPlace = at + "[" + json(text).dump() + "]";
      std::string bytes;
      try {
        bytes = bytesFromUtf8(text);
      } catch (const std::invalid_argument& error) {
        fail(widthPlace, error.what());
      }
      font.widths[bytes] = readFloat(width, widthPlace);
    }
  }
  return font;
}

std::vector<WindowMessage> readMessages(const json& value, const std::string& place) {
  std::vector<WindowMessage> messages;
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    const std::string at = indexPlace(place, i);
    const json& item = value[i];
    expectObject(item, at, {"msg", "wParam", "lParam", "window"});
    if (!item.contains("msg")) fail(at, "missing key msg");
    WindowMessage message;
    message.msg = readUint32(item["msg"], keyPlace(at, "msg"));
    if (item.contains("wParam"))
      message.wParam = readUint32(item["wParam"], keyPlace(at, "wParam"));
    if (item.contains("lParam")) message.lParam = readInt32(item["lParam"], keyPlace(at, "lParam"));
    if (item.contains("window")) {
      const std::string window = readText(item["window"], keyPlace(at, "window"));
      if (window != "game" && window != "other") {
        fail(keyPlace(at, "window"), "expected \"game\" or \"other\"");
      }
      message.fromOtherWindow = window == "other";
    }
    messages.push_back(message);
  }
  return messages;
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

Step readStep(const json& value, const std::string& place) {
  expectObject(value, place,
               {"set", "advanceMs", "messages", "loop", "present", "probe", "repeat", "capture"});
  Step step;
  for (const auto& [key, member] : value.items()) {
    const std::string at = keyPlace(place, key);
    if (key == "set") {
      step.set = readSet(member, at);
    } else if (key == "advanceMs") {
      step.advanceMs = readUint32(member, at);
    } else if (key == "messages") {
      step.messages = readMessages(member, at);
    } else if (key == "loop") {
      step.loop = readBool(member, at);
    } else if (key == "present") {
      step.present = readBool(member, at);
    } else if (key == "probe") {
      step.probes = readProbes(member, at);
    } else if (key == "repeat") {
      step.repeat = static_cast<std::uint32_t>(readInteger(member, at, 0, 100000000));
    } else if (key == "capture") {
      step.capture = readCaptureName(member, at);
    }
  }
  return step;
}

}  // namespace

std::string defaultFontFile() {
  return QUORVEL_DEFAULT_FONT;
}

std::string gameFontFolder() {
  return QUORVEL_GAME_FONTS;
}

std::string bytesFromUtf8(std::string_view utf8) {
  std::string bytes;
  bytes.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      bytes += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::size_t length = 0;
    unsigned codePoint = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      codePoint = lead & 0x1FU;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      codePoint = lead & 0x0FU;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      codePoint = lead & 0x07U;
    } else {
      throw std::invalid_argument("malformed UTF-8");
    }
    if (i + length > utf8.size()) throw std::invalid_argument("malformed UTF-8");
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + k]);
      if ((next & 0xC0) != 0x80) throw std::invalid_argument("malformed UTF-8");
      codePoint = (codePoint << 6U) | (next & 0x3FU);
    }
    if (codePoint > 0xFF) {
      char hex[16];
      std::snprintf(hex, sizeof hex, "U+%04X", codePoint);
      throw std::invalid_argument(std::string("code point ") + hex +
                                  " is above U+00FF: a text holds bytes, one per code point");
    }
    bytes += static_cast<char>(codePoint);
    i += length;
  }
  return bytes;
}

namespace {

Scenario readRoot(const json& root) {
  expectObject(root, "",
               {"sampfuncsVersion", "clock", "font", "screen", "samp", "registry", "steps"});
  Scenario scenario;
  for (const auto& [key, member] : root.items()) {
    if (key == "sampfuncsVersion") {
      scenario.sampfuncsVersion = readUint32(member, key);
    } else if (key == "clock") {
      expectObject(member, key, {"startMs", "frameMs"});
      if (member.contains("startMs"))
        scenario.startMs = readUint32(member["startMs"], "clock.startMs");
      if (member.contains("frameMs"))
        scenario.frameMs = readUint32(member["frameMs"], "clock.frameMs");
    } else if (key == "font") {
      if (member.is_string()) {
        readFontFile(scenario, member, key);
      } else if (!member.is_object()) {
        fail(key, "expected an object (the metric font), \"game\", \"default\" or a font file");
      } else {
        scenario.font = readFont(member, key);
      }
    } else if (key == "screen") {
      scenario.screen = readScreen(member, key);
    } else if (key == "samp") {
      scenario.samp = readSamp(member, key);
    } else if (key == "registry") {
      scenario.registry = readRegistry(member, key);
    } else if (key == "steps") {
      std::map<std::string, std::size_t> captured;  // picture name -> step
      for (std::size_t i = 0; i < expectList(member, key).size(); ++i) {
        scenario.steps.push_back(readStep(member[i], indexPlace(key, i)));
        const std::optional<std::string>& name = scenario.steps.back().capture;
        if (!name) continue;
        if (const auto earlier = captured.find(*name); earlier != captured.end()) {
          fail(keyPlace(indexPlace(key, i), "capture"), "the picture \"" + *name +
                                                            "\" is already captured by " +
                                                            indexPlace(key, earlier->second));
        }
        captured.emplace(*name, i);
      }
    }
  }
  return scenario;
}

}  // namespace

Scenario readScenario(std::string_view text, std::string_view source) {
  const std::string name = printable(source);
  json root;
  try {
    root = parseJsonText(text);
  } catch (const JsonTextError& error) {
    throw ScenarioError(name + ":" + std::to_string(error.line()) + ":" +
                        std::to_string(error.column()) + ": " + error.what());
  }
  try {
    Scenario scenario = readRoot(root);
    scenario.source = std::string(source);
    return scenario;
  } catch (const Fault& fault) {
    throw ScenarioError(name + ": " + printable(fault.place.empty() ? "top level" : fault.place) +
                        ": " + printable(fault.what));
  }
}

}  // namespace sim
