// The player's Win32 messages into the game window.
#include "d3d/d3d_input.h"

#include <cstdint>
#include <string_view>

#include "game/windows_input.h"

namespace sim::d3d {
namespace {

// A character in the ANSI code page, as the game window takes text: UTF-8.
void typeCharacter(GameWindow& model, WPARAM character) {
  // The message carries one byte of the code page; a byte that does not convert on its own is
  // dropped. Under code page 1252, 0xE9 becomes U+00E9 and then the two bytes C3 A9.
  const char byte = static_cast<char>(character);
  wchar_t wide = 0;
  if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1) != 1) return;
  // One UTF-16 unit takes at most three bytes of UTF-8, so four are enough.
  char utf8[4];
  const int length = WideCharToMultiByte(CP_UTF8, 0, &wide, 1, utf8, sizeof utf8, nullptr, nullptr);
  if (length > 0) textEvent(model, std::string_view(utf8, static_cast<std::size_t>(length)));
}

// The mouse's button messages.
struct ButtonMessage {
  UINT message;
  MouseButton button;
  bool down;
};
constexpr ButtonMessage kButtonMessages[] = {
    {WM_LBUTTONDOWN, MouseButton::Left, true},   {WM_LBUTTONUP, MouseButton::Left, false},
    {WM_RBUTTONDOWN, MouseButton::Right, true},  {WM_RBUTTONUP, MouseButton::Right, false},
    {WM_MBUTTONDOWN, MouseButton::Middle, true}, {WM_MBUTTONUP, MouseButton::Middle, false},
};

// Returns a pointer into the static table, or null for a message that is no button's.
// isPlayerInput and playInput share this lookup, so what one keeps as a button the other can play.
const ButtonMessage* buttonMessage(UINT message) {
  for (const ButtonMessage& button : kButtonMessages) {
    if (button.message == message) return &button;
  }
  return nullptr;
}

// A button, held by the window while any is down (so that its release outside is seen).
void click(GameWindow& model, const ButtonMessage& button, const MSG& message) {
  // The position is packed as x in the low half and y in the high half, both signed. While the
  // mouse is captured it can lie left of or above the window: 0xFFFB is -5, not 65531.
  const auto bits = static_cast<std::uint32_t>(message.lParam);
  const int x = static_cast<std::int16_t>(bits & 0xFFFFU);
  const int y = static_cast<std::int16_t>(bits >> 16U);
  const auto held = static_cast<std::uint32_t>(message.wParam);
  if (button.down) SetCapture(message.hwnd);
  // On a release, wParam lists the buttons still down, so releasing the left one while the right
  // is held keeps the capture.
  if (!button.down && (held & (kMkLButton | kMkRButton | kMkMButton)) == 0) ReleaseCapture();
  mouseButton(model, button.button, button.down, x, y, (held & kMkShift) != 0,
              (held & kMkControl) != 0);
}

}  // namespace

// Focus changes are not listed because Windows sends them straight to the window procedure, which
// records them itself.
bool isPlayerInput(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEMOVE:
      return true;
    default:
      return buttonMessage(message) != nullptr;
  }
}

void playInput(GameWindow& model, const MSG& message) {
  const auto bits = static_cast<std::uint32_t>(message.lParam);
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
      const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
      // A release also has the previous-state bit set, so the bit counts only for a press, where
      // it means the key was already down and is repeating.
      keyEvent(model, static_cast<int>(message.wParam), down, down && (bits & kKeyPreviousBit) != 0,
               (bits & kKeyContextBit) != 0);
      break;
    }
    case WM_CHAR:
      typeCharacter(model, message.wParam);
      break;
    case WM_MOUSEMOVE:
      mouseMotion(model, static_cast<std::int16_t>(bits & 0xFFFFU),
                  static_cast<std::int16_t>(bits >> 16U));
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focusSent(model, message.message == WM_SETFOCUS);
      break;
    default:  // a button; WM_SYSCHAR, a character typed with Alt, types nothing
      if (const ButtonMessage* button = buttonMessage(message.message))
        click(model, *button, message);
      break;
  }
}

}  // namespace sim::d3d
