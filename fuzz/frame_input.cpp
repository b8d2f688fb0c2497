// Decoding and running the frame fuzzer's input, and encoding scenarios into it.
#include "frame_input.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "catalog/catalog.h"
#include "core/frame_hook.h"
#include "core/main_loop.h"
#include "core/plugin_state.h"
#include "fuzz_bytes.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "game/records.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "game/windows.h"
#include "host/samp_memory.h"
#include "input/key_state.h"
#include "sampfuncs/trace_host.h"
#include "settings/settings.h"
#include "support/default_credits.h"

// Decodes bytes into a simulated host and a run of operations on it, and encodes scenarios into
// the same layout. runFrameInput() resets the shared game and plugin state, reads the version,
// clock and font, loads the plugin through DllMain, then lets runOp() take one operation at a time
// until the input or the frame allowance is used up. Selectors are reduced by modulo, so any
// selector byte has a meaning. Every write function must match its reader field for field, or all
// that follows in the input is read out of step.
extern "C" int DllMain(void* instance, std::uint32_t reason, void* reserved);

namespace fuzz {
namespace {

// The reason Windows hands DllMain when a process loads the DLL.
constexpr std::uint32_t kProcessAttach = 1;

// The order and the length are part of the input format: readFloat() picks by position, so adding
// or moving an entry changes what stored inputs mean.
constexpr float kHostileFloats[] = {
    0.0F,
    -0.0F,
    -1.0F,
    -12.5F,
    std::numeric_limits<float>::denorm_min(),
    std::numeric_limits<float>::min(),
    std::numeric_limits<float>::max(),
    std::numeric_limits<float>::lowest(),
    std::numeric_limits<float>::infinity(),
    -std::numeric_limits<float>::infinity(),
    std::numeric_limits<float>::quiet_NaN(),
    -std::numeric_limits<float>::quiet_NaN(),
    2147483648.0F,   // 2^31: one past the largest int
    -2147483904.0F,  // the float below the smallest int
    1e20F,
    0.5F,
    12.5F,
    4294967296.0F,  // 2^32
};
constexpr std::size_t kHostileFloatCount = sizeof kHostileFloats / sizeof kHostileFloats[0];

// Texts the plugin measures: hostile widths for exactly these reach its layout.
const char* const kMeasuredTexts[] = {
    kSampTitleMeasure,
    kSfTitleMeasure,
    kCleoTitleMeasure,
    quorvel::test::kCreditsPlain,
    quorvel::test::kCreditsTagged,
    "Recalls:",
    "SA-MP",
    "SF Plugins",
    "CLEO",
};
constexpr std::size_t kMeasuredTextCount = sizeof kMeasuredTexts / sizeof kMeasuredTexts[0];

float readFloat(ByteReader& in) {
  // Selector 0 reads a raw float, 1 to 18 pick a table entry. Byte 20 gives 20 % 19 = 1, the first
  // entry, 0.0F.
  const std::size_t selector = in.u8() % (kHostileFloatCount + 1);
  return selector == 0 ? in.read<float>() : kHostileFloats[selector - 1];
}

// Writes selector 0 even for a value in the table, so the float's own bits follow and do not
// depend on the table.
void writeFloat(ByteWriter& out, float value) {
  out.u8(0);
  out.write(value);
}

std::string readWidthKey(ByteReader& in) {
  // Selector 0 reads a text from the input, 1 to 9 pick a measured one: byte 16 gives 16 % 10 = 6,
  // which is "Recalls:".
  const std::size_t selector = in.u8() % (kMeasuredTextCount + 1);
  return selector == 0 ? in.text8() : kMeasuredTexts[selector - 1];
}

sim::MetricFont readFont(ByteReader& in) {
  sim::MetricFont font;
  font.height = readFloat(in);
  font.advance = readFloat(in);
  for (std::uint8_t n = in.u8(); n > 0; --n) {
    // Read in a statement of its own: inside the subscript below it would be read after the width,
    // since an assignment evaluates its right side first. A repeated key overwrites the earlier
    // width.
    std::string key = readWidthKey(in);
    font.widths[key] = readFloat(in);
  }
  return font;
}

void writeFont(ByteWriter& out, const sim::MetricFont& font) {
  writeFloat(out, font.height);
  writeFloat(out, font.advance);
  // The count is a single byte, so widths past the first 255 are left out.
  const std::size_t n = std::min<std::size_t>(font.widths.size(), 255);
  out.u8(static_cast<std::uint8_t>(n));
  auto width = font.widths.begin();
  for (std::size_t i = 0; i < n; ++i, ++width) {
    out.u8(0);
    out.text8(width->first);
    writeFloat(out, width->second);
  }
}

std::vector<std::string> readTexts(ByteReader& in, std::size_t slots) {
  // The extra one lets the count reach `slots` itself as well as 0.
  std::vector<std::string> texts(in.u8() % (slots + 1));
  for (std::string& text : texts)
    text = in.text8();
  return texts;
}

// The mask says which flags change and the values what they become: mask kMenu|kConsole with
// values kMenu opens the menu, closes the console and leaves the rest alone. A value bit outside
// the mask has no effect.
void applyFlags(std::uint16_t mask, std::uint16_t values) {
  sim::Game& g = sim::game();
  const auto flag = [&](FlagBit bit, auto&& set) {
    if ((mask & bit) != 0) set((values & bit) != 0);
  };
  flag(kGame, [](bool on) { sim::setGamePresent(on); });
  flag(kSampInitialized, [&](bool on) { g.sampInitialized = on; });
  flag(kMenu, [&](bool on) { g.menuActive = on; });
  flag(kDialog, [](bool on) { sim::setDialogOpen(on); });
  flag(kConsole, [&](bool on) { g.consoleOpen = on; });
  flag(kForeground, [&](bool on) { g.foreground = on; });
  flag(kInputOpen, [](bool on) { sim::setInputOpen(on); });
  flag(kLeftButton, [&](bool on) { g.leftPressed = on; });
  flag(kRightButton, [&](bool on) { g.rightPressed = on; });
}

// The host objects of NullBit, in bit order.
bool sim::NullHost::*const kNullables[] = {
    &sim::NullHost::game,    &sim::NullHost::samp,      &sim::NullHost::render,
    &sim::NullHost::input,   &sim::NullHost::chat,      &sim::NullHost::dialog,
    &sim::NullHost::editBox, &sim::NullHost::inputText, &sim::NullHost::font,
};

// Bit i belongs to entry i of kNullables: 0x0005 sets game and render. Bits past the table's nine
// entries are ignored.
sim::NullHost nullsOf(std::uint16_t bits) {
  sim::NullHost nulls;
  for (std::size_t i = 0; i < sizeof kNullables / sizeof kNullables[0]; ++i)
    nulls.*kNullables[i] = (bits & (1U << i)) != 0;
  return nulls;
}

// The inverse of nullsOf(); both go by the same table, so its order is part of the input format.
std::uint16_t bitsOf(const sim::NullHost& nulls) {
  unsigned bits = 0;
  for (std::size_t i = 0; i < sizeof kNullables / sizeof kNullables[0]; ++i)
    bits |= nulls.*kNullables[i] ? 1U << i : 0U;
  return static_cast<std::uint16_t>(bits);
}

// Any bytes anywhere in a record, but the edit box pointer: the plugin calls through it and
// cannot tell a good pointer from a bad one, so no host can be that hostile and still run.
void poke(ByteReader& in) {
  sim::Game& g = sim::game();
  const std::uint8_t which = in.u8() % 3;
  const std::size_t offset = in.u16();
  const std::string bytes = in.text8();
  unsigned char* record = which == 0 ? g.input.get() : which == 1 ? g.chat.get() : g.dialog.get();
  const std::size_t size = which == 0   ? samp::kInputRecordSize
                           : which == 1 ? samp::kChatRecordSize
                                        : samp::kDialogRecordSize;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Wraps at the record's end, which keeps each write inside it: in a record of 100 bytes, four
    // bytes at offset 98 go to 98, 99, 0 and 1.
    const std::size_t at = (offset + i) % size;
    // Tested for each byte, because a run may start before the pointer and pass over it. A skipped
    // byte still uses up its place, so the ones after it land where they would have.
    const bool editBoxPointer =
        which == 0 && at >= samp::kInputEditBox && at < samp::kInputEditBox + sizeof(void*);
    if (!editBoxPointer) record[at] = static_cast<unsigned char>(bytes[i]);
  }
}

std::vector<sim::RegistryEntry> readRegistry(ByteReader& in) {
  std::vector<sim::RegistryEntry> entries(in.u8());
  for (sim::RegistryEntry& entry : entries) {
    entry.command = in.text8();
    entry.ownerKind = in.i32();
    entry.hasOwner = (in.u8() & 1U) != 0;
    // Read even when hasOwner is false, so every entry has the same fields; writeChanges() writes
    // it in both cases too.
    entry.owner = in.text8();
  }
  return entries;
}

void runFrames(ByteReader& in, int& frames, AfterFrame afterFrame) {
  sim::TraceHost& h = sim::traceHost();
  const std::uint8_t repeat = in.u8();
  const std::uint8_t flags = in.u8();
  const std::uint32_t advanceMs = in.u32();
  // `frames` is the caller's total, so the limit holds across all Frames operations of an input. A
  // repeat of 0 runs nothing.
  for (int i = 0; i < repeat && frames < kMaxFrames; ++i, ++frames) {
    ++h.frame;
    h.drawn.clear();  // the host keeps one frame's drawing, as the runner's frames do
    // The clock moves before the plugin runs, so even the first frame sees the later time.
    sim::game().clockMs += advanceMs;
    // The bits say what to skip: 0 runs both calls, 1 only onPresent, 2 only pluginMainLoop, and 3
    // just moves the clock and the frame number.
    if ((flags & 1U) == 0) pluginMainLoop();
    if ((flags & 2U) == 0) check(onPresent(nullptr, nullptr, nullptr, nullptr), "onPresent: true");
  }
  // Called once after the whole run of repeats, not after each frame.
  if (repeat > 0 && afterFrame != nullptr) afterFrame();
}

void deliverMessage(ByteReader& in) {
  const HostWindow window = (in.u8() & 1U) != 0 ? sim::kOtherWindow : sim::kGameWindow;
  const std::uint32_t message = in.u32();
  // The input holds 64 bits on every target; a 32-bit build keeps the low half.
  const auto wParam = static_cast<std::uintptr_t>(in.u64());
  const auto lParam = static_cast<std::intptr_t>(in.u64());
  check(onWindowMessage(window, message, wParam, lParam), "onWindowMessage: true");
}

void runOp(FrameOp op, ByteReader& in, int& frames, AfterFrame afterFrame) {
  sim::Game& g = sim::game();
  switch (op) {
    case FrameOp::Frames:
      runFrames(in, frames, afterFrame);
      break;
    case FrameOp::Message:
      deliverMessage(in);
      break;
    case FrameOp::Flags: {
      // Read into a variable first: C++ does not fix the order in which arguments are evaluated,
      // so two reads inside the call could swap mask and values.
      const std::uint16_t mask = in.u16();
      applyFlags(mask, in.u16());
      break;
    }
    case FrameOp::GameByte:
      sim::setGameByte(in.u8());
      break;
    case FrameOp::Cursor:
      g.cursor.x = in.i32();
      g.cursor.y = in.i32();
      break;
    case FrameOp::InputText:
      // The length is brought into 0 to kMaxInputText before the text is read.
      sim::setInputText(in.bytes(in.u16() % (kMaxInputText + 1)));
      break;
    case FrameOp::ChatAnchor:
      sim::setChatAnchor(in.u32());
      break;
    case FrameOp::Commands:
      sim::setCommands(readTexts(in, samp::kCommandSlots));
      break;
    case FrameOp::Recalls:
      sim::setRecalls(readTexts(in, static_cast<std::size_t>(samp::kRecallSlots)));
      break;
    case FrameOp::CommandCount:
      // The count is an operation of its own, so it can disagree with the list that Commands
      // stored.
      sim::setCommandCount(in.u32());
      break;
    case FrameOp::RecallCount:
      sim::setRecallCount(in.i32());
      break;
    case FrameOp::Registry:
      sim::setRegistry(readRegistry(in));
      break;
    case FrameOp::Poke:
      poke(in);
      break;
    case FrameOp::Font:
      g.font = readFont(in);
      break;
    case FrameOp::Nulls:
      // Carries the state of all nine objects, set or clear, and not just the ones that change.
      sim::setNullHost(nullsOf(in.u16()));
      break;
    case FrameOp::Narrowing:
      // Straight into the record, past the reader's checks.
      settings.matchesOnly = (in.u8() & 1U) != 0;
      settings.maxRows = in.u16() % (kMaxRowsLimit + 1);
      break;
  }
}

// Encoding of a scenario's host changes, in the order the runner applies them.
void writeChanges(ByteWriter& out, const sim::HostChanges& c) {
  const auto op = [&](FrameOp o) { out.u8(static_cast<std::uint8_t>(o)); };
  std::uint16_t mask = 0;
  std::uint16_t values = 0;
  // A null pointer means the scenario does not mention the flag, and its mask bit stays clear. A
  // flag given as false sets the mask bit only, so the decoder switches it off.
  const auto flag = [&](const bool* value, FlagBit bit) {
    if (value == nullptr) return;
    mask = static_cast<std::uint16_t>(mask | bit);
    if (*value) values = static_cast<std::uint16_t>(values | bit);
  };
  flag(c.find<bool>("game"), kGame);
  flag(c.find<bool>("sampInitialized"), kSampInitialized);
  flag(c.find<bool>("menu"), kMenu);
  flag(c.find<bool>("dialogOpen"), kDialog);
  flag(c.find<bool>("console"), kConsole);
  flag(c.find<bool>("foreground"), kForeground);
  flag(c.find<bool>("inputOpen"), kInputOpen);
  if (const sim::Buttons* buttons = c.find<sim::Buttons>("buttons")) {
    flag(&buttons->left, kLeftButton);
    flag(&buttons->right, kRightButton);
  }
  // With no flag named, nothing is written. encodeFrameInput() relies on an empty change set
  // giving no bytes when it decides whether frames can be batched.
  if (mask != 0) {
    op(FrameOp::Flags);
    out.u16(mask);
    out.u16(values);
  }
  if (const std::uint8_t* gameByte = c.find<std::uint8_t>("gameByte")) {
    op(FrameOp::GameByte);
    out.u8(*gameByte);
  }
  if (const stPoint* cursor = c.find<stPoint>("cursor")) {
    op(FrameOp::Cursor);
    out.i32(cursor->x);
    out.i32(cursor->y);
  }
  if (const std::string* inputText = c.find<std::string>("inputText")) {
    // Cut to what the decoder accepts: its modulo would turn a length of kMaxInputText + 1 into 0,
    // and the text would then be read as operations.
    const std::string text = inputText->substr(0, kMaxInputText);
    op(FrameOp::InputText);
    out.u16(static_cast<std::uint16_t>(text.size()));
    out.bytes(text);
  }
  if (const std::uint32_t* chatAnchor = c.find<std::uint32_t>("chatAnchor")) {
    op(FrameOp::ChatAnchor);
    out.u32(*chatAnchor);
  }
  const auto texts = [&](FrameOp o, const std::vector<std::string>* list) {
    if (list == nullptr) return;
    op(o);
    out.u8(static_cast<std::uint8_t>(list->size()));
    for (const std::string& text : *list)
      out.text8(text);
  };
  texts(FrameOp::Commands, c.find<std::vector<std::string>>("commands"));
  texts(FrameOp::Recalls, c.find<std::vector<std::string>>("recalls"));
  if (const std::uint32_t* commandCount = c.find<std::uint32_t>("commandCount")) {
    op(FrameOp::CommandCount);
    out.u32(*commandCount);
  }
  if (const std::int32_t* recallCount = c.find<std::int32_t>("recallCount")) {
    op(FrameOp::RecallCount);
    out.i32(*recallCount);
  }
  if (const std::vector<sim::RegistryEntry>* registry =
          c.find<std::vector<sim::RegistryEntry>>("registry")) {
    op(FrameOp::Registry);
    // The entry count is one byte, so only the first 255 entries are written.
    const std::size_t n = std::min<std::size_t>(registry->size(), 255);
    out.u8(static_cast<std::uint8_t>(n));
    for (std::size_t i = 0; i < n; ++i) {
      const sim::RegistryEntry& entry = (*registry)[i];
      out.text8(entry.command);
      out.i32(entry.ownerKind);
      out.u8(entry.hasOwner ? 1 : 0);
      out.text8(entry.owner);
    }
  }
  if (const sim::NullHost* nullHost = c.find<sim::NullHost>("nullHost")) {
    op(FrameOp::Nulls);
    out.u16(bitsOf(*nullHost));
  }
}

}  // namespace

