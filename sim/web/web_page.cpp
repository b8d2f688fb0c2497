// The web page's front end: the scenario run held open (runner/run.h), its steps played a slice
// at a time, then the game window (live/game_window.h) driven frame by frame from the page's
// script, the frame painted through the same scene painter as the native pictures. Every input
// reaches the plugin as the live window's do. Each live frame is also recorded as a scenario step
// (its clock, the host's changes and the window messages), so that the native simulator can
// replay what the page did. The script (web/page.js) calls the functions below, exported
// unmangled; texts come as bytes on the heap with their length.
#include <emscripten.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <fstream>
#include <memory>
#include <optional>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/game.h"
#include "game/records.h"
#include "live/game_window.h"
#include "live/virtual_keys.h"
#include "picture/frame_picture.h"
#include "picture/scene.h"
#include "runner/demo.h"
#include "runner/run.h"
#include "runner/scenario.h"
#include "sampfuncs/trace_host.h"

namespace {

using json = nlohmann::ordered_json;  // keys stay in the scenario's order

constexpr char kPluginPath[] = "/plugin/quorvel.sf";
constexpr char kIniPath[] = "/plugin/quorvel.ini";
constexpr char kPlayerName[] = "{FFFFFF}Player: ";

// The host's state that a scenario step's "set" can carry, as the plugin would next see it.
struct HostState {
  bool inputOpen = false;
  std::string inputText;
  std::vector<std::string> recalls;
  stPoint cursor{0, 0};
  bool left = false, right = false;
  bool foreground = true;

  static HostState now() {
    const sim::Game& g = sim::game();
    return {sim::readInputOpen(g), g.editBox.text, sim::readRecalls(g), g.cursor,
            g.leftPressed,         g.rightPressed, g.foreground};
  }
};

// The scenario format's text is UTF-8; the game's bytes are Latin-1 (bytesFromUtf8's inverse).
std::string utf8(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out += c;
    } else {
      out += static_cast<char>(0xC0 | (byte >> 6U));
      out += static_cast<char>(0x80 | (byte & 0x3FU));
    }
  }
  return out;
}

json changes(const HostState& before, const HostState& after) {
  json set = json::object();
  if (after.foreground != before.foreground) set["foreground"] = after.foreground;
  if (after.cursor.x != before.cursor.x || after.cursor.y != before.cursor.y)
    set["cursor"] = {after.cursor.x, after.cursor.y};
  if (after.left != before.left || after.right != before.right) {
    json buttons = json::array();
    if (after.left) buttons.push_back("left");
    if (after.right) buttons.push_back("right");
    set["buttons"] = buttons;
  }
  if (after.inputOpen != before.inputOpen) set["inputOpen"] = after.inputOpen;
  if (after.inputText != before.inputText) set["inputText"] = utf8(after.inputText);
  if (after.recalls != before.recalls) {
    json lines = json::array();
    for (const std::string& line : after.recalls)
      lines.push_back(utf8(line));
    set["recalls"] = lines;
  }
  return set;
}

double nowMs() {
  return std::chrono::duration<double, std::milli>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// The trace's text, read in place: the last frames only, so that a long session's memory stays
// flat. A frame's start is marked before it runs; past twice the bytes kept, the oldest frames go.
struct TextSink : std::streambuf {
  static constexpr std::size_t kKeptBytes = std::size_t{8} << 20U;
  std::string text;
  std::vector<std::size_t> frameStarts;  // offsets into text, oldest first
  std::uint64_t droppedBytes = 0;

  void markFrame() {
    frameStarts.push_back(text.size());
    if (text.size() <= 2 * kKeptBytes) return;
    std::size_t first = 0;
    while (first + 1 < frameStarts.size() && text.size() - frameStarts[first] > kKeptBytes)
      ++first;
    const std::size_t cut = frameStarts[first];
    text.erase(0, cut);
    droppedBytes += cut;
    frameStarts.erase(frameStarts.begin(),
                      frameStarts.begin() + static_cast<std::ptrdiff_t>(first));
    for (std::size_t& start : frameStarts)
      start -= cut;
  }
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) text += traits_type::to_char_type(c);
    return traits_type::not_eof(c);
  }
  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    text.append(bytes, static_cast<std::size_t>(count));
    return count;
  }
};

// The live frames as a scenario's steps, one JSON object a line; past this many bytes the
// recording stops (and the run is no longer replayable) rather than grow without bound.
constexpr std::size_t kRecordedBytes = std::size_t{4} << 20U;

