// The window, the device, the scene and the screenshots.
#include "d3d/d3d_session.h"

#include <windows.h>

#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "d3d/d3d9_headers.h"
#include "d3d/d3d_draw.h"
#include "d3d/d3d_host.h"
#include "d3d/d3d_input.h"
#include "d3d/wic_png.h"
#include "game/records.h"
#include "game/windows.h"
#include "game/windows_input.h"
#include "live/game_window.h"
#include "picture/scene_layout.h"
#include "sampfuncs/trace_host.h"

namespace sim::d3d {
namespace {

constexpr char kWindowClass[] = "QuorvelGameWindow";
constexpr char kWindowTitle[] = "GTA: San Andreas (Quorvel, Direct3D)";
constexpr std::uint32_t kClearColor = 0xFF000000;

using Direct3DCreateFunction = IDirect3D9*(WINAPI*)(UINT);

// Declared ahead because Parts needs its address, while its body needs Parts to be complete.
LRESULT CALLBACK gameWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Ctrl, as the keyboard has it when the message was queued.
bool controlHeld() {
  // The high bit of the 16-bit state means down; the low bit is the toggle state and is masked
  // off.
  return (GetKeyState(VK_CONTROL) & 0x8000) != 0;
}

// A message to the game window, through its procedure: the host's subclass hands it to the
// plugin's hook first.
void sendThroughWindow(std::uint32_t msg, std::uintptr_t wParam, std::intptr_t lParam) {
  // SendMessageA returns after the procedure has run, so the hook has seen the message by then. It
  // bypasses the queue, so collectInput does not meet it as new input.
  SendMessageA(static_cast<HWND>(game().window), msg, wParam, lParam);
}

std::string hresultText(HRESULT result) {
  // Room enough: "0x80004005" is ten characters and a terminator.
  char code[16];
  wsprintfA(code, "0x%08lX", static_cast<unsigned long>(result));
  return code;
}

}  // namespace

// What the session owns, and the state its window procedure shares with the live loop. The handles
// start null and are filled in step by step, so the destructor can clean up after a constructor
// that threw halfway.
struct Session::Parts {
  int width = 0;
  int height = 0;
  HWND window = nullptr;
  HMODULE d3d9 = nullptr;
  IDirect3D9* direct3d = nullptr;
  IDirect3DDevice9* device = nullptr;
  ID3DXFont* sceneFont = nullptr;
  std::unique_ptr<SpriteBatch> sceneBatch;  // the scene's drawing after the sky
  std::vector<std::uint32_t> sky;
  // The position follow last asked for. It starts outside the client area, so a first cursor
  // inside the window counts as moved.
  stPoint placedCursor{-1, -1};
  bool attached = false;
  bool closed = false;             // the window was destroyed, or a live run was told to end
  std::optional<GameWindow> live;  // the game window of a live run, while it runs
  std::vector<MSG> input;          // a live run's input not yet played, in order

  ~Parts() {
    // The order matters: the host's hooks and font need window and device, the batch and the scene
    // font need the device, and the device's code is in d3d9.dll, which is therefore freed last.
    if (attached) detachHost();
    // Only this session's own window is withdrawn from the game; another one's stays.
    if (game().window == window) {
      game().window = nullptr;
      game().sendToWindow = nullptr;
    }
    sceneBatch.reset();
    if (sceneFont != nullptr) sceneFont->Release();
    if (device != nullptr) device->Release();
    if (direct3d != nullptr) direct3d->Release();
    // This sends WM_DESTROY at once, and gameWindowProcedure then writes `closed` here; the
    // members still exist while the destructor's body runs.
    if (window != nullptr) DestroyWindow(window);
    if (d3d9 != nullptr) FreeLibrary(d3d9);
  }

