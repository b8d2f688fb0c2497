// The SAMPFUNCS API of the tap host: state from the game, drawing that does nothing, every call
// appended to the tap while one is set.
#include "game/front_end.h"
#include "game/game.h"
#include "game/registry.h"
#include "game/samp_module.h"
#include "tap_host/tap_host.h"

namespace {

using sim::game;
using taphost::HostCall;
using taphost::HostOp;
using taphost::tap;

// The objects the accessors hand out; every member reads game().
SFGame gameApi;
SFRender renderApi;
SFSAMP sampApi;
// One font serves every CreateNewFont call; its measurements come from game().font, so tests
// change the metrics there.
stFontInfo fontApi;

// Fills in only the operation and the object; callers add the argument slots. The const is cast
// away because the replay calls non-const members through this pointer.
HostCall call(HostOp op, const void* self) {
  HostCall c;
  c.op = op;
  c.self = const_cast<void*>(self);
  return c;
}

// For calls without arguments. The test is needed because record() writes through the tap pointer
// without looking at it.
void tapCall(HostOp op, const void* self) {
  if (tap != nullptr) taphost::record(call(op, self));
}

// Returns before building anything when there is no tap, so an untapped print costs one test. The
// text goes to the record() overload that stores its own copy, since the caller's string may be
// gone by the time of the replay.
void printCall(HostOp op, stFontInfo* self, const std::string& text, D3DCOLOR color, float x,
               float y, bool a, bool b) {
  if (tap == nullptr) return;
  HostCall c = call(op, self);
  c.colors[0] = color;
  c.x = x;
  c.y = y;
  c.a = a;
  c.b = b;
  taphost::record(c, text);
}

// Slots are filled in list order and no count is stored, so the order at the call site is what the
// replay relies on. The callers below pass at most five ints and two colours, which the arrays of
// HostCall must hold.
void drawCall(HostOp op, SFRender* self, std::initializer_list<int> ints,
              std::initializer_list<D3DCOLOR> colors) {
  if (tap == nullptr) return;
  HostCall c = call(op, self);
  std::size_t i = 0;
  for (const int v : ints)
    c.ints[i++] = v;
  // The same index starts again for the second array.
  i = 0;
  for (const D3DCOLOR v : colors)
    c.colors[i++] = v;
  taphost::record(c);
}

}  // namespace

// SAMPFUNCS

SAMPFUNCS::SAMPFUNCS() = default;

bool SAMPFUNCS::initPlugin(PluginMainLoop loop, void* instance) {
  game().mainLoop = loop;
  game().pluginInstance = instance;
  return true;
}
std::uint32_t SAMPFUNCS::getSFVersion() {
  return game().sfVersion;
}
// Kept in call order in the game state, and not put on the tap.
void SAMPFUNCS::LogConsole(const std::string& text) {
  game().console.push_back(text);
}
bool SAMPFUNCS::isConsoleOpened() {
  tapCall(HostOp::IsConsoleOpened, this);
  return game().consoleOpen;
}
SFGame* SAMPFUNCS::getGame() {
  tapCall(HostOp::GetGame, this);
  // The address of a file-level object, so a recorded pointer to it stays good until the program
  // ends.
  return &gameApi;
}
SFRender* SAMPFUNCS::getRender() {
  tapCall(HostOp::GetRender, this);
  return &renderApi;
}
SFSAMP* SAMPFUNCS::getSAMP() {
  tapCall(HostOp::GetSamp, this);
  return &sampApi;
}
std::list<stCommandInfo> SAMPFUNCS::getChatCommands() {
  return sim::registeredCommands();
}

// SFGame

void SFGame::registerWndProcCallback(int /*priority*/, WndProcCallback handler) {
  game().wndProc = handler;
}
bool SFGame::isGTAMenuActive() {
  tapCall(HostOp::IsGtaMenuActive, this);
  return game().menuActive;
}
stPoint SFGame::getCursorPos() {
  tapCall(HostOp::GetCursorPos, this);
  return game().cursor;
}
// Builds its entry by hand because tapCall has no room for the key code, which goes in the first
// int slot.
bool SFGame::isKeyPressed(int vk) {
  if (tap != nullptr) {
    HostCall c = call(HostOp::IsKeyPressed, this);
    c.ints[0] = vk;
    taphost::record(c);
  }
  return sim::keyPressed(vk);
}

