// The SAMPFUNCS API, once for every front end: each call is handed to the installed recorder
// (game/host_calls.h) with its row, then answers from the game. A call's row stands beside it.
#include <initializer_list>

#include "game/game.h"
#include "game/host_calls.h"
#include "game/registry.h"
#include "game/samp_module.h"

namespace sim {

// Callbacks of the front end. Each one is compared with null before the code here builds a call
// for it or asks it for a measure, so a front end may install record alone, the two text measures
// alone, or nothing; the measures then come from game().font.
HostRecorder hostRecorder;

namespace {

// The objects the accessors hand out. They hold nothing: every member reads game().
SFGame gameApi;
SFRender renderApi;
SFSAMP sampApi;
// One object stands for every font: CreateNewFont gives this address whatever name, size and flags
// it gets, so two fonts made by the plugin compare equal and measure alike. Like the other three
// it has static storage, so nobody may delete it.
stFontInfo fontApi;

// Both called only with a recorder installed: without one, a call builds nothing.
void recordInts(const HostCallRow& row, const void* self, std::initializer_list<int> ints,
                std::initializer_list<D3DCOLOR> colors) {
  // Values land in the order of the lists, and the row names them by slot. DrawBox(10, 20, 100,
  // 16, c) gives ints 10, 20, 100, 16 in slots 0 to 3 and c in colors[0], which kDrawBox lists as
  // Int0 to Int3 and Color0. The lists must fit HostCall's arrays; the longest passed here are
  // five ints and two colors.
  HostCall call;
  call.row = &row;
  call.self = self;
  std::size_t i = 0;
  for (const int v : ints)
    call.ints[i++] = v;
  // Colors count from their own slot 0, not on from the ints.
  i = 0;
  for (const D3DCOLOR v : colors)
    call.colors[i++] = v;
  // The call is a local that ends with this function, while the row it points at is a constant
  // that outlives it: a recorder that keeps the call needs its own copy.
  hostRecorder.record(call);
}

// Serves Print and PrintShadow, whose parameters are the same; only the row tells a recorder which
// of them was called.
void recordPrint(const HostCallRow& row, const void* self, const std::string& text, D3DCOLOR color,
                 float x, float y, bool a, bool b) {
  HostCall call;
  call.row = &row;
  call.self = self;
  call.text = text;
  call.colors[0] = color;
  call.x = x;
  call.y = y;
  call.a = a;
  call.b = b;
  hostRecorder.record(call);
}

}  // namespace

// SAMPFUNCS

const HostCallRow kInitPlugin{"initPlugin", CallKind::Start, "initPlugin"};
const HostCallRow kGetSfVersion{"getSFVersion", CallKind::Start};
const HostCallRow kLogConsole{"LogConsole", CallKind::Start, "LogConsole", {{"text", Arg::Text}}};
const HostCallRow kIsConsoleOpened{"isConsoleOpened", CallKind::Query};
const HostCallRow kGetGame{"getGame", CallKind::Query};
const HostCallRow kGetRender{"getRender", CallKind::Query};
const HostCallRow kGetSamp{"getSAMP", CallKind::Query};
const HostCallRow kGetChatCommands{"getChatCommands", CallKind::Start};

}  // namespace sim

using namespace sim;  // NOLINT(google-build-using-namespace): the host's classes are global

SAMPFUNCS::SAMPFUNCS() = default;

// Only stores the loop and the instance: the loop does not run from here, and a second call
// replaces both. The recorder is told first, so it still sees game() as it was before the call.
bool SAMPFUNCS::initPlugin(PluginMainLoop loop, void* instance) {
  record(kInitPlugin, this);
  game().mainLoop = loop;
  game().pluginInstance = instance;
  return true;
}

std::uint32_t SAMPFUNCS::getSFVersion() {
  record(kGetSfVersion, this);
  return game().sfVersion;
}

// The text reaches the recorder before it joins game().console, so a recorder that looks there
// finds only the earlier lines.
void SAMPFUNCS::LogConsole(const std::string& text) {
  recordText(kLogConsole, this, text);
  game().console.push_back(text);
}

bool SAMPFUNCS::isConsoleOpened() {
  record(kIsConsoleOpened, this);
  return game().consoleOpen;
}
SFGame* SAMPFUNCS::getGame() {
  record(kGetGame, this);
  // The nulls flags make an accessor answer null so that the plugin's handling of a missing object
  // can be run; the call is recorded either way.
  return game().nulls.game ? nullptr : &gameApi;
}
SFRender* SAMPFUNCS::getRender() {
  record(kGetRender, this);
  return game().nulls.render ? nullptr : &renderApi;
}
SFSAMP* SAMPFUNCS::getSAMP() {
  record(kGetSamp, this);
  return game().nulls.samp ? nullptr : &sampApi;
}