  void makeWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = &gameWindowProcedure;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);  // a second session finds it registered
    // Borderless at the screen's corner, as the game runs: client and window coordinates agree.
    const DWORD style = WS_POPUP;
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, style, FALSE);
    window =
        CreateWindowA(kWindowClass, kWindowTitle, style, 0, 0, frame.right - frame.left,
                      frame.bottom - frame.top, nullptr, nullptr, windowClass.hInstance, nullptr);
    if (window == nullptr) throw std::runtime_error("--d3d: cannot create the game window");
    // Messages sent during CreateWindowA came before this pointer, which is why
    // gameWindowProcedure checks it for null.
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ShowWindow(window, SW_SHOWNORMAL);
    UpdateWindow(window);
    SetForegroundWindow(window);
    SetFocus(window);
  }

  void makeDevice() {
    d3d9 = LoadLibraryA("d3d9.dll");
    if (d3d9 == nullptr) throw std::runtime_error("--d3d: cannot load d3d9.dll");
    const auto create = reinterpret_cast<Direct3DCreateFunction>(
        reinterpret_cast<void*>(GetProcAddress(d3d9, "Direct3DCreate9")));
    // When the entry point is missing `direct3d` stays null, so one error covers both cases.
    if (create != nullptr) direct3d = create(D3D_SDK_VERSION);
    if (direct3d == nullptr) {
      throw std::runtime_error(
          "--d3d: Direct3D 9 is not available (under Wine it needs OpenGL: a display and the "
          "32-bit Mesa drivers)");
    }
    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = TRUE;
    // Copy: the back buffer keeps the frame after Present, for the screenshot.
    parameters.SwapEffect = D3DSWAPEFFECT_COPY;
    // The same format and size as the surface in capture; GetRenderTargetData copies only between
    // matching surfaces.
    parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
    parameters.BackBufferWidth = static_cast<UINT>(width);
    parameters.BackBufferHeight = static_cast<UINT>(height);
    parameters.BackBufferCount = 1;
    parameters.hDeviceWindow = window;
    // Present does not wait for the display's refresh, so the wait does not enter the host's
    // times, and runLive has to pace its frames itself.
    parameters.PresentationInterval = D3DPRESENT_INTERVAL_IMMEDIATE;
    const HRESULT result =
        direct3d->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window,
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING, &parameters, &device);
    if (FAILED(result))
      throw std::runtime_error("--d3d: cannot create the Direct3D 9 device: " +
                               hresultText(result));
  }

  // Windows' cursor, in client coordinates, into the game.
  void readCursor(Game& state) const {
    // Outside the window the result is negative or beyond its size; users of the cursor must allow
    // for that.
    POINT point{0, 0};
    GetCursorPos(&point);
    ScreenToClient(window, &point);
    state.cursor = {point.x, point.y};
  }

  // Live: dispatches Windows' messages, but keeps the player's input in `input` (the key
  // messages translated first, so that their characters follow); false once the window is
  // closed or Ctrl+Q pressed, as the live window's.
  bool collectInput() {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
      // PeekMessageA returns WM_QUIT like any other message. The loop goes on to empty the queue,
      // and `closed` is reported at the end.
      if (message.message == WM_QUIT) closed = true;
      if (!isPlayerInput(message.message)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
        continue;
      }
      // Neither translated nor kept, so the plugin gets no message for this key press and no
      // character follows it.
      if (message.message == WM_KEYDOWN && message.wParam == kVkQ && controlHeld()) {
        closed = true;
        continue;
      }
      // Queues the key's character, which a later turn of this loop picks up, so it lands in
      // `input` after its key.
      TranslateMessage(&message);
      input.push_back(message);
    }
    return !closed;
  }

  void drawScene(const Game& state) {
    // The sky goes first, as the texts and the box blend over what is already there.
    fillRows(device, width, sky);
    SpriteBatch& batch = *sceneBatch;
    batch.begin();
    drawSceneTexts(state, batch);
    batch.end();
  }

  void drawSceneTexts(const Game& state, SpriteBatch& batch) {
    const std::uint32_t anchor = readChatAnchor(state);
    const bool inputOpen = readInputOpen(state);
    // Rounds to the nearest pixel: 13.4 gives 13 and 13.5 gives 14. The step adds one pixel
    // between lines.
    const int rowHeight = static_cast<int>(std::floor(lineHeight(sceneFont) + 0.5F));
    const int step = rowHeight + 1;
    // The last chat line sits just above the anchor and the rest go upwards. With the anchor at
    // row 200, a gap of 4 and a row height of 13, the step is 14 and the tops are 182, 168, 154
    // and so on.
    int top = scene::anchorRow(anchor) - scene::kChatGap - step;
    for (auto line = scene::kChatLines.rbegin(); line != scene::kChatLines.rend(); ++line) {
      print(batch, sceneFont, *line, 0xFFFFFFFF, static_cast<float>(scene::kChatLeft),
            static_cast<float>(top), true, true);
      top -= step;
    }
    if (!inputOpen) return;
    const int boxTop = scene::anchorRow(anchor) + scene::kInputTop;
    borderedBox(batch, scene::kInputLeft, boxTop, scene::kInputWidth,
                rowHeight + 2 * scene::kInputPadding, scene::kInputFill, 1, scene::kInputBorder);
    const std::string& typed = state.editBox.text;
    const int textLeft = scene::kInputLeft + scene::kInputPadding + 2;
    // Tags are off here and in the caret's measurement below; if the two differed, the caret would
    // leave its character.
    print(batch, sceneFont, typed, scene::kInputText, static_cast<float>(textLeft),
          static_cast<float>(boxTop + scene::kInputPadding), false, false);
    // The caret where the player's line has it; after a text the plugin set, at its end.
    const std::size_t at = live && live->line.text == typed ? live->line.caret : typed.size();
    // The width of the first `at` bytes, cut to whole pixels, plus one: text starting at 30 with
    // 41.5 pixels before the caret puts it at 72.
    const auto caret =
        static_cast<int>(static_cast<float>(textLeft) +
                         textLength(sceneFont, std::string_view(typed).substr(0, at), false)) +
        1;
    line(batch, caret, boxTop + scene::kInputPadding, caret,
         boxTop + scene::kInputPadding + rowHeight, 1, scene::kCaret);
  }
};