void runFrameInput(const std::uint8_t* data, std::size_t size, AfterFrame afterFrame) {
  sim::resetHost();
  resetPluginState();
  sim::Game& g = sim::game();
  ByteReader in(data, size);
  g.sfVersion = in.u32();
  g.clockMs = in.u32();
  g.font = readFont(in);
  // Comes after the version, clock and font are set, so the plugin finds them in place while
  // loading. The operations that follow act on a loaded plugin.
  DllMain(nullptr, kProcessAttach, nullptr);
  int frames = 0;
  while (!in.empty() && frames < kMaxFrames) {
    runOp(static_cast<FrameOp>(in.u8() % kFrameOpCount), in, frames, afterFrame);
  }
  // Compared once, after the last operation, so it covers the load and all the frames together.
  check(g.commandInfosConstructed == g.commandInfosDestroyed,
        "every stCommandInfo the host made is destroyed");
}

std::string encodeFrameInput(const sim::Scenario& scenario) {
  ByteWriter out;
  out.u32(scenario.sampfuncsVersion);
  out.u32(scenario.startMs);
  writeFont(out, scenario.font);
  sim::HostChanges atLoad = scenario.samp;
  // Put among the load-time changes so that writeChanges() encodes the registry the same way as a
  // step's.
  atLoad.put(sim::hostKey("registry"), scenario.registry);
  writeChanges(out, atLoad);
  int frames = 0;
  for (const sim::Step& step : scenario.steps) {
    ByteWriter changes;
    writeChanges(changes, step.set());
    // Inverted to fit runFrames(): a step with both calls on gives 0, and one with only the loop
    // gives 2.
    const auto flags = static_cast<std::uint8_t>((step.loop ? 0U : 1U) | (step.present ? 0U : 2U));
    const std::uint32_t advanceMs = step.advanceMs.value_or(scenario.frameMs);
    // Like the runner: the changes and the messages again on every repeat of the step.
    const bool batch = changes.data().empty() && step.messages().empty();
    for (std::uint32_t run = 0; run < step.repeat && frames < kMaxFrames;) {
      // With nothing to apply again, up to 255 frames share one operation: a repeat of 600 becomes
      // 255, 255 and 90, if kMaxFrames allows. Otherwise each frame gets its own, after its
      // changes and messages.
      const std::uint32_t n = batch ? std::min<std::uint32_t>(step.repeat - run, 255) : 1;
      out.bytes(changes.data());
      for (const sim::WindowMessage& message : step.messages()) {
        out.u8(static_cast<std::uint8_t>(FrameOp::Message));
        out.u8(message.fromOtherWindow ? 1 : 0);
        out.u32(message.msg);
        out.u64(message.wParam);
        // Widened through a signed type so that a negative value keeps its sign: -1 is written as
        // 64 one bits and reads back as -1 on 32-bit and 64-bit targets alike.
        out.u64(static_cast<std::uint64_t>(static_cast<std::int64_t>(message.lParam)));
      }
      out.u8(static_cast<std::uint8_t>(FrameOp::Frames));
      out.u8(static_cast<std::uint8_t>(n));
      out.u8(flags);
      out.u32(advanceMs);
      run += n;
      // Counted over all steps. The last batch may go past kMaxFrames, where runFrames() stops by
      // itself.
      frames += static_cast<int>(n);
    }
  }
  return out.data();
}

}  // namespace fuzz
