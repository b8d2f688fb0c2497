// The game's window in a live run: what the player's keys, mouse and focus do to the host. Each
// input goes first to the plugin's window hook, as a Windows message (and into the trace), then
// to the game: the input line, the cursor, the buttons the host reports, the foreground. The
// live window (SDL) and the Direct3D window call these between frames; free of either.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "live/input_line.h"
#include "live/virtual_keys.h"

namespace sim {

enum class MouseButton { Left, Right, Middle };

struct GameWindow {
  InputLine line;
  std::vector<std::string> sent;  // the lines Enter sent into the chat window, oldest first
  bool middlePressed = false;     // the host knows only the left and right buttons
  // A button let go in the frame it went down stays pressed for that frame, so that the
  // plugin sees a quick click.
  bool leftDownInFrame = false, rightDownInFrame = false, middleDownInFrame = false;
  bool releaseLeft = false, releaseRight = false, releaseMiddle = false;
};

// The input line as the host's records and edit box hold it (after a scenario's steps).
GameWindow gameWindowFromHost();

// A key press, auto-repeat or release, by virtual-key code.
void keyEvent(GameWindow& window, int vk, bool down, bool repeat, bool altHeld);
// Typed text, UTF-8.
void textEvent(GameWindow& window, std::string_view utf8);
void mouseMotion(GameWindow& window, int x, int y);
// `shift` and `control` for the message's modifier flags.
void mouseButton(GameWindow& window, MouseButton button, bool down, int x, int y, bool shift,
                 bool control);
void focusEvent(GameWindow& window, bool gained);
// The same, for a real window whose WM_KILLFOCUS Windows itself sent through the host to the
// plugin's hook: into the trace and the game, not sent again.
void focusSent(GameWindow& window, bool gained);
// After a frame's Present: lets go of the buttons released within it.
void frameShown(GameWindow& window);

}  // namespace sim