namespace {

// The game's own window procedure: the window closing ends the run; in a live run, closing it
// leaves it to be destroyed after the run, and a focus change is the game window's to know.
LRESULT CALLBACK gameWindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* const parts = reinterpret_cast<Session::Parts*>(GetWindowLongPtrA(window, GWLP_USERDATA));
  if (parts != nullptr) {
    if (message == WM_DESTROY) parts->closed = true;
    if (parts->live && message == WM_CLOSE) {
      // Passing WM_CLOSE on to DefWindowProcA would destroy the window while runLive still uses
      // it.
      parts->closed = true;
      return 0;
    }
    // Windows sends focus changes straight to the procedure, not through the queue. Adding them to
    // `input` as they arrive lets them be played in order with the keys around them.
    if (parts->live && (message == WM_SETFOCUS || message == WM_KILLFOCUS))
      parts->input.push_back(MSG{window, message, wParam, lParam, 0, {0, 0}});
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace

// Each step needs the ones before: the device needs the window, the font and batch need the
// device, the host needs both window and device. A throw at any step destroys parts_, which
// releases what was made.
Session::Session(int width, int height) : parts_(std::make_unique<Parts>()) {
  Parts& p = *parts_;
  p.width = width;
  p.height = height;
  p.makeWindow();
  p.makeDevice();
  std::string error;
  p.sceneFont = createFont(p.device, scene::kChatFace, scene::kChatFontSize, 0, error);
  if (p.sceneFont == nullptr) throw std::runtime_error("--d3d: " + error);
  p.sceneBatch = std::make_unique<SpriteBatch>(p.device);
  p.sky.resize(static_cast<std::size_t>(height));
  // The alpha byte is set to full, so the sky covers the cleared back buffer whatever alpha skyRow
  // gives.
  for (int y = 0; y < height; ++y)
    p.sky[static_cast<std::size_t>(y)] = 0xFF000000U | scene::skyRow(y, height);
  if (!attachHost(p.window, p.device, error)) throw std::runtime_error("--d3d: " + error);
  // Set only after success, as a failed attachHost leaves nothing for the destructor to undo.
  p.attached = true;
  game().window = p.window;
  game().sendToWindow = &sendThroughWindow;
  // Handles what creating and showing the window left in the queue, now with the hooks in place.
  pump();
}

// Defined here, where Parts is complete, as unique_ptr needs for deleting it.
Session::~Session() = default;

void Session::follow(Game& state) {
  Parts& p = *parts_;
  // Moves the real mouse only when the game's cursor differs from the last one placed. After
  // placing (100, 50), a game cursor of (300, 200) moves it; an unchanged (100, 50) leaves the
  // mouse where the user has it.
  if (state.cursor.x != p.placedCursor.x || state.cursor.y != p.placedCursor.y) {
    POINT point{state.cursor.x, state.cursor.y};
    ClientToScreen(p.window, &point);
    SetCursorPos(point.x, point.y);
    p.placedCursor = state.cursor;
  }
  // Read back in either case, so the game gets the position Windows really has, which may be
  // limited by the screen's edge.
  p.readCursor(state);
}

void Session::present(const Game& state) {
  Parts& p = *parts_;
  p.device->Clear(0, nullptr, D3DCLEAR_TARGET, kClearColor, 1.0F, 0);
  if (SUCCEEDED(p.device->BeginScene())) {
    p.drawScene(state);
    // Must close before Present: scenes do not nest, so the host's BeginScene in the hook would
    // fail and the plugin's drawing would be skipped.
    p.device->EndScene();
  }
  p.device->Present(nullptr, nullptr, nullptr, nullptr);  // through the host's hook
}

// Unlike collectInput, this dispatches the player's keys and mouse directly to the window. Once
// the window has closed, later calls return false too.
bool Session::pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE) != 0) {
    if (message.message == WM_QUIT) parts_->closed = true;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
  return !parts_->closed;
}

