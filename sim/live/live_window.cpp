// The live window, through SDL2: events in, the painted frame out, at the display's rate.
#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "game/game.h"
#include "live/game_window.h"
#include "live/live_run.h"
#include "live/virtual_keys.h"
#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "runner/output_file.h"
#include "sampfuncs/trace_host.h"

namespace sim {
namespace {

// Runs the game in real time in an SDL2 window after the scenario's steps have been played. Each
// turn of runLive's loop gathers the events, passes them to the game window, calls the plugin's
// main loop and present hooks, paints the result into one of two canvases and sends only the rows
// that differ from the other. Game and TraceHost are the state shared with the plugin, so frame
// number, clock and input must be set before its hooks run. Quitting ends the loop, reports the
// frame times and finishes the session.
constexpr char kTitle[] = "Quorvel live (F1: the keys)";
constexpr char kShotsDir[] = "quorvel-sim-out";  // F12's pictures, from the working directory
constexpr int kFallbackHz = 60;                  // when the display does not tell its rate
constexpr char kPlayerName[] = "{FFFFFF}Player: ";
// Each \xB7 is the middle dot as one Latin-1 byte. The space after it ends the escape, which would
// otherwise swallow a hex digit such as the E of Enter.
constexpr char kHelp[] =
    "T/F6 chat \xB7 Enter send \xB7 Esc close \xB7 Up/Down recall \xB7 right-click a row \xB7 "
    "F12 screenshot \xB7 Ctrl+Q quit \xB7 F1 hide";
constexpr std::uint32_t kHelpFill = 0xC8000000;
constexpr std::uint32_t kHelpText = 0xFFFFFFFF;
constexpr int kHelpPadding = 3;  // pixels around the help text

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};

std::runtime_error noDisplay(const std::string& why) {
  return std::runtime_error(
      "--live: no display to open a window on (" + why +
      "); without one, run it under xvfb-run: xvfb-run -a quorvel-sim --live");
}

// SDL falls back to drawing nowhere when there is no display; only a player who names such a
// driver in SDL_VIDEODRIVER gets one.
struct SdlVideo {
  // The environment is looked at before SDL_Init, so the commonest failure, no display at all, is
  // told in plain words and leaves nothing to undo.
  SdlVideo() {
    const bool driverNamed = std::getenv("SDL_VIDEODRIVER") != nullptr;
    if (!driverNamed && std::getenv("DISPLAY") == nullptr &&
        std::getenv("WAYLAND_DISPLAY") == nullptr) {
      throw noDisplay("neither DISPLAY nor WAYLAND_DISPLAY is set");
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) throw noDisplay(SDL_GetError());
    // A copy, as the message below still needs the name after SDL_Quit.
    const std::string driver = SDL_GetCurrentVideoDriver();
    if (!driverNamed && driver != "x11" && driver != "wayland" && driver != "KMSDRM") {
      // A constructor that throws gets no destructor call, so SDL is shut down here by hand.
      SDL_Quit();
      throw noDisplay("SDL found only its " + driver + " driver");
    }
  }
  ~SdlVideo() { SDL_Quit(); }
  SdlVideo(const SdlVideo&) = delete;
  SdlVideo& operator=(const SdlVideo&) = delete;
};

// To be called straight after the failing call: SDL_GetError holds only the latest message.
std::runtime_error sdlError(const char* what) {
  return std::runtime_error(std::string("--live: cannot ") + what + ": " + SDL_GetError());
}

// For differences of SDL_GetPerformanceCounter, whose unit varies by machine; SDL_GetTicks64 is in
// milliseconds already.
double milliseconds(Uint64 ticks) {
  return static_cast<double>(ticks) * 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Counts from 1 at each call and takes the first free name, so pictures of earlier runs are kept
// and a gap is filled again. Past live-999.png the number just grows a digit.
std::string nextShotPath() {
  std::error_code failure;
  std::filesystem::create_directories(kShotsDir, failure);
  if (failure)
    throw std::runtime_error(std::string("cannot make ") + kShotsDir + ": " + failure.message());
  for (int n = 1;; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "live-%03d.png", n);
    const std::filesystem::path path = std::filesystem::path(kShotsDir) / name;
    if (!std::filesystem::exists(path, failure)) return path.string();
  }
}

// Built anew for each frame: the stock lines, then what the player sent, oldest first.
std::vector<ChatLine> chatLines(const GameWindow& window) {
  std::vector<ChatLine> lines = stockChatLines();
  for (const std::string& said : window.sent)
    lines.push_back({kPlayerName, said});
  return lines;
}

void paintHelp(Canvas& canvas, const RealFont& font) {
  // The line height loses its fraction: 15.6 gives a bar of 15 + 6 = 21 pixels.
  const int height = static_cast<int>(font.lineHeight()) + 2 * kHelpPadding;
  fillBox(canvas, 0, 0, canvas.width(), height, kHelpFill);
  text(canvas, font, kHelp, kHelpText, kHelpPadding, kHelpPadding, {false, false});
}

// Anything unknown becomes Left, so handle must drop the other buttons first.
MouseButton buttonOf(Uint8 button) {
  if (button == SDL_BUTTON_RIGHT) return MouseButton::Right;
  if (button == SDL_BUTTON_MIDDLE) return MouseButton::Middle;
  return MouseButton::Left;
}

// The rows of `now` that differ from `before` (the picture on the screen), as [first, end);
// empty when none does.
std::pair<int, int> changedRows(const Canvas& now, const Canvas* before) {
  // With no picture to compare, or one of another size, every row counts as changed.
  if (before == nullptr || before->width() != now.width() || before->height() != now.height())
    return {0, now.height()};
  const auto width = static_cast<std::size_t>(now.width());
  const auto differs = [&](int row) {
    const std::size_t at = static_cast<std::size_t>(row) * width;
    return std::memcmp(now.pixels().data() + at, before->pixels().data() + at,
                       width * sizeof(std::uint32_t)) != 0;
  };
  // Scans from the top, then from the bottom, and takes in what lies between: changes in rows 10
  // and 50 alone give [10, 51). If none differs, first reaches the height, the second loop does
  // not run and the range is empty.
  int first = 0;
  while (first < now.height() && !differs(first))
    ++first;
  int end = now.height();
  while (end > first && !differs(end - 1))
    --end;
  return {first, end};
}

// The rows of the canvas that changed since the picture on the screen (`shown`, null: none yet)
// into the window's surface, and onto the screen: a frame that changes little sends little.
void show(const Canvas& canvas, const Canvas*& shown, SDL_Window* window, SDL_Surface*& surface) {
  const auto [first, end] = changedRows(canvas, shown);
  if (first >= end) {
    // Moved on even though nothing is sent: the next frame paints over the canvas `shown` pointed
    // at, and would then be compared with itself.
    shown = &canvas;
    return;
  }
  if (SDL_LockSurface(surface) != 0) throw sdlError("draw into the window");
  const int width = std::min(canvas.width(), surface->w);
  const int rows = std::min(end, surface->h) - first;
  // Starts as failed, so that a surface too short to hold any changed row is fetched anew below.
  int failed = -1;
  if (rows > 0) {
    // Converts from the canvas's 32-bit pixels to whatever format the window has. Both pitches are
    // in bytes, and the surface's own is used because its rows may be padded.
    failed = SDL_ConvertPixels(
        width, rows, SDL_PIXELFORMAT_RGB888,
        canvas.pixels().data() +
            static_cast<std::size_t>(first) * static_cast<std::size_t>(canvas.width()),
        canvas.width() * static_cast<int>(sizeof(std::uint32_t)), surface->format->format,
        static_cast<unsigned char*>(surface->pixels) +
            static_cast<std::ptrdiff_t>(first) * surface->pitch,
        surface->pitch);
  }
  SDL_UnlockSurface(surface);
  const SDL_Rect band{0, first, width, rows};
  shown = &canvas;
  if (failed != 0 || SDL_UpdateWindowSurfaceRects(window, &band, 1) != 0) {
    surface = SDL_GetWindowSurface(window);  // the surface may have been remade: all anew
    if (surface == nullptr) throw sdlError("draw into the window");
    // The picture may not have reached the screen, so the next frame sends all its rows.
    shown = nullptr;
  }
}

// What the player asked of the simulator itself in one frame's events.
struct Requests {
  bool exposed = false;  // the window's picture must be sent whole
  bool screenshot = false;
  bool toggleHelp = false;
};

// Ctrl+Q, or closing the window.
bool quits(const SDL_Event& event) {
  // Q is taken by its place on the keyboard (the scancode), not by the letter the layout gives it.
  return event.type == SDL_QUIT ||
         (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE) ||
         (event.type == SDL_KEYDOWN && event.key.keysym.scancode == SDL_SCANCODE_Q &&
          (event.key.keysym.mod & KMOD_CTRL) != 0);
}

void handle(const SDL_Event& event, GameWindow& window, Requests& requests) {
  switch (event.type) {
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) focusEvent(window, true);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) focusEvent(window, false);
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED) requests.exposed = true;
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const SDL_Keysym& key = event.key.keysym;
      const bool down = event.type == SDL_KEYDOWN;
      // SDL's scancodes follow the USB usage numbers, which is what the table takes; 0 means the
      // key has no virtual-key code, and it is dropped.
      const int vk = virtualKeyOfUsage(static_cast<int>(key.scancode));
      if (vk == 0) break;
      const bool repeat = event.key.repeat != 0;
      // Repeats are left out, or holding F1 would flicker the help. F1 and F12 still go on to the
      // plugin and the game below.
      if (down && !repeat && vk == kVkF1) requests.toggleHelp = true;
      if (down && !repeat && vk == kVkF12) requests.screenshot = true;
      keyEvent(window, vk, down, repeat, (key.mod & KMOD_ALT) != 0);
      break;
    }
    case SDL_TEXTINPUT:
      textEvent(window, event.text.text);
      break;
    case SDL_MOUSEMOTION:
      mouseMotion(window, event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (event.button.button != SDL_BUTTON_LEFT && event.button.button != SDL_BUTTON_RIGHT &&
          event.button.button != SDL_BUTTON_MIDDLE) {
        break;
      }
      // SDL's button events carry no modifier keys, so they are asked for separately.
      const SDL_Keymod mod = SDL_GetModState();
      mouseButton(window, buttonOf(event.button.button), event.type == SDL_MOUSEBUTTONDOWN,
                  event.button.x, event.button.y, (mod & KMOD_SHIFT) != 0, (mod & KMOD_CTRL) != 0);
      break;
    }
    default:
      break;
  }
}