struct Page {
  std::string scenarioText;
  sim::Scenario scenario;
  TextSink traceText;
  std::ostream trace{&traceText};
  std::unique_ptr<sim::Session> session;
  sim::GameWindow window;
  std::unique_ptr<sim::Canvas> canvas, backdrop;
  std::vector<std::uint8_t> rgba;
  std::uint32_t clockBase = 0;
  std::optional<double> pageBase;  // the page's time of the first live frame
  HostState seen;                  // as the plugin last saw it
  std::size_t traceAt = 0;         // the trace's length when this frame's input began
  json step;                       // this live frame's, until its end
  std::string recorded;            // the live frames' steps so far
  bool replayable = true;          // false once the plugin was restarted or the steps cut short
  bool live = false;               // the steps played: the page's input drives the frames
  std::uint64_t stepFrames = 0, stepFramesTotal = 0;
  double pluginMs = 0, paintMs = 0;
};

std::unique_ptr<Page> page;
std::string lastError, textOut;
bool traceWanted = true;  // the page's "?trace=off" times the plugin without the trace's writing

bool running() {
  return page && page->session;
}

void fail(const std::exception& error) {
  // As quorvel-sim says it.
  lastError = std::string("quorvel-sim: ") + error.what();
}

void writeIni(std::string_view ini) {
  if (ini.empty()) {
    std::remove(kIniPath);
    return;
  }
  std::ofstream(kIniPath, std::ios::binary | std::ios::trunc)
      .write(ini.data(), static_cast<std::streamsize>(ini.size()));
}

std::string_view bytes(const char* text, int length) {
  return text == nullptr || length <= 0 ? std::string_view()
                                        : std::string_view(text, static_cast<std::size_t>(length));
}

// The steps played: from here on the page's input drives the frames.
void goLive(Page& p) {
  p.live = true;
  p.window = sim::gameWindowFromHost();
  p.clockBase = sim::game().clockMs;
  p.seen = HostState::now();
}

void paint(Page& p) {
  const sim::Game& g = sim::game();
  std::vector<sim::ChatLine> chat = sim::stockChatLines();
  for (const std::string& said : p.window.sent)
    chat.push_back({kPlayerName, said});
  sim::GameView view;
  view.chat = &chat;
  view.backdrop = p.backdrop.get();
  if (p.live && g.editBox.text == p.window.line.text) view.caret = p.window.line.caret;
  sim::paintFrameOver(*p.canvas, g, sim::traceHost().drawn, *p.session->pictureFont(), view);
  std::uint8_t* out = p.rgba.data();
  for (const std::uint32_t rgb : p.canvas->pixels()) {
    out[0] = static_cast<std::uint8_t>(rgb >> 16U);
    out[1] = static_cast<std::uint8_t>(rgb >> 8U);
    out[2] = static_cast<std::uint8_t>(rgb);
    out += 4;
  }
}

// The window messages of this frame's input, from the trace lines the game window wrote.
json framesMessages(const std::string& trace, std::size_t from) {
  json messages = json::array();
  for (std::size_t at = from; at < trace.size();) {
    std::size_t end = trace.find('\n', at);
    if (end == std::string::npos) end = trace.size();
    const std::string line = trace.substr(at, end - at);
    at = end + 1;
    if (line.find("\"WindowMessage\"") == std::string::npos) continue;
    const json parsed = json::parse(line);
    messages.push_back(
        {{"msg", parsed["msg"]}, {"wParam", parsed["wParam"]}, {"lParam", parsed["lParam"]}});
  }
  return messages;
}

}  // namespace

