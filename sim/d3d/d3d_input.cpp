// The player's Win32 messages into the game window.
#include "d3d/d3d_input.h"

#include <cstdint>
#include <string_view>

#include "game/windows_input.h"

namespace sim::d3d {
namespace {

// A character in the ANSI code page, as the game window takes text: UTF-8.
void typeCharacter(GameWindow& model, WPARAM character) {
  const char byte = static_cast<char>(character);
  wchar_t wide = 0;
  if (MultiByteToWideChar(CP_ACP, 0, &byte, 1, &wide, 1) != 1) return;
  char utf8[4];
  const int length = WideCharToMultiByte(CP_UTF8, 0, &wide, 1, utf8, sizeof utf8, nullptr, nullptr);
  if (length > 0) textEvent(model, std::string_view(utf8, static_cast<std::size_t>(length)));
}

// A button, held by the window while any is down (so that its release outside is seen).
void click(GameWindow& model, MouseButton button, bool down, const MSG& message) {
  const auto bits = static_cast<std::uint32_t>(message.lParam);
  const int x = static_cast<std::int16_t>(bits & 0xFFFFU);
  const int y = static_cast<std::int16_t>(bits >> 16U);
  const auto held = static_cast<std::uint32_t>(message.wParam);
  if (down) SetCapture(message.hwnd);
  if (!down && (held & (kMkLButton | kMkRButton | kMkMButton)) == 0) ReleaseCapture();
  mouseButton(model, button, down, x, y, (held & kMkShift) != 0, (held & kMkControl) != 0);
}

}  // namespace

bool isPlayerInput(UINT message) {
  switch (message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_CHAR:
    case WM_SYSCHAR:
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      return true;
    default:
      return false;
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
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
      click(model, MouseButton::Left, message.message == WM_LBUTTONDOWN, message);
      break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      click(model, MouseButton::Right, message.message == WM_RBUTTONDOWN, message);
      break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      click(model, MouseButton::Middle, message.message == WM_MBUTTONDOWN, message);
      break;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      focusSent(model, message.message == WM_SETFOCUS);
      break;
    default:
      break;  // Alt's characters type nothing
  }
}

}  // namespace sim::d3d
