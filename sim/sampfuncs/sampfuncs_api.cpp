// The SAMPFUNCS API as the simulated host defines it: state from host(), effects into the trace.
#include <utility>

#include "host/samp_memory.h"
#include "sampfuncs/host.h"
#include "sampfuncs/metric_font.h"
#if QUORVEL_PICTURES
#include "sampfuncs/real_font.h"
#endif

namespace {

using sim::host;
using sim::TraceLine;

// The objects the accessors hand out. They hold nothing: every member reads host().
SFGame gameApi;
SFRender renderApi;
SFSAMP sampApi;
stFontInfo fontApi;

// Counts the call; true when its line is wanted. Without a trace stream no line is built.
bool traced(const char* call) {
  return host().trace.count(call);
}
void write(TraceLine&& line) {
  host().trace.write(std::move(line));
}
TraceLine line(const char* call) {
  return TraceLine(host().frame, call);
}

void record(sim::DrawCommand&& command) {
  host().drawn.push_back(std::move(command));
}

void printCall(const char* call, sim::DrawKind kind, const std::string& text, D3DCOLOR color,
               float x, float y, bool a, bool b) {
  sim::DrawCommand drawn;
  drawn.kind = kind;
  drawn.color = color;
  drawn.textX = x;
  drawn.textY = y;
  drawn.text = text;
  record(std::move(drawn));
  if (traced(call))
    write(std::move(line(call)
                        .text("text", text)
                        .color("color", color)
                        .number("x", x)
                        .number("y", y)
                        .boolean("a", a)
                        .boolean("b", b)));
}

}  // namespace

// SAMPFUNCS

SAMPFUNCS::SAMPFUNCS() = default;

bool SAMPFUNCS::initPlugin(PluginMainLoop loop, void* instance) {
  host().mainLoop = loop;
  host().pluginInstance = instance;
  if (traced("initPlugin")) write(line("initPlugin"));
  return true;
}

std::uint32_t SAMPFUNCS::getSFVersion() {
  return host().sfVersion;
}

void SAMPFUNCS::LogConsole(const std::string& text) {
  if (traced("LogConsole")) write(std::move(line("LogConsole").text("text", text)));
  host().console.push_back(text);
}

bool SAMPFUNCS::isConsoleOpened() {
  return host().consoleOpen;
}
SFGame* SAMPFUNCS::getGame() {
  return host().nulls.game ? nullptr : &gameApi;
}
SFRender* SAMPFUNCS::getRender() {
  return host().nulls.render ? nullptr : &renderApi;
}
SFSAMP* SAMPFUNCS::getSAMP() {
  return host().nulls.samp ? nullptr : &sampApi;
}

std::list<stCommandInfo> SAMPFUNCS::getChatCommands() {
  std::list<stCommandInfo> commands;
  auto owner = host().owners.begin();
  for (const sim::RegistryEntry& entry : host().registry) {
    void* ownerObject = entry.hasOwner ? &*owner++ : nullptr;
    commands.emplace_back(entry.command, entry.ownerKind, ownerObject);
  }
  return commands;
}

stCommandInfo::stCommandInfo(std::string commandName, std::int32_t kind, void* ownerObject)
    : name(std::move(commandName)), ownerKind(kind), owner(ownerObject) {
  ++host().commandInfosConstructed;
}

stCommandInfo::stCommandInfo(const stCommandInfo& other)
    : name(other.name), ownerKind(other.ownerKind), owner(other.owner) {
  ++host().commandInfosConstructed;
}

stCommandInfo::~stCommandInfo() {
  ++host().commandInfosDestroyed;
}

std::string CScriptThread::GetThreadName() {
  return reinterpret_cast<sim::Owner*>(this)->name;
}
std::string SFPluginInfo::getPluginName() {
  return reinterpret_cast<sim::Owner*>(this)->name;
}

// SFGame

void SFGame::registerWndProcCallback(int priority, WndProcCallback handler) {
  host().wndProc = handler;
  if (traced("registerWndProcCallback"))
    write(std::move(line("registerWndProcCallback").integer("priority", priority)));
}

bool SFGame::isGTAMenuActive() {
  return host().menuActive;
}
stPoint SFGame::getCursorPos() {
  return host().cursor;
}

bool SFGame::isKeyPressed(int vk) {
  constexpr int kVkLButton = 1;
  constexpr int kVkRButton = 2;
  return (vk == kVkLButton && host().leftPressed) || (vk == kVkRButton && host().rightPressed);
}

// SFRender

void SFRender::registerD3DCallback(std::uint32_t method, D3DCallback handler) {
  host().present = handler;
  if (traced("registerD3DCallback"))
    write(std::move(line("registerD3DCallback").integer("method", method)));
}

stFontInfo* SFRender::CreateNewFont(const std::string& name, int size, std::uint32_t flags) {
  host().fontCreated = true;
  if (traced("CreateNewFont"))
    write(std::move(
        line("CreateNewFont").text("name", name).integer("size", size).integer("flags", flags)));
  return host().nulls.font ? nullptr : &fontApi;
}

void SFRender::DrawBox(int x, int y, int w, int h, D3DCOLOR color) {
  record({sim::DrawKind::Box, x, y, w, h, 0, color, 0, 0.0F, 0.0F, {}});
  if (traced("DrawBox"))
    write(std::move(
        line("DrawBox").integer("x", x).integer("y", y).integer("w", w).integer("h", h).color(
            "color", color)));
}

void SFRender::DrawBorderedBox(int x, int y, int w, int h, D3DCOLOR fill, int borderWidth,
                               D3DCOLOR borderColor) {
  record({sim::DrawKind::BorderedBox, x, y, w, h, borderWidth, fill, borderColor, 0.0F, 0.0F, {}});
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
#if QUORVEL_PICTURES
  if (host().realFont) return host().realFont->lineHeight();
#endif
  return host().font.height;
}

float stFontInfo::DrawLength(const std::string& text, bool colorTagged) {
#if QUORVEL_PICTURES
  if (host().realFont) return host().realFont->length(text, colorTagged);
#endif
  return sim::metricLength(host().font, text, colorTagged);
}

bool stFontInfo::Print(const std::string& text, D3DCOLOR color, float x, float y, bool a, bool b,
                       stTextRect /*rect*/) {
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
  return host().sampInitialized;
}
stInputInfo* SFSAMP::getInput() {
  return host().nulls.input ? nullptr : reinterpret_cast<stInputInfo*>(host().input.get());
}
stChatInfo* SFSAMP::getChat() {
  return host().nulls.chat ? nullptr : reinterpret_cast<stChatInfo*>(host().chat.get());
}
stDialogInfo* SFSAMP::getDialog() {
  return host().nulls.dialog ? nullptr : reinterpret_cast<stDialogInfo*>(host().dialog.get());
}
std::uintptr_t SFSAMP::getSAMPAddr() {
  return sim::sampModuleBase();
}

// Windows: natively the plugin imports these from this library; a Windows plugin imports them
// from kernel32 and user32, and plugin_imports_windows.cpp leads those imports here instead.

#if !defined(_WIN32)
extern "C" {
SF_API std::uint32_t GetTickCount() {
  return host().clockMs;
}
SF_API HostWindow GetForegroundWindow() {
  return host().foreground ? sim::kGameWindow : sim::kOtherWindow;
}
}
#endif