// Builds a new list on each call, adding one to commandInfosConstructed per entry: a registry of
// three commands adds three, and the plugin must destroy three infos to even the count. The owner
// pointers lead into game().owners, which setRegistry clears, so a list must not be used for owner
// names after the registry is set again.
std::list<stCommandInfo> SAMPFUNCS::getChatCommands() {
  record(kGetChatCommands, this);
  return registeredCommands();
}

// SFGame

namespace sim {
const HostCallRow kRegisterWndProcCallback{"registerWndProcCallback",
                                           CallKind::Start,
                                           "registerWndProcCallback",
                                           {{"priority", Arg::Int0}}};
const HostCallRow kIsGtaMenuActive{"isGTAMenuActive", CallKind::Query};
const HostCallRow kGetCursorPos{"getCursorPos", CallKind::Query};
const HostCallRow kIsKeyPressed{"isKeyPressed", CallKind::Query};
}  // namespace sim

// There is one handler slot, so a later registration replaces the earlier one. The priority is
// only recorded and orders nothing.
void SFGame::registerWndProcCallback(int priority, WndProcCallback handler) {
  if (hostRecorder.record != nullptr) recordInts(kRegisterWndProcCallback, this, {priority}, {});
  game().wndProc = handler;
}

bool SFGame::isGTAMenuActive() {
  record(kIsGtaMenuActive, this);
  return game().menuActive;
}
stPoint SFGame::getCursorPos() {
  record(kGetCursorPos, this);
  return game().cursor;
}

// Uses recordInts rather than record because the key code has to travel with the call; the answer
// comes from the game's key state, not from the recorder.
bool SFGame::isKeyPressed(int vk) {
  if (hostRecorder.record != nullptr) recordInts(kIsKeyPressed, this, {vk}, {});
  return keyPressed(vk);
}

// SFRender

namespace sim {
const HostCallRow kRegisterD3DCallback{
    "registerD3DCallback", CallKind::Start, "registerD3DCallback", {{"method", Arg::Unsigned0}}};
// Size and flags share the ints array, so flags is number 1 and not 0: CreateNewFont must fill
// ints[0] and ints[1] to match.
const HostCallRow kCreateNewFont{
    "CreateNewFont",
    CallKind::Start,
    "CreateNewFont",
    {{"name", Arg::Text}, {"size", Arg::Int0}, {"flags", Arg::Unsigned1}}};
const HostCallRow kDrawBox{"DrawBox",
                           CallKind::Ordered,
                           "DrawBox",
                           {{"x", Arg::Int0},
                            {"y", Arg::Int1},
                            {"w", Arg::Int2},
                            {"h", Arg::Int3},
                            {"color", Arg::Color0}}};
// The arguments stand in the order of the C++ parameters but are numbered by type: border follows
// fill, yet is Int4, the fifth int, and borderColor is Color1.
const HostCallRow kDrawBorderedBox{"DrawBorderedBox",
                                   CallKind::Ordered,
                                   "DrawBorderedBox",
                                   {{"x", Arg::Int0},
                                    {"y", Arg::Int1},
                                    {"w", Arg::Int2},
                                    {"h", Arg::Int3},
                                    {"fill", Arg::Color0},
                                    {"border", Arg::Int4},
                                    {"borderColor", Arg::Color1}}};
const HostCallRow kDrawLine{"DrawLine",
                            CallKind::Ordered,
                            "DrawLine",
                            {{"x1", Arg::Int0},
                             {"y1", Arg::Int1},
                             {"x2", Arg::Int2},
                             {"y2", Arg::Int3},
                             {"width", Arg::Int4},
                             {"color", Arg::Color0}}};
}  // namespace sim

// The method number is only recorded: whichever one is given, the handler becomes game().present,
// replacing the one before.
void SFRender::registerD3DCallback(std::uint32_t method, D3DCallback handler) {
  if (hostRecorder.record != nullptr)
    recordInts(kRegisterD3DCallback, this, {static_cast<int>(method)}, {});
  game().present = handler;
}

stFontInfo* SFRender::CreateNewFont(const std::string& name, int size, std::uint32_t flags) {
  if (hostRecorder.record != nullptr) {
    // Filled by hand, since recordInts carries no text.
    HostCall call;
    call.row = &kCreateNewFont;
    call.self = this;
    call.text = name;
    call.ints[0] = size;
    // Kept as the same 32 bits in a signed slot: flags 0x80000000 is stored as -2147483648, which
    // is why the row lists it as unsigned.
    call.ints[1] = static_cast<std::int32_t>(flags);
    hostRecorder.record(call);
  }
  return game().nulls.font ? nullptr : &fontApi;
}

// The drawing calls leave game() untouched: their whole effect is the recorded call, and without a
// recorder they do nothing.
void SFRender::DrawBox(int x, int y, int w, int h, D3DCOLOR color) {
  if (hostRecorder.record != nullptr) recordInts(kDrawBox, this, {x, y, w, h}, {color});
}