extern "C" {

// Whether the next qv_start's run writes its trace.
EMSCRIPTEN_KEEPALIVE void qv_write_trace(int wanted) {
  traceWanted = wanted != 0;
}

// Starts the scenario of `length` bytes at `scenarioText` (null: the built-in demo) with
// quorvel.ini holding `ini` (empty: none); qv_play plays its steps. 0 on success; else
// qv_error() says why, as quorvel-sim would.
EMSCRIPTEN_KEEPALIVE int qv_start(const char* scenarioText, int length, const char* source,
                                  const char* ini, int iniLength) {
  lastError.clear();
  try {
    if (page && page->session) page->session->finish();
    page.reset();
    auto next = std::make_unique<Page>();
    next->scenarioText =
        scenarioText != nullptr ? std::string(bytes(scenarioText, length)) : sim::demoScenario();
    next->scenario = sim::readScenario(
        next->scenarioText, source != nullptr ? source : "examples/demo.json (built in)");
    for (const sim::Step& step : next->scenario.steps)
      next->stepFramesTotal += step.repeat;
    writeIni(bytes(ini, iniLength));
    std::ofstream(kPluginPath, std::ios::binary | std::ios::trunc) << "linked in\n";
    sim::RunOptions options;
    options.pluginPath = kPluginPath;
    options.trace = traceWanted ? &next->trace : nullptr;
    next->replayable = traceWanted;  // the window messages are read back from the trace
    options.paints = true;
    next->session = std::make_unique<sim::Session>(next->scenario, options);
    const int width = next->scenario.screen.width;
    const int height = next->scenario.screen.height;
    next->canvas = std::make_unique<sim::Canvas>(width, height, 0);
    next->backdrop = std::make_unique<sim::Canvas>(width, height, 0);
    sim::paintBackdrop(*next->backdrop);
    next->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
    page = std::move(next);
    return 0;
  } catch (const std::exception& error) {
    fail(error);
    page.reset();
    return 1;
  }
}

// Plays the scenario's steps for about `budgetMs`, then paints the last frame: 1 once they are
// all played (the page's input drives the frames from then on), 0 while some remain, -1 when
// the run failed (qv_error() says why; the run is over).
EMSCRIPTEN_KEEPALIVE int qv_play(double budgetMs) {
  if (!running()) return -1;
  if (page->live) return 1;
  try {
    const double until = nowMs() + budgetMs;
    Page& p = *page;
    p.traceText.markFrame();
    const bool done = p.session->playStepsWhile([&p, until] {
      ++p.stepFrames;
      p.traceText.markFrame();
      return nowMs() < until;
    });
    paint(p);
    if (done) goLive(p);
    return done ? 1 : 0;
  } catch (const std::exception& error) {
    fail(error);
    page->session.reset();
    return -1;
  }
}

// The steps' frames played so far and in all.
EMSCRIPTEN_KEEPALIVE double qv_step_frames() {
  return page ? static_cast<double>(page->stepFrames) : 0;
}
EMSCRIPTEN_KEEPALIVE double qv_step_frames_total() {
  return page ? static_cast<double>(page->stepFramesTotal) : 0;
}

// The steps cut short where they are: the page's input drives the frames from here on. What
// follows is no longer the scenario's replay.
EMSCRIPTEN_KEEPALIVE void qv_skip_steps() {
  if (!running() || page->live) return;
  page->replayable = false;
  goLive(*page);
}

// What the run would tell its user (a face the game's fonts lack), one a line.
EMSCRIPTEN_KEEPALIVE const char* qv_notes() {
  textOut.clear();
  for (const std::string& note : sim::traceHost().notes)
    textOut += note + "\n";
  return textOut.c_str();
}

// The trace's bytes dropped from its start so far (only the last frames are kept).
EMSCRIPTEN_KEEPALIVE double qv_trace_dropped() {
  return page ? static_cast<double>(page->traceText.droppedBytes) : 0;
}

EMSCRIPTEN_KEEPALIVE const char* qv_error() {
  return lastError.c_str();
}

// A frame begins at the page's time `pageMs`: its input follows, then qv_end_frame.
EMSCRIPTEN_KEEPALIVE void qv_begin_frame(double pageMs) {
  if (!running() || !page->live) return;
  sim::TraceHost& h = sim::traceHost();
  sim::Game& g = sim::game();
  ++h.frame;
  h.drawn.clear();
  if (!page->pageBase) page->pageBase = pageMs;
  const auto elapsed = static_cast<std::uint32_t>(pageMs - *page->pageBase);
  const std::uint32_t before = g.clockMs;
  g.clockMs = page->clockBase + elapsed;
  page->traceText.markFrame();
  page->traceAt = page->traceText.text.size();
  page->step = {{"advanceMs", g.clockMs - before}};
}

// A key by its USB HID usage (KeyboardEvent.code, mapped by the page).
EMSCRIPTEN_KEEPALIVE void qv_key(int usage, int down, int repeat, int alt) {
  const int vk = sim::virtualKeyOfUsage(usage);
  if (running() && page->live && vk != 0)
    sim::keyEvent(page->window, vk, down != 0, repeat != 0, alt != 0);
}
// `text`: UTF-8, null-terminated, on the heap.
EMSCRIPTEN_KEEPALIVE void qv_text(const char* text) {
  if (running() && page->live) sim::textEvent(page->window, text);
}
EMSCRIPTEN_KEEPALIVE void qv_move(int x, int y) {
  if (running() && page->live) sim::mouseMotion(page->window, x, y);
}
// button: 0 left, 1 right, 2 middle.
EMSCRIPTEN_KEEPALIVE void qv_button(int button, int down, int x, int y, int shift, int control) {
  if (!running() || !page->live) return;
  const sim::MouseButton which = button == 1   ? sim::MouseButton::Right
                                 : button == 2 ? sim::MouseButton::Middle
                                               : sim::MouseButton::Left;
  sim::mouseButton(page->window, which, down != 0, x, y, shift != 0, control != 0);
}
EMSCRIPTEN_KEEPALIVE void qv_focus(int gained) {
  if (running() && page->live) sim::focusEvent(page->window, gained != 0);
}

// The plugin's frame (main loop, Present), then the picture into qv_pixels().
// 0; else 1 with qv_error() saying why the run ended.
EMSCRIPTEN_KEEPALIVE int qv_end_frame() {
  if (!running() || !page->live) return 0;
  try {
    sim::Game& g = sim::game();
    Page& p = *page;
    if (p.replayable) {
      json& step = p.step;
      const json set = changes(p.seen, HostState::now());
      if (!set.empty()) step["set"] = set;
      const json messages = framesMessages(p.traceText.text, p.traceAt);
      if (!messages.empty()) step["messages"] = messages;
      p.recorded += step.dump() + "\n";
      if (p.recorded.size() > kRecordedBytes) {
        p.replayable = false;
        std::string().swap(p.recorded);
      }
    }
    const double pluginStart = nowMs();
    if (g.mainLoop != nullptr) g.mainLoop();
    if (g.present != nullptr) g.present(nullptr, nullptr, nullptr, nullptr);
    p.seen = HostState::now();
    sim::frameShown(p.window);
    const double paintStart = nowMs();
    paint(p);
    p.pluginMs = paintStart - pluginStart;
    p.paintMs = nowMs() - paintStart;
    return 0;
  } catch (const std::exception& error) {
    fail(error);
    page->session.reset();
    return 1;
  }
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* qv_pixels() {
  return page ? page->rgba.data() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int qv_width() {
  return page ? page->scenario.screen.width : 0;
}
EMSCRIPTEN_KEEPALIVE int qv_height() {
  return page ? page->scenario.screen.height : 0;
}
EMSCRIPTEN_KEEPALIVE double qv_plugin_ms() {
  return page ? page->pluginMs : 0;
}
EMSCRIPTEN_KEEPALIVE double qv_paint_ms() {
  return page ? page->paintMs : 0;
}

// Applies a new quorvel.ini: the plugin unloaded and loaded again, the game kept.
EMSCRIPTEN_KEEPALIVE int qv_restart(const char* ini, int iniLength) {
  lastError.clear();
  if (!running()) return 1;
  try {
    writeIni(bytes(ini, iniLength));
    page->session->restartPlugin();
    page->replayable = false;
    return 0;
  } catch (const std::exception& error) {
    fail(error);
    return 1;
  }
}

// The run's trace: its last frames (qv_trace_dropped: the bytes before them); after qv_stop,
// with the plugin's unload.
EMSCRIPTEN_KEEPALIVE const char* qv_trace() {
  return page ? page->traceText.text.c_str() : "";
}

// The input line's text as the game's edit box holds it.
EMSCRIPTEN_KEEPALIVE const char* qv_line_text() {
  textOut = running() ? utf8(sim::game().editBox.text) : std::string();
  return textOut.c_str();
}

// The console lines the plugin logged, one a line.
EMSCRIPTEN_KEEPALIVE const char* qv_console() {
  textOut.clear();
  for (const std::string& line : sim::game().console)
    textOut += utf8(line) + "\n";
  return textOut.c_str();
}

// The scenario with the live frames after its steps: what quorvel-sim replays to the same trace.
// Empty once the plugin was restarted, which no scenario can say.
EMSCRIPTEN_KEEPALIVE const char* qv_recorded() {
  textOut.clear();
  if (!page || !page->replayable) return textOut.c_str();
  try {
    json scenario = json::parse(page->scenarioText);
    json& steps = scenario["steps"];
    if (!steps.is_array()) steps = json::array();
    for (std::size_t at = 0; at < page->recorded.size();) {
      const std::size_t end = page->recorded.find('\n', at);
      steps.push_back(json::parse(page->recorded.substr(at, end - at)));
      at = end + 1;
    }
    textOut = scenario.dump(1);
  } catch (const std::exception& error) {
    fail(error);
    textOut.clear();
  }
  return textOut.c_str();
}

// Ends the run as quorvel-sim does: the plugin unloaded.
EMSCRIPTEN_KEEPALIVE void qv_stop() {
  if (!page || !page->session) return;
  try {
    page->session->finish();
  } catch (const std::exception& error) {
    fail(error);
  }
  page->session.reset();
}

}  // extern "C"
