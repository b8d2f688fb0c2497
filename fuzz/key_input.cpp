// The key tracker against its model.
//
// The model keeps, per key, what it must read as (the state after the last accepted transition)
// and how many accepted transitions are still unsettled. It is written from the tracker's rules,
// not from its code: a transition is accepted when the key is in the table, the console is closed,
// the message comes from the foreground window, the game byte is not the no-input byte, and it
// changes what the key reads.
#include "key_input.h"

#include <array>

#include "core/plugin_state.h"
#include "fuzz_bytes.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "game/samp_module.h"
#include "game/windows.h"
#include "host/samp_memory.h"
#include "host/windows_codes.h"
#include "input/key_state.h"
#include "sampfuncs/trace_host.h"

namespace fuzz {
namespace {

// Feeds window messages, frame updates and resets both to the plugin's key tracker and to a small
// model, and aborts as soon as the two disagree. The byte stream is decoded one operation at a
// time. Operations that touch the tracker are followed by checks of the affected keys, or of the
// whole table when every key may have changed. The simulated host's console and foreground flags
// are shared by both sides, while the model keeps its own copy of the game byte. The encoder emits
// the same operations in the order a frame performs them.
constexpr int kKeys = kVkLast + 1;
// Down and up messages in pairs, as Taps picks them.
constexpr std::uint32_t kTapPairs[][2] = {{kWmKeyDown, kWmKeyUp},
                                          {kWmSysKeyDown, kWmSysKeyUp},
                                          {kWmLButtonDown, kWmLButtonUp},
                                          {kWmRButtonDown, kWmRButtonUp},
                                          {kWmMButtonDown, kWmMButtonUp}};
// The pending count and the settled bit must fit below these two top bits of an entry.
constexpr std::uint8_t kSpareBits = 0xC0;

// Starts with every key up and nothing pending, which matches the tracker only after
// resetPluginState().
struct Model {
  std::array<bool, kKeys> down{};
  std::array<int, kKeys> pending{};
  bool resetSinceUpdate = false;
  std::uint8_t gameByte = 0;
};

HostWindow windowOf(std::uint8_t byte) {
  return (byte & 1U) != 0 ? sim::kOtherWindow : sim::kGameWindow;
}

// A refused transition leaves the model untouched. vk is wide enough to take both a message's
// wParam and a signed 32-bit code, so the range test sees the value before any narrowing.
void modelTransition(Model& model, bool down, long long vk, HostWindow window) {
  const sim::Game& g = sim::game();
  if (vk < 0 || vk >= kKeys || g.consoleOpen) return;
  const HostWindow foreground = g.foreground ? sim::kGameWindow : sim::kOtherWindow;
  if (window != foreground || model.gameByte == samp::kKeyInputBlockedByte) return;
  const auto k = static_cast<std::size_t>(vk);
  // A repeated down or up is dropped here, so a held key that sends ten down messages adds one
  // pending transition, not ten.
  if (model.down[k] == down) return;
  model.down[k] = down;
  // The count wraps as the tracker's does: after 32 accepted transitions it reads 0 again. That
  // stays consistent, since an even number of changes brings the key back to its settled state.
  model.pending[k] = (model.pending[k] + 1) % 32;
}

// Without `always`, only the first reset since an update clears anything. In the order Reset, key
// down, Reset, the key stays down, because the second reset finds the flag still set. Losing the
// focus passes `always` and clears the table every time.
void modelReset(Model& model, bool always) {
  if (model.resetSinceUpdate && !always) return;
  model.resetSinceUpdate = true;
  model.down.fill(false);
  model.pending.fill(0);
}

void modelMessage(Model& model, HostWindow window, std::uint32_t message, std::uint64_t wParam) {
  switch (message) {
    case kWmKeyDown:
    case kWmSysKeyDown:
    case kWmKeyUp:
    case kWmSysKeyUp:
      // The comparison is unsigned and comes before the cast, so a huge wParam is refused here and
      // cannot turn into a negative key code.
      if (wParam < kKeys) {
        modelTransition(model, message == kWmKeyDown || message == kWmSysKeyDown,
                        static_cast<long long>(wParam), window);
      }
      break;
    case kWmLButtonDown:
    case kWmLButtonUp:
      // Mouse buttons take their key from the message itself; wParam plays no part.
      modelTransition(model, message == kWmLButtonDown, kVkLButton, window);
      break;
    case kWmRButtonDown:
    case kWmRButtonUp:
      modelTransition(model, message == kWmRButtonDown, kVkRButton, window);
      break;
    case kWmMButtonDown:
    case kWmMButtonUp:
      modelTransition(model, message == kWmMButtonDown, kVkMButton, window);
      break;
    case kWmKillFocus:
      modelReset(model, true);
      break;
    default:
      break;
  }
}

void checkKey(const Model& model, int vk) {
  const auto k = static_cast<std::size_t>(vk);
  const std::uint8_t entry = keyStateTable.entries[k];
  check((entry & kPendingCountMask) == model.pending[k],
        "pendingCount counts the accepted transitions not yet settled, 0 to 31");
  check((entry & kSpareBits) == 0, "the spare bits stay clear");
  // An open console only masks the reading. The recorded state survives underneath, so a key held
  // before the console opened reads as down again once it closes, unless a reset came between.
  check(isKeyDown(vk) == (model.down[k] && !sim::game().consoleOpen),
        "a key reads as the state after its last accepted transition (up while the console is "
        "open)");
  check(isKeyUp(vk) == !isKeyDown(vk), "isKeyUp is the negation of isKeyDown");
}

void checkTable(const Model& model) {
  for (int vk = 0; vk < kKeys; ++vk)
    checkKey(model, vk);
  check(keyStateTable.resetSinceUpdate == model.resetSinceUpdate, "resetSinceUpdate");
}

// Codes outside the table read as up and are never recorded.
void checkOutside(std::int64_t vk) {
  if (vk >= 0 && vk < kKeys) return;
  const auto code = static_cast<int>(vk);
  check(!isKeyDown(code) && isKeyUp(code), "a code outside the table reads as up");
}

// Settling is checked against the bits as they stood before the call, so they are copied first. A
// tap between two frames leaves the key settled up with 2 pending: the first update settles it
// down with 1 left, the second settles it up with 0.
void update(Model& model) {
  std::array<bool, kKeys> settledBefore{};
  for (std::size_t k = 0; k < kKeys; ++k)
    settledBefore[k] = (keyStateTable.entries[k] & kSettledDownBit) != 0;
  updateKeyStates();
  model.resetSinceUpdate = false;
  for (std::size_t k = 0; k < kKeys; ++k) {
    const bool settled = (keyStateTable.entries[k] & kSettledDownBit) != 0;
    // The settled bit must flip exactly when something was pending. The model's count is lowered
    // only after this test, which needs the count from before the update.
    check(settled == (settledBefore[k] != (model.pending[k] != 0)),
          "an update settles at most one transition per key");
    if (model.pending[k] > 0) --model.pending[k];
  }
}

void runOp(KeyOp op, ByteReader& in, Model& model) {
  sim::Game& g = sim::game();
  switch (op) {
    case KeyOp::Message: {
      const HostWindow window = windowOf(in.u8());
      const std::uint32_t message = in.u32();
      const std::uint64_t wParam = in.u64();
      check(onWindowMessage(window, message, static_cast<std::uintptr_t>(wParam), 0),
            "onWindowMessage: true");
      modelMessage(model, window, message, wParam);
      // Losing the focus clears every key, so the whole table is compared, not just the keys the
      // message names.
      if (message == kWmKillFocus) checkTable(model);
      if (wParam < kKeys) checkKey(model, static_cast<int>(wParam));
      // A button message changes a key that wParam need not name, so the three buttons are checked
      // after any message.
      for (const int button : {kVkLButton, kVkRButton, kVkMButton})
        checkKey(model, button);
      break;
    }
    case KeyOp::Burst: {
      const std::uint8_t count = in.u8();
      const HostWindow window = windowOf(in.u8());
      const std::uint32_t message = in.u32();
      const std::uint8_t vk = in.u8();
      // Sends one message over and over, so after the first acceptance the rest must change
      // nothing. A count of 0 sends and checks nothing.
      for (int i = 0; i < count; ++i) {
        check(onWindowMessage(window, message, vk, 0), "onWindowMessage: true");
        modelMessage(model, window, message, vk);
        if (message == kWmKillFocus) checkTable(model);
        checkKey(model, vk);
        for (const int button : {kVkLButton, kVkRButton, kVkMButton})
          checkKey(model, button);
      }
      break;
    }
    case KeyOp::Taps: {
      const std::uint8_t count = in.u8();
      const HostWindow window = windowOf(in.u8());
      const std::uint8_t pair = in.u8() % 5;
      const std::uint8_t vk = in.u8();
      // Alternating messages are each accepted while the filters let them through, which drives
      // the count past its wrap: 40 taps on a settled key leave 40 % 32 = 8 pending. Only the
      // result after the last message is checked.
      for (int i = 0; i < count; ++i) {
        const std::uint32_t message = kTapPairs[pair][i % 2];
        check(onWindowMessage(window, message, vk, 0), "onWindowMessage: true");
        modelMessage(model, window, message, vk);
      }
      checkKey(model, vk);
      for (const int button : {kVkLButton, kVkRButton, kVkMButton})
        checkKey(model, button);
      break;
    }
    case KeyOp::Update:
      update(model);
      checkTable(model);
      break;
    case KeyOp::Reset:
      resetKeyStates();
      modelReset(model, false);
      checkTable(model);
      break;
    case KeyOp::Console:
      g.consoleOpen = (in.u8() & 1U) != 0;
      // Toggling the console changes what each held key reads without any message, so the whole
      // table is checked again.
      checkTable(model);
      break;
    case KeyOp::Foreground:
      g.foreground = (in.u8() & 1U) != 0;
      break;
    case KeyOp::GameByte:
      // The model and the simulated game must receive the same byte, or they would filter later
      // messages differently.
      model.gameByte = in.u8();
      sim::setGameByte(model.gameByte);
      break;
    case KeyOp::Record: {
      const bool down = (in.u8() & 1U) != 0;
      const std::int32_t vk = in.i32();
      const HostWindow window = windowOf(in.u8());
      // Calls the tracker below the message handler, so negative and oversized codes reach its own
      // range test.
      recordKeyTransition(down, vk, window);
      modelTransition(model, down, vk, window);
      if (vk >= 0 && vk < kKeys) checkKey(model, vk);
      checkOutside(vk);
      break;
    }
  }
}

}  // namespace

// Host and plugin state are reset first so that an input gives the same result whatever ran before
// it. Each pass consumes at least the operation byte, so the loop ends; an operation cut short by
// the end of the input runs with zeros for its missing values.
void runKeyInput(const std::uint8_t* data, std::size_t size) {
  sim::resetHost();
  resetPluginState();
  Model model;
  ByteReader in(data, size);
  while (!in.empty()) {
    runOp(static_cast<KeyOp>(in.u8() % kKeyOpCount), in, model);
  }
  // Taps and Foreground leave part of the table unchecked, so a last full comparison closes the
  // run.
  checkTable(model);
}

std::string encodeKeyInput(const sim::Scenario& scenario) {
  constexpr std::uint32_t kMaxRepeats = 64;  // later repeats of a step add nothing new
  ByteWriter out;
  const auto op = [&](KeyOp o) { out.u8(static_cast<std::uint8_t>(o)); };
  // Menu and dialog hold their value from step to step until a step changes them, so both are
  // tracked outside the loop.
  bool menu = false;
  bool dialog = scenario.samp.valueOr<bool>("dialogOpen", false);
  for (const sim::Step& step : scenario.steps) {
    const sim::HostChanges& set = step.set();
    menu = set.valueOr<bool>("menu", menu);
    dialog = set.valueOr<bool>("dialogOpen", dialog);
    for (std::uint32_t run = 0; run < step.repeat && run < kMaxRepeats; ++run) {
      // Host changes are written before the step's messages, so the filters are already in place
      // when the messages are replayed. A change the step does not set writes nothing.
      if (const bool* console = set.find<bool>("console")) {
        op(KeyOp::Console);
        out.u8(*console ? 1 : 0);
      }
      if (const bool* foreground = set.find<bool>("foreground")) {
        op(KeyOp::Foreground);
        out.u8(*foreground ? 1 : 0);
      }
      if (const std::uint8_t* gameByte = set.find<std::uint8_t>("gameByte")) {
        op(KeyOp::GameByte);
        out.u8(*gameByte);
      }
      for (const sim::WindowMessage& message : step.messages()) {
        op(KeyOp::Message);
        out.u8(message.fromOtherWindow ? 1 : 0);
        out.u32(message.msg);
        out.u64(message.wParam);
      }
      // A repeat that presents no frame still delivers its messages, but their transitions stay
      // pending until a later update.
      if (!step.present) continue;
      // The reset goes before the update, because the update clears the flag that limits resets to
      // one per frame.
      if (menu || dialog) op(KeyOp::Reset);
      op(KeyOp::Update);
    }
  }
  return out.data();
}

}  // namespace fuzz