// SFRender

void SFRender::registerD3DCallback(std::uint32_t /*method*/, D3DCallback handler) {
  // There is one slot: a later registration replaces the earlier one.
  game().present = handler;
}
stFontInfo* SFRender::CreateNewFont(const std::string& /*name*/, int /*size*/,
                                    std::uint32_t /*flags*/) {
  return &fontApi;
}
void SFRender::DrawBox(int x, int y, int w, int h, D3DCOLOR color) {
  drawCall(HostOp::DrawBox, this, {x, y, w, h}, {color});
}
void SFRender::DrawBorderedBox(int x, int y, int w, int h, D3DCOLOR fill, int borderWidth,
                               D3DCOLOR borderColor) {
  // The border width becomes ints[4] and the border colour colors[1], although they are separated
  // in the parameter list.
  drawCall(HostOp::DrawBorderedBox, this, {x, y, w, h, borderWidth}, {fill, borderColor});
}
void SFRender::DrawLine(int x1, int y1, int x2, int y2, int width, D3DCOLOR color) {
  drawCall(HostOp::DrawLine, this, {x1, y1, x2, y2, width}, {color});
}

// stFontInfo

float stFontInfo::DrawHeight() {
  tapCall(HostOp::DrawHeight, this);
  return game().font.height;
}
// The length is worked out from the game's font metrics whether or not the call is recorded, so
// layout code gets a real answer.
float stFontInfo::DrawLength(const std::string& text, bool colorTagged) {
  if (tap != nullptr) {
    HostCall c = call(HostOp::DrawLength, this);
    c.a = colorTagged;
    taphost::record(c, text);
  }
  return sim::metricLength(game().font, text, colorTagged);
}
// The rectangle is not recorded; the replay passes its own constant in that place.
bool stFontInfo::Print(const std::string& text, D3DCOLOR color, float x, float y, bool a, bool b,
                       stTextRect /*rect*/) {
  printCall(HostOp::Print, this, text, color, x, y, a, b);
  return true;
}
bool stFontInfo::PrintShadow(const std::string& text, D3DCOLOR color, float x, float y, bool a,
                             bool b, stTextRect /*rect*/) {
  printCall(HostOp::PrintShadow, this, text, color, x, y, a, b);
  return true;
}

// SFSAMP

bool SFSAMP::IsInitialized() {
  return game().sampInitialized;
}
stInputInfo* SFSAMP::getInput() {
  tapCall(HostOp::GetInput, this);
  // The record is raw bytes owned by the game state, viewed as the API's type; the caller only
  // borrows it.
  return reinterpret_cast<stInputInfo*>(game().input.get());
}
stChatInfo* SFSAMP::getChat() {
  tapCall(HostOp::GetChat, this);
  return reinterpret_cast<stChatInfo*>(game().chat.get());
}
stDialogInfo* SFSAMP::getDialog() {
  tapCall(HostOp::GetDialog, this);
  return reinterpret_cast<stDialogInfo*>(game().dialog.get());
}
std::uintptr_t SFSAMP::getSAMPAddr() {
  tapCall(HostOp::GetSampAddr, this);
  return sim::sampModuleBase();
}

// The SA-MP module's edit box, beside the game's own effect.

void sim::frontEndGetText(void* editBox) {
  if (tap != nullptr) taphost::record(call(HostOp::EditBoxGetText, editBox));
}

// While a tap is set the text must be a terminated string, because it is converted to std::string
// for the recording.
void sim::frontEndSetText(void* editBox, const char* text) {
  if (tap == nullptr) return;
  taphost::record(call(HostOp::EditBoxSetText, editBox), text);
}