void Session::runLive() {
  constexpr DWORD kFrameMs = 16;  // about the display's 60 frames a second
  Parts& p = *parts_;
  TraceHost& front = traceHost();
  Game& state = game();
  // While `live` holds a value, gameWindowProcedure treats closing and focus as a live run's, and
  // the caret follows the player's line. The reference is valid until the reset below.
  GameWindow& model = p.live.emplace(gameWindowFromHost());
  p.readCursor(state);
  state.foreground = GetForegroundWindow() == p.window;
  const DWORD start = GetTickCount();
  const std::uint32_t clockAtStart = state.clockMs;
  // As the live window's frame: the input since the last one played in this one.
  while (p.collectInput()) {
    const DWORD frameStart = GetTickCount();
    // The frame number and the drawn list are renewed before input is played, so what the input
    // causes belongs to this frame.
    ++front.frame;
    front.drawn.clear();
    // Unsigned subtraction survives the tick counter's wrap: from 0xFFFFFFF0 to 0x00000010 is 32
    // ms.
    state.clockMs = clockAtStart + (frameStart - start);
    // The list is taken out first: a message being played can make the window procedure add to
    // `input`, which would upset a loop running over it. Such additions wait for the next frame.
    for (const MSG& message : std::exchange(p.input, {}))
      playInput(model, message);
    if (state.mainLoop != nullptr) state.mainLoop();
    present(state);
    frameShown(model);
    const DWORD spent = GetTickCount() - frameStart;
    // After 5 ms of work it sleeps 11; after 16 or more it does not sleep, and lost time is not
    // made up.
    if (spent < kFrameMs) Sleep(kFrameMs - spent);
  }
  p.live.reset();
  // Input gathered in the round that ended the run was not played and is dropped.
  p.input.clear();
}

