// The SAMPFUNCS API as the trace-writing host defines it: state from the game, effects into the
// trace and the display list.
#include <cstdlib>
#include <string>
#include <utility>

#include "game/front_end.h"
#include "game/game.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "host/samp_memory.h"
#include "sampfuncs/device_renderer.h"
#include "sampfuncs/host.h"
#if QUORVEL_PICTURES
#include "sampfuncs/game_fonts.h"
#include "sampfuncs/real_font.h"
#endif

namespace {

using sim::game;
using sim::TraceLine;

// The host's state, found once: host() is an exported function with a guarded static, too dear
// for every call the plugin makes.
sim::Host& theHost = sim::host();
sim::Host& host() {
  return theHost;
}

// The objects the accessors hand out. They hold nothing: every member reads game().
SFGame gameApi;
SFRender renderApi;
SFSAMP sampApi;
stFontInfo fontApi;

// Counts the call; true when its line is wanted. Without a trace stream no line is built.
bool traced(const char* call) {
  // Counting is a side effect even when the answer is false, so each host call asks exactly once;
  // asking twice would double its count.
  return host().trace.count(call);
}
void write(TraceLine&& line) {
  host().trace.write(std::move(line));
}
TraceLine line(const char* call) {
  return host().trace.line(host().frame, call);
}

void record(sim::DrawCommand&& command) {
  host().drawn.push_back(std::move(command));
}

void writePrint(const char* call, const std::string& text, D3DCOLOR color, float x, float y, bool a,
                bool b) {
  // The field methods return a TraceLine&, so std::move is needed to reach write's rvalue
  // parameter. Line and write stay in one expression because line() yields a temporary that lives
  // only until its end.
  write(std::move(line(call)
                      .text("text", text)
                      .color("color", color)
                      .number("x", x)
                      .number("y", y)
                      .boolean("a", a)
                      .boolean("b", b)));
}

void printCall(const char* call, sim::DrawKind kind, const std::string& text, D3DCOLOR color,
               float x, float y, bool a, bool b) {
  // The device draws first and regardless of what follows; the display list and the trace are
  // independent of it and of each other.
  if (host().device != nullptr)
    host().device->print(text, color, x, y, kind == sim::DrawKind::PrintShadow);
  // Leaves before a DrawCommand is made, sparing a copy of the text when no display list is kept.
  // The trace line is written on both paths.
  if (!host().keepsDrawing) {
    if (traced(call)) writePrint(call, text, color, x, y, a, b);
    return;
  }
  sim::DrawCommand drawn;
  drawn.kind = kind;
  drawn.color = color;
  drawn.textX = x;
  drawn.textY = y;
  drawn.text = text;
  record(std::move(drawn));
  if (traced(call)) writePrint(call, text, color, x, y, a, b);
}

// Picks who makes the new font: with a device attached it is created there and nothing else
// changes; otherwise picture builds try the game's font files. In a build without pictures and
// without a device, the call does nothing and the metric font keeps measuring.
void makeHostFont(const std::string& name, int size, std::uint32_t flags) {
  if (host().device != nullptr) {
    host().device->createFont(name, size, flags);
    return;
  }
#if QUORVEL_PICTURES
  sim::Host& h = host();
  if (h.gameFontFolder.empty()) return;
  std::string note;
  constexpr std::uint32_t kBold = 1;
  // Nothing may be thrown into the plugin: a font that cannot be read leaves the metric font.
  try {
    h.realFont =
        sim::openGameFont(h.gameFontFolder, name, size, (flags & kBold) != 0, h.fallbackFont, note);
  } catch (const sim::FontError& error) {
    note = std::string(error.what()) + "; the metric font measures instead";
  }
  if (!note.empty()) h.notes.push_back(note);
#endif
}

}  // namespace

// SAMPFUNCS

SAMPFUNCS::SAMPFUNCS() = default;

bool SAMPFUNCS::initPlugin(PluginMainLoop loop, void* instance) {
  game().mainLoop = loop;
  game().pluginInstance = instance;
  if (traced("initPlugin")) write(line("initPlugin"));
  return true;
}

std::uint32_t SAMPFUNCS::getSFVersion() {
  return game().sfVersion;
}

void SAMPFUNCS::LogConsole(const std::string& text) {
  if (traced("LogConsole")) write(std::move(line("LogConsole").text("text", text)));
  // Kept whether or not a trace stream is attached, so the console text does not depend on
  // tracing.
  game().console.push_back(text);
}

bool SAMPFUNCS::isConsoleOpened() {
  return game().consoleOpen;
}
SFGame* SAMPFUNCS::getGame() {
  // The plugin gets the address of one shared static object, never one to free; the nulls flag
  // makes the accessor answer null instead.
  return game().nulls.game ? nullptr : &gameApi;
}
SFRender* SAMPFUNCS::getRender() {
  return game().nulls.render ? nullptr : &renderApi;
}
SFSAMP* SAMPFUNCS::getSAMP() {
  return game().nulls.samp ? nullptr : &sampApi;
}

std::list<stCommandInfo> SAMPFUNCS::getChatCommands() {
  return sim::registeredCommands();
}

// SFGame

void SFGame::registerWndProcCallback(int priority, WndProcCallback handler) {
  // One slot: a later registration replaces the handler. The priority reaches only the trace.
  game().wndProc = handler;
  if (traced("registerWndProcCallback"))
    write(std::move(line("registerWndProcCallback").integer("priority", priority)));
}

bool SFGame::isGTAMenuActive() {
  return game().menuActive;
}
stPoint SFGame::getCursorPos() {
  return game().cursor;
}