// The work of each frame (plugin, scene paint, present), without the wait for the next one.
struct FrameTimes {
  // One entry in each per frame, pushed together: report adds them up by index.
  std::vector<double> plugin, paint, present;

  void report(std::ostream& out, int hz, const char* driver, double seconds) const {
    // Without a frame there is no mean to divide and no worst frame to take.
    if (plugin.empty()) return;
    std::vector<double> total(plugin.size());
    for (std::size_t i = 0; i < total.size(); ++i)
      total[i] = plugin[i] + paint[i] + present[i];
    const auto mean = [](const std::vector<double>& values) {
      double sum = 0;
      for (const double value : values)
        sum += value;
      return sum / static_cast<double>(values.size());
    };
    std::vector<double> sorted = total;
    std::sort(sorted.begin(), sorted.end());
    // For 200 frames this is index 198, the second longest; for a single frame, index 0.
    const double p99 = sorted[std::min(sorted.size() - 1, sorted.size() * 99 / 100)];
    char line[320];
    std::snprintf(line, sizeof line,
                  "live: %zu frames in %.1f s, display %d Hz (%s); frame work mean %.2f ms "
                  "(plugin %.2f, scene paint %.2f, present %.2f), 99th percentile %.2f ms, "
                  "worst %.2f ms\n",
                  total.size(), seconds, hz, driver, mean(total), mean(plugin), mean(paint),
                  mean(present), p99, sorted.back());
    out << line;
  }
};

}  // namespace

