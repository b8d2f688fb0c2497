// Input to the game's window: the plugin's hook first, then the game.
#include "live/game_window.h"

#include <cstdint>

#include "game/game.h"
#include "game/records.h"
#include "game/windows.h"
#include "game/windows_input.h"
#include "sampfuncs/trace_host.h"

namespace sim {
namespace {

// Turns one key, mouse or focus input into a Windows message and into changes of the game's state.
// Key, button and focus-loss messages are traced before they are sent, so the trace has the
// message ahead of anything the hook does in answer. Key presses and typed text then edit a
// GameWindow's own copy of the input line, which is first brought level with the host's edit box
// and written back after a change. Button releases can stay pending until frameShown, which must
// run once after each Present.
void traceMessage(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) {
  TraceHost& h = traceHost();
  if (h.trace.count("WindowMessage"))
    h.trace.write(std::move(TraceLine(h.frame, "WindowMessage")
                                .integer("msg", message)
                                .integer("wParam", wParam)
                                .integer("lParam", lParam)));
}

void deliver(std::uint32_t message, std::uint32_t wParam, std::int32_t lParam) {
  traceMessage(message, wParam, lParam);
  sendWindowMessage(false, message, wParam, lParam);
}

// The plugin may have rewritten the line through its set-text since the last input.
void followHost(GameWindow& window) {
  // Adopting moves the caret to the end, so equal text is left alone: otherwise each key would
  // undo Left and Home.
  if (game().editBox.text != window.line.text) adoptText(window.line, game().editBox.text);
}

// Needed after each change to the line: followHost would otherwise take the host's old text for a
// rewrite and put it back.
void store(const GameWindow& window) {
  setInputOpen(window.line.open);
  setInputText(window.line.text);
  setRecalls(window.line.recalls);
}

// x is the low word and y the high one: (100, 50) gives 0x00320064. A negative x keeps its low 16
// bits and cannot spill into y.
std::int32_t mouseLParam(int x, int y) {
  const auto low = static_cast<std::uint16_t>(x);
  const auto high = static_cast<std::uint16_t>(y);
  return static_cast<std::int32_t>(std::uint32_t{high} << 16U | low);
}

// Where one button's state lives.
struct ButtonSlot {
  bool& pressed;
  bool& release;
  bool& downInFrame;
  std::uint32_t downMessage;
  std::uint32_t upMessage;
};

// The left and right pressed flags are the host's own, the middle one is the window's; the
// references let mouseButton treat all three alike.
ButtonSlot slotOf(GameWindow& window, MouseButton button) {
  Game& g = game();
  switch (button) {
    case MouseButton::Left:
      return {g.leftPressed, window.releaseLeft, window.leftDownInFrame, kWmLButtonDown,
              kWmLButtonUp};
    case MouseButton::Right:
      return {g.rightPressed, window.releaseRight, window.rightDownInFrame, kWmRButtonDown,
              kWmRButtonUp};
    case MouseButton::Middle:
      break;
  }
  return {window.middlePressed, window.releaseMiddle, window.middleDownInFrame, kWmMButtonDown,
          kWmMButtonUp};
}

}  // namespace

GameWindow gameWindowFromHost() {
  const Game& g = game();
  GameWindow window;
  window.line.open = readInputOpen(g);
  adoptText(window.line, g.editBox.text);
  window.line.recalls = readRecalls(g);
  return window;
}

void keyEvent(GameWindow& window, int vk, bool down, bool repeat, bool altHeld) {
  deliver(keyMessage(vk, down, altHeld), static_cast<std::uint32_t>(vk),
          keyLParam(down, repeat, altHeld));
  if (!down) return;
  // After the message, as the hook may just have set the text that this key is to edit.
  followHost(window);
  std::string sent;
  const bool wasOpen = window.line.open;
  // Only for a line already open: the press that opens it sets swallowText in pressKey, and that
  // must last until its character comes.
  if (wasOpen) keepTypedText(window.line);
  const LineKey outcome = pressKey(window.line, vk, sent);
  if (outcome == LineKey::Sent) window.sent.push_back(sent);
  if (outcome != LineKey::Ignored) store(window);
}

void textEvent(GameWindow& window, std::string_view utf8) {
  followHost(window);
  if (typeText(window.line, utf8)) store(window);
}

void mouseMotion(GameWindow& /*window*/, int x, int y) {
  game().cursor = {x, y};
}

void mouseButton(GameWindow& window, MouseButton button, bool down, int x, int y, bool shift,
                 bool control) {
  Game& h = game();
  h.cursor = {x, y};
  ButtonSlot slot = slotOf(window, button);
  if (down) {
    slot.pressed = true;
    // A second press within the frame cancels the pending release, so the button stays down after
    // frameShown.
    slot.release = false;
    slot.downInFrame = true;
  } else if (slot.downInFrame) {
    slot.release = true;  // the host reports the button pressed for this frame still
  } else {
    slot.pressed = false;
  }
  // The flags tell the state after this event: a button with a release pending counts as up here,
  // though the host still reports it pressed.
  std::uint32_t held = (shift ? kMkShift : 0) | (control ? kMkControl : 0);
  if (h.leftPressed && !window.releaseLeft) held |= kMkLButton;
  if (h.rightPressed && !window.releaseRight) held |= kMkRButton;
  if (window.middlePressed && !window.releaseMiddle) held |= kMkMButton;
  deliver(down ? slot.downMessage : slot.upMessage, held, mouseLParam(x, y));
}

void focusEvent(GameWindow& /*window*/, bool gained) {
  // Set before the message, so that a hook asking for the foreground window already gets the other
  // one.
  game().foreground = gained;
  if (!gained) deliver(kWmKillFocus, 0, 0);
}

void focusSent(GameWindow& /*window*/, bool gained) {
  game().foreground = gained;
  if (!gained) traceMessage(kWmKillFocus, 0, 0);
}

void frameShown(GameWindow& window) {
  Game& h = game();
  // A click begun and ended between two frames has been seen pressed by one whole frame; only now
  // does it end.
  if (window.releaseLeft) h.leftPressed = false;
  if (window.releaseRight) h.rightPressed = false;
  if (window.releaseMiddle) window.middlePressed = false;
  window.releaseLeft = window.releaseRight = window.releaseMiddle = false;
  window.leftDownInFrame = window.rightDownInFrame = window.middleDownInFrame = false;
}

}  // namespace sim
