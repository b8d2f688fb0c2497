// The SAMPFUNCS API of the null host: state from `host`, drawing that does nothing, every call
// appended to the tap while one is set.
#include "null_host/null_host.h"

namespace {

using nullhost::host;
using nullhost::HostCall;
using nullhost::HostOp;

// The objects the accessors hand out; every member reads `host`.
SFGame gameApi;
SFRender renderApi;
SFSAMP sampApi;
stFontInfo fontApi;

// The object's address only identifies the receiver in the recording; the cast fits it to the
// field's type.
HostCall call(HostOp op, const void* self) {
  HostCall c;
  c.op = op;
  c.self = const_cast<void*>(self);
  return c;
}

// Tests the tap before building a call, so an untapped query costs one comparison. For queries
// without arguments; the others fill in their own fields.
void tap(HostOp op, const void* self) {
  if (host.tap != nullptr) nullhost::record(call(op, self));
}

// Width of a text whose colour tags take no room. "{FF0000}Hi" has 10 bytes, of which the tag is
// 8; the 2 left give 12 px at the default advance of 6.
float tagFreeLength(const std::string& text) {
  std::size_t bytes = text.size();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '{') continue;
    std::size_t digits = 0;
    // Counts at most eight digits, so a ninth stands where the brace should be and the text is no
    // tag. The cast matters because isxdigit is undefined for negative char values.
    while (i + 1 + digits < text.size() && digits < 8 &&
           std::isxdigit(static_cast<unsigned char>(text[i + 1 + digits])) != 0) {
      ++digits;
    }
    // Other lengths are plain text: "{FFF}" keeps all its 5 bytes.
    if ((digits == 6 || digits == 8) && i + 1 + digits < text.size() &&
        text[i + 1 + digits] == '}') {
      bytes -= digits + 2;
      // Moves to the closing brace, and the loop's own step passes it: from 0 to 7, then 8, for a
      // six-digit tag.
      i += digits + 1;
    }
  }
  return host.advance * static_cast<float>(bytes);
}

// Shared by both print calls, which differ in the recording only by `op`.
void printCall(HostOp op, stFontInfo* self, const std::string& text, D3DCOLOR color, float x,
               float y, bool a, bool b) {
  if (host.tap == nullptr) return;
  HostCall c = call(op, self);
  c.colors[0] = color;
  c.x = x;
  c.y = y;
  c.a = a;
  c.b = b;
  nullhost::record(c, text);
}

// Values are stored in list order from index 0, and slots past the list keep HostCall's defaults.
// The lists must fit its arrays; the longest passed here are five ints and two colours.
void drawCall(HostOp op, SFRender* self, std::initializer_list<int> ints,
              std::initializer_list<D3DCOLOR> colors) {
  if (host.tap == nullptr) return;
  HostCall c = call(op, self);
  std::size_t i = 0;
  for (const int v : ints)
    c.ints[i++] = v;
  i = 0;
  for (const D3DCOLOR v : colors)
    c.colors[i++] = v;
  nullhost::record(c);
}

}  // namespace

CGame* GAME = nullptr;

// SAMPFUNCS

SAMPFUNCS::SAMPFUNCS() = default;

// The loop is kept and not called here; whoever drives the host runs it through `host.mainLoop`.
bool SAMPFUNCS::initPlugin(PluginMainLoop loop, void* /*instance*/) {
  host.mainLoop = loop;
  return true;
}
std::uint32_t SAMPFUNCS::getSFVersion() {
  return host.sfVersion;
}
void SAMPFUNCS::LogConsole(const std::string& /*text*/) {}
bool SAMPFUNCS::isConsoleOpened() {
  tap(HostOp::IsConsoleOpened, this);
  return host.consoleOpen;
}
SFGame* SAMPFUNCS::getGame() {
  tap(HostOp::GetGame, this);
  return &gameApi;
}
SFRender* SAMPFUNCS::getRender() {
  tap(HostOp::GetRender, this);
  return &renderApi;
}
SFSAMP* SAMPFUNCS::getSAMP() {
  tap(HostOp::GetSamp, this);
  return &sampApi;
}

// Builds a new list from the registry on every call. The entries borrow their owners from it, so
// those must outlive the list; the cast is there because the owner is passed as a plain void
// pointer.
std::list<stCommandInfo> SAMPFUNCS::getChatCommands() {
  std::list<stCommandInfo> commands;
  for (const nullhost::RegistryEntry& entry : host.registry) {
    commands.emplace_back(entry.command, entry.ownerKind,
                          const_cast<nullhost::Owner*>(entry.owner));
  }
  return commands;
}

stCommandInfo::stCommandInfo(std::string commandName, std::int32_t kind, void* ownerObject)
    : name(std::move(commandName)), ownerKind(kind), owner(ownerObject) {}
stCommandInfo::stCommandInfo(const stCommandInfo& other) = default;
stCommandInfo::~stCommandInfo() = default;

// The object is really the Owner that the registry entry pointed at, so the cast goes back to its
// true type. Calling this on anything else would read a name that is not there.
std::string CScriptThread::GetThreadName() {
  return reinterpret_cast<nullhost::Owner*>(this)->name;
}
std::string SFPluginInfo::getPluginName() {
  return reinterpret_cast<nullhost::Owner*>(this)->name;
}