RunResult runLive(const Scenario& scenario, const RunOptions& options) {
  const SdlVideo video;  // first: without a display nothing else is done
  // Painting is turned on whatever the caller's options say, since each frame here is painted.
  RunOptions withPaint = options;
  withPaint.paints = true;
  Session session(scenario, withPaint);
  session.playSteps();
  // When the trace itself goes to standard output, messages go to standard error, so as not to mix
  // into it.
  std::ostream& say = options.trace == &std::cout ? std::cerr : std::cout;

  const int width = scenario.screen.width;
  const int height = scenario.screen.height;
  // Declared after `video`, so destroyed before it: the window is gone by the time SDL_Quit runs.
  const std::unique_ptr<SDL_Window, SdlDeleter> sdlWindow(
      SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, 0));
  if (!sdlWindow) throw sdlError("open a window");
  // The picture goes straight into the window's own surface: one copy a frame, no renderer.
  SDL_Surface* surface = SDL_GetWindowSurface(sdlWindow.get());
  if (surface == nullptr) throw sdlError("draw into the window");
  SDL_DisplayMode mode{};
  // SDL gives a refresh rate of 0 when it does not know it; that and a failed call both fall back
  // to 60 Hz, a period of about 16.7 ms.
  const int hz =
      SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(sdlWindow.get()), &mode) == 0 &&
              mode.refresh_rate > 0
          ? mode.refresh_rate
          : kFallbackHz;
  const double periodMs = 1000.0 / hz;
  // SDL sends SDL_TEXTINPUT only while text input is on; without it keys would come but no
  // characters.
  SDL_StartTextInput();

  TraceHost& h = traceHost();
  Game& g = game();
  GameWindow window = gameWindowFromHost();
  // The window's state at the start; from here on the focus events keep it up to date.
  g.foreground = (SDL_GetWindowFlags(sdlWindow.get()) & SDL_WINDOW_INPUT_FOCUS) != 0;
  Canvas pictures[2] = {Canvas(width, height, 0), Canvas(width, height, 0)};  // now, and shown
  const Canvas* shown = nullptr;
  Canvas backdrop(width, height, 0);
  paintBackdrop(backdrop);
  // The game's clock goes on from where the steps left it: with 5000 here, a frame 250 ms later
  // runs at 5250.
  const std::uint32_t clockBase = g.clockMs;
  const Uint64 ticksBase = SDL_GetTicks64();
  FrameTimes times;
  bool help = false;

  for (;;) {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    // All events are gathered before any is handled, so that on quitting none of this turn's input
    // reaches the plugin or the trace and no further frame is counted.
    std::vector<SDL_Event> events;
    bool quit = false;
    for (SDL_Event event; SDL_PollEvent(&event) != 0;) {
      events.push_back(event);
      quit = quit || quits(event);
    }
    if (quit) break;
    // Frame number, drawn list and clock come before the events: handling them already calls the
    // plugin's hook and writes trace lines stamped with the frame.
    ++h.frame;
    h.drawn.clear();
    g.clockMs = clockBase + static_cast<std::uint32_t>(SDL_GetTicks64() - ticksBase);
    Requests requests;
    for (const SDL_Event& event : events)
      handle(event, window, requests);
    // Flips on a request and stays as it was without one.
    help = help != requests.toggleHelp;

    const Uint64 pluginStart = SDL_GetPerformanceCounter();
    if (g.mainLoop != nullptr) g.mainLoop();
    if (g.present != nullptr) g.present(nullptr, nullptr, nullptr, nullptr);
    frameShown(window);
    const Uint64 paintStart = SDL_GetPerformanceCounter();
    const std::vector<ChatLine> chat = chatLines(window);
    // The plugin's font exists from its CreateNewFont on.
    const RealFont& font = *session.pictureFont();
    GameView view;
    view.chat = &chat;
    view.backdrop = &backdrop;
    view.sceneFont = session.sceneFont();
    // The caret belongs to the window's copy of the line. If the plugin has set another text
    // during this frame, the index may not fit it, and no caret is given.
    if (g.editBox.text == window.line.text) view.caret = window.line.caret;
    // The frame number rises by one each turn, so the canvases alternate: frame 7 paints
    // pictures[1] while pictures[0] still holds frame 6 for show to compare with.
    Canvas& canvas = pictures[h.frame % 2];
    paintFrameOver(canvas, g, h.drawn, font, view);
    // Painted into the canvas before the comparison, so turning the help on or off shows up as
    // changed rows; a screenshot includes it too.
    if (help) paintHelp(canvas, font);
    const Uint64 presentStart = SDL_GetPerformanceCounter();
    if (requests.exposed) shown = nullptr;
    show(canvas, shown, sdlWindow.get(), surface);
    const Uint64 presentEnd = SDL_GetPerformanceCounter();
    times.plugin.push_back(milliseconds(paintStart - pluginStart));
    times.paint.push_back(milliseconds(presentStart - paintStart));
    times.present.push_back(milliseconds(presentEnd - presentStart));

    // After the times are taken, so writing the PNG does not count as frame work, though it does
    // shorten the wait below.
    if (requests.screenshot) {
      const std::string path = nextShotPath();
      OutputFile file(path, "the screenshot");
      writePng(file.file(), path, canvas);
      file.commit();
      say << "screenshot: " << path << " (frame " << h.frame << ")" << std::endl;
    }
    const double spent = milliseconds(SDL_GetPerformanceCounter() - frameStart);
    // The wait is cut to whole milliseconds: with a period of 16.67 and 4.2 spent, 12. A frame
    // over its period is followed at once by the next, and the lost time is not made up.
    if (spent < periodMs) SDL_Delay(static_cast<Uint32>(periodMs - spent));
  }
  times.report(say, hz, SDL_GetCurrentVideoDriver(),
               static_cast<double>(SDL_GetTicks64() - ticksBase) / 1000.0);
  return session.finish();
}

}  // namespace sim
