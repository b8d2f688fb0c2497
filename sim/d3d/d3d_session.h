// The game's side of the Direct3D mode, in quorvel-sim.exe: a real Win32 window at the
// scenario's screen size, an IDirect3DDevice9 on it handed to the host (d3d_host.h), and each
// frame cleared, the scene behind the overlay drawn, then Present (where the host's hook lets the
// plugin draw). It is the game's real window: what Windows says of the cursor (and in a live run
// of the buttons and the focus) it writes into the game. Screenshots read the back buffer back.
// The runner drives it as its frame window (d3d_frame_window.h).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/game.h"

namespace sim::d3d {

class Session {
 public:
  // Throws std::runtime_error naming what could not be made (the window, Direct3D 9, the
  // device, the font) or hooked.
  Session(int width, int height);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The real cursor goes where the game's state says, when that changed; the game then reads it
  // back from Windows.
  void follow(Game& state);
  // Clear, the scene, Present.
  void present(const Game& state);
  // Dispatches the window's queued messages; false once the window is closed.
  bool pump();
  // Live: real time on the game's clock from where the steps left it, the player's input from
  // Wine's message loop played through the game window (live/game_window.h, as the SDL live
  // window plays it: the input line with its editing keys and recall history, the buttons, the
  // focus), a frame at the display's rate, until the window is closed or Ctrl+Q.
  void runLive();
  // The back buffer (and the pointer over it, as a screenshot shows it) as a PNG file.
  void capture(const std::string& path, const Game& state);

  // D3DX9's own widths of whole texts (DT_CALCRECT) in the host's font of that name and size,
  // and its line height: what the host's measurements are checked against.
  struct Measured {
    int height = 0;
    std::vector<int> widths;
  };
  Measured measure(const std::string& face, int size, const std::vector<std::string>& texts);

  struct Parts;

 private:
  std::unique_ptr<Parts> parts_;
};

}  // namespace sim::d3d