// SFGame

void SFGame::registerWndProcCallback(int /*priority*/, WndProcCallback handler) {
  host.wndProc = handler;
}
bool SFGame::isGTAMenuActive() {
  tap(HostOp::IsGtaMenuActive, this);
  return host.menuActive;
}
stPoint SFGame::getCursorPos() {
  tap(HostOp::GetCursorPos, this);
  return host.cursor;
}
// Only the two mouse buttons can be down; every other key reads as up. The key code is recorded
// whatever the answer.
bool SFGame::isKeyPressed(int vk) {
  if (host.tap != nullptr) {
    HostCall c = call(HostOp::IsKeyPressed, this);
    c.ints[0] = vk;
    nullhost::record(c);
  }
  constexpr int kVkLButton = 1;
  constexpr int kVkRButton = 2;
  return (vk == kVkLButton && host.leftPressed) || (vk == kVkRButton && host.rightPressed);
}

// SFRender

void SFRender::registerD3DCallback(std::uint32_t /*method*/, D3DCallback handler) {
  host.present = handler;
}
// Every request gets the same font, so name, size and flags have no effect on measured heights and
// lengths.
stFontInfo* SFRender::CreateNewFont(const std::string& /*name*/, int /*size*/,
                                    std::uint32_t /*flags*/) {
  return &fontApi;
}
void SFRender::DrawBox(int x, int y, int w, int h, D3DCOLOR color) {
  drawCall(HostOp::DrawBox, this, {x, y, w, h}, {color});
}
void SFRender::DrawBorderedBox(int x, int y, int w, int h, D3DCOLOR fill, int borderWidth,
                               D3DCOLOR borderColor) {
  // The border width comes fifth, after the box, and the fill comes before the border colour; code
  // that reads the tap depends on this order.
  drawCall(HostOp::DrawBorderedBox, this, {x, y, w, h, borderWidth}, {fill, borderColor});
}
void SFRender::DrawLine(int x1, int y1, int x2, int y2, int width, D3DCOLOR color) {
  drawCall(HostOp::DrawLine, this, {x1, y1, x2, y2, width}, {color});
}

// stFontInfo

float stFontInfo::DrawHeight() {
  tap(HostOp::DrawHeight, this);
  return host.lineHeight;
}
// Untagged text is charged for every byte, so "{FF0000}Hi" measures 60 px without the flag and 12
// px with it.
float stFontInfo::DrawLength(const std::string& text, bool colorTagged) {
  if (host.tap != nullptr) {
    HostCall c = call(HostOp::DrawLength, this);
    c.a = colorTagged;
    nullhost::record(c, text);
  }
  return colorTagged ? tagFreeLength(text) : host.advance * static_cast<float>(text.size());
}
// Reports success without drawing. The rectangle is not recorded, so two prints that differ only
// in it look the same on the tap.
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
  // Answered without a tapped call, so a recording does not show that it was asked.
  return host.sampInitialized;
}
// The plugin sees the byte image through the SDK's type. The pointer is good until the next
// resetHost, which replaces the buffer; the chat and dialog records follow the same rule.
stInputInfo* SFSAMP::getInput() {
  tap(HostOp::GetInput, this);
  return reinterpret_cast<stInputInfo*>(host.input.get());
}
stChatInfo* SFSAMP::getChat() {
  tap(HostOp::GetChat, this);
  return reinterpret_cast<stChatInfo*>(host.chat.get());
}
stDialogInfo* SFSAMP::getDialog() {
  tap(HostOp::GetDialog, this);
  return reinterpret_cast<stDialogInfo*>(host.dialog.get());
}
std::uintptr_t SFSAMP::getSAMPAddr() {
  tap(HostOp::GetSampAddr, this);
  return nullhost::sampModuleBase();
}

// Windows

extern "C" {
// Time stands still unless `host.clockMs` is changed, so frames in a row see the same tick.
SF_API std::uint32_t GetTickCount() {
  return host.clockMs;
}
SF_API HostWindow GetForegroundWindow() {
  return nullptr;
}
// No settings file: every value is its fallback.
SF_API std::uint32_t GetModuleFileNameA(void* /*module*/, char* /*path*/, std::uint32_t /*size*/) {
  // Zero is how Windows reports failure here, so the caller gets no path.
  return 0;
}
SF_API std::uint32_t GetPrivateProfileStringA(const char* /*section*/, const char* /*key*/,
                                              const char* fallback, char* value, std::uint32_t size,
                                              const char* /*file*/) {
  // With no buffer there is no room even for the terminator.
  if (value == nullptr || size == 0) return 0;
  std::uint32_t length = 0;
  // Stops one short of the size to leave room for the terminator: "abcdef" into 4 bytes gives
  // "abc" and returns 3. A null fallback gives an empty string.
  for (; fallback != nullptr && fallback[length] != '\0' && length + 1 < size; ++length)
    value[length] = fallback[length];
  value[length] = '\0';
  return length;
}
}