void Session::capture(const std::string& path, const Game& state) {
  Parts& p = *parts_;
  IDirect3DSurface9* backBuffer = nullptr;
  IDirect3DSurface9* copy = nullptr;
  // `result` carries the first failure: each later step runs only if those before it succeeded,
  // and both surfaces are released before the throw.
  HRESULT result = p.device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &backBuffer);
  if (SUCCEEDED(result)) {
    // The back buffer is copied to system memory, where the processor can lock and read it.
    result = p.device->CreateOffscreenPlainSurface(static_cast<UINT>(p.width),
                                                   static_cast<UINT>(p.height), D3DFMT_X8R8G8B8,
                                                   D3DPOOL_SYSTEMMEM, &copy, nullptr);
  }
  if (SUCCEEDED(result)) result = p.device->GetRenderTargetData(backBuffer, copy);
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(p.width) *
                                    static_cast<std::size_t>(p.height));
  D3DLOCKED_RECT locked{};
  if (SUCCEEDED(result)) result = copy->LockRect(&locked, nullptr, D3DLOCK_READONLY);
  if (SUCCEEDED(result)) {
    // Copied row by row, because Pitch, the distance between rows in bytes, may exceed width * 4.
    for (int y = 0; y < p.height; ++y) {
      std::memcpy(&pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width)],
                  static_cast<const unsigned char*>(locked.pBits) + y * locked.Pitch,
                  static_cast<std::size_t>(p.width) * 4);
    }
    copy->UnlockRect();
  }
  if (copy != nullptr) copy->Release();
  if (backBuffer != nullptr) backBuffer->Release();
  if (FAILED(result))
    throw std::runtime_error("cannot read the back buffer back: " + hresultText(result));

  // The pointer is not in the back buffer; a screenshot shows it over the frame.
  const bool inputOpen = readInputOpen(state);
  const stPoint cursor = state.cursor;
  // With the input line closed the loop does not run, and the picture has no pointer.
  for (std::size_t row = 0; inputOpen && row < scene::kPointer.size(); ++row) {
    for (std::size_t column = 0; column < scene::kPointer[row].size(); ++column) {
      const char cell = scene::kPointer[row][column];
      const int x = cursor.x + static_cast<int>(column);
      const int y = cursor.y + static_cast<int>(row);
      // A space in the shape is transparent, and cells beyond the picture's edges are skipped, so
      // a cursor outside the window does not write outside `pixels`.
      if (cell == ' ' || x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(p.width) +
             static_cast<std::size_t>(x)] =
          (cell == 'X' ? scene::kPointerOutline : scene::kPointerBody) & 0xFFFFFFU;
    }
  }
  writePngWic(path, p.width, p.height, pixels);
}

}  // namespace sim::d3d

namespace sim::d3d {

// Measures with a font of its own, made and released here, so the scene's font is untouched. The
// widths come in the order of `texts`, with colour tags counted as ordinary characters.
Session::Measured Session::measure(const std::string& face, int size,
                                   const std::vector<std::string>& texts) {
  std::string error;
  ID3DXFont* font = createFont(parts_->device, face, size, 0, error);
  if (font == nullptr) throw std::runtime_error(error);
  Measured measured;
  TEXTMETRICA metrics{};
  font->GetTextMetricsA(&metrics);
  measured.height = static_cast<int>(metrics.tmHeight);
  for (const std::string& text : texts) {
    RECT rect{0, 0, 0, 0};
    // DT_CALCRECT draws nothing and only sizes `rect`; DT_NOPREFIX makes "&" count as a character
    // instead of marking an underline.
    font->DrawTextA(nullptr, text.c_str(), static_cast<INT>(text.size()), &rect,
                    DT_CALCRECT | DT_SINGLELINE | DT_NOCLIP | DT_NOPREFIX, 0);
    measured.widths.push_back(static_cast<int>(rect.right - rect.left));
  }
  font->Release();
  return measured;
}

}  // namespace sim::d3d