bool SFGame::isKeyPressed(int vk) {
  return sim::keyPressed(vk);
}

// SFRender

void SFRender::registerD3DCallback(std::uint32_t method, D3DCallback handler) {
  // The handler becomes the present callback whatever method is passed; method is only traced.
  game().present = handler;
  if (traced("registerD3DCallback"))
    write(std::move(line("registerD3DCallback").integer("method", method)));
}

stFontInfo* SFRender::CreateNewFont(const std::string& name, int size, std::uint32_t flags) {
  if (traced("CreateNewFont"))
    write(std::move(
        line("CreateNewFont").text("name", name).integer("size", size).integer("flags", flags)));
  // Tested after the trace line, so a refused font is still counted and traced, but before
  // makeHostFont, so the current font stays.
  if (game().nulls.font) return nullptr;
  makeHostFont(name, size, flags);
  // Every successful call returns this one object, so pointers from earlier calls refer to the
  // same font state.
  return &fontApi;
}

void SFRender::DrawBox(int x, int y, int w, int h, D3DCOLOR color) {
  if (host().device != nullptr) host().device->box(x, y, w, h, color);
  // The values are positional: the 0 after h is the border width, the one after color the border
  // colour; the last three are the text position and text, which a box does not use.
  if (host().keepsDrawing) record({sim::DrawKind::Box, x, y, w, h, 0, color, 0, 0.0F, 0.0F, {}});
  if (traced("DrawBox"))
    write(std::move(
        line("DrawBox").integer("x", x).integer("y", y).integer("w", w).integer("h", h).color(
            "color", color)));
}

void SFRender::DrawBorderedBox(int x, int y, int w, int h, D3DCOLOR fill, int borderWidth,
                               D3DCOLOR borderColor) {
  if (host().device != nullptr)
    host().device->borderedBox(x, y, w, h, fill, borderWidth, borderColor);
  if (host().keepsDrawing)
    record(
        {sim::DrawKind::BorderedBox, x, y, w, h, borderWidth, fill, borderColor, 0.0F, 0.0F, {}});
  if (traced("DrawBorderedBox"))
    write(std::move(line("DrawBorderedBox")
                        .integer("x", x)
                        .integer("y", y)
                        .integer("w", w)
                        .integer("h", h)
                        .color("fill", fill)
                        .integer("border", borderWidth)
                        .color("borderColor", borderColor)));
}

void SFRender::DrawLine(int x1, int y1, int x2, int y2, int width, D3DCOLOR color) {
  if (host().device != nullptr) host().device->line(x1, y1, x2, y2, width, color);
  // x2 and y2 go where a box has its width and height, and width where it has its border width, so
  // a reader must check the kind before using these fields.
  if (host().keepsDrawing)
    record({sim::DrawKind::Line, x1, y1, x2, y2, width, color, 0, 0.0F, 0.0F, {}});
  if (traced("DrawLine"))
    write(std::move(line("DrawLine")
                        .integer("x1", x1)
                        .integer("y1", y1)
                        .integer("x2", x2)
                        .integer("y2", y2)
                        .integer("width", width)
                        .color("color", color)));
}

// stFontInfo

float stFontInfo::DrawHeight() {
  // Device first, then the real font, then the metric font. DrawLength has to keep the same order,
  // or a text's height and length would come from different fonts.
  if (host().device != nullptr) return host().device->lineHeight();
#if QUORVEL_PICTURES
  if (host().realFont) return host().realFont->lineHeight();
#endif
  return game().font.height;
}

float stFontInfo::DrawLength(const std::string& text, bool colorTagged) {
  if (host().device != nullptr) return host().device->length(text, colorTagged);
#if QUORVEL_PICTURES
  if (host().realFont) return host().realFont->length(text, colorTagged);
#endif
  return sim::metricLength(game().font, text, colorTagged);
}

bool stFontInfo::Print(const std::string& text, D3DCOLOR color, float x, float y, bool a, bool b,
                       stTextRect /*rect*/) {
  // a and b go no further than the trace line, and rect is not used at all.
  printCall("Print", sim::DrawKind::Print, text, color, x, y, a, b);
  return true;
}

bool stFontInfo::PrintShadow(const std::string& text, D3DCOLOR color, float x, float y, bool a,
                             bool b, stTextRect /*rect*/) {
  printCall("PrintShadow", sim::DrawKind::PrintShadow, text, color, x, y, a, b);
  return true;
}

// SFSAMP

bool SFSAMP::IsInitialized() {
  return game().sampInitialized;
}
stInputInfo* SFSAMP::getInput() {
  // The record is a block of raw bytes that the plugin sees through its own struct type. get()
  // only lends the pointer: game() keeps ownership, so the plugin must not free it.
  return game().nulls.input ? nullptr : reinterpret_cast<stInputInfo*>(game().input.get());
}
stChatInfo* SFSAMP::getChat() {
  return game().nulls.chat ? nullptr : reinterpret_cast<stChatInfo*>(game().chat.get());
}
stDialogInfo* SFSAMP::getDialog() {
  return game().nulls.dialog ? nullptr : reinterpret_cast<stDialogInfo*>(game().dialog.get());
}
std::uintptr_t SFSAMP::getSAMPAddr() {
  return sim::sampModuleBase();
}

// The SA-MP module's edit box, beside the game's own effect.

void sim::frontEndGetText(void* /*editBox*/) {}

void sim::frontEndSetText(void* /*editBox*/, const char* text) {
  // Only counts and traces the new text; the edit box is not touched here.
  if (traced("SetInputText")) write(std::move(line("SetInputText").text("text", text)));
}