void SFRender::DrawBorderedBox(int x, int y, int w, int h, D3DCOLOR fill, int borderWidth,
                               D3DCOLOR borderColor) {
  if (hostRecorder.record != nullptr)
    recordInts(kDrawBorderedBox, this, {x, y, w, h, borderWidth}, {fill, borderColor});
}

void SFRender::DrawLine(int x1, int y1, int x2, int y2, int width, D3DCOLOR color) {
  if (hostRecorder.record != nullptr) recordInts(kDrawLine, this, {x1, y1, x2, y2, width}, {color});
}

// stFontInfo

namespace sim {
const HostCallRow kDrawHeight{"DrawHeight", CallKind::Query};
const HostCallRow kDrawLength{"DrawLength", CallKind::Ordered};
const HostCallRow kPrint{"Print",
                         CallKind::Ordered,
                         "Print",
                         {{"text", Arg::Text},
                          {"color", Arg::Color0},
                          {"x", Arg::X},
                          {"y", Arg::Y},
                          {"a", Arg::A},
                          {"b", Arg::B}}};
const HostCallRow kPrintShadow{"PrintShadow",
                               CallKind::Ordered,
                               "PrintShadow",
                               {{"text", Arg::Text},
                                {"color", Arg::Color0},
                                {"x", Arg::X},
                                {"y", Arg::Y},
                                {"a", Arg::A},
                                {"b", Arg::B}}};
}  // namespace sim

// A front end's own measure wins over the game's fixed height. It should come with textLength, or
// heights and lengths would be measured by different fonts.
float stFontInfo::DrawHeight() {
  record(kDrawHeight, this);
  if (hostRecorder.lineHeight != nullptr) return hostRecorder.lineHeight();
  return game().font.height;
}

float stFontInfo::DrawLength(const std::string& text, bool colorTagged) {
  if (hostRecorder.record != nullptr) {
    HostCall call;
    call.row = &kDrawLength;
    call.self = this;
    call.text = text;
    // The flag travels in the slot that Print uses for its own a; kDrawLength lists no arguments,
    // so only the code that reads the call knows its meaning.
    call.a = colorTagged;
    hostRecorder.record(call);
  }
  if (hostRecorder.textLength != nullptr) return hostRecorder.textLength(text, colorTagged);
  return metricLength(game().font, text, colorTagged);
}

// Reports success whether or not a recorder is there. The rectangle is neither used nor recorded,
// so a recorder cannot tell two calls apart by it.
bool stFontInfo::Print(const std::string& text, D3DCOLOR color, float x, float y, bool a, bool b,
                       stTextRect /*rect*/) {
  if (hostRecorder.record != nullptr) recordPrint(kPrint, this, text, color, x, y, a, b);
  return true;
}

bool stFontInfo::PrintShadow(const std::string& text, D3DCOLOR color, float x, float y, bool a,
                             bool b, stTextRect /*rect*/) {
  if (hostRecorder.record != nullptr) recordPrint(kPrintShadow, this, text, color, x, y, a, b);
  return true;
}

// SFSAMP

namespace sim {
const HostCallRow kIsInitialized{"IsInitialized", CallKind::Start};
const HostCallRow kGetInput{"getInput", CallKind::Query};
const HostCallRow kGetChat{"getChat", CallKind::Query};
const HostCallRow kGetDialog{"getDialog", CallKind::Query};
const HostCallRow kGetSampAddr{"getSAMPAddr", CallKind::Query};
}  // namespace sim

// Only reports the flag. The accessors below do not look at it and hand out their records even
// while it is false.
bool SFSAMP::IsInitialized() {
  record(kIsInitialized, this);
  return game().sampInitialized;
}
stInputInfo* SFSAMP::getInput() {
  record(kGetInput, this);
  // The plugin gets the game's live byte image, seen as its own struct, and not a copy: what the
  // writers in records.h change later shows through a pointer it already holds. The image stays
  // the game's to free.
  return game().nulls.input ? nullptr : reinterpret_cast<stInputInfo*>(game().input.get());
}
stChatInfo* SFSAMP::getChat() {
  record(kGetChat, this);
  return game().nulls.chat ? nullptr : reinterpret_cast<stChatInfo*>(game().chat.get());
}
stDialogInfo* SFSAMP::getDialog() {
  record(kGetDialog, this);
  return game().nulls.dialog ? nullptr : reinterpret_cast<stDialogInfo*>(game().dialog.get());
}
// The first call in a process may place the module, and so may throw std::runtime_error; later
// calls give the same base. No nulls flag covers this one.
std::uintptr_t SFSAMP::getSAMPAddr() {
  record(kGetSampAddr, this);
  return sampModuleBase();
}
