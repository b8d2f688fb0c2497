// SAMPFUNCS host interface: every class and function Quorvel needs of SAMPFUNCS.asi, with the
// host's own names. Declarations only: the host (the real SAMPFUNCS, or sim/ on this machine)
// defines every member. The plugin reaches outside itself through src/host alone: this header,
// samp_memory.h, windows_api.h, windows_codes.h and the objects it keeps (plugin_handles.h).
// Texts cross as std::string in the host's library layout: arguments by reference, so that a
// caller can hand over a buffer it keeps; results and the command list by value.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#if defined(_WIN32) && defined(SAMPFUNCS_HOST_BUILD)
#define SF_API __declspec(dllexport)
#elif defined(_WIN32)
#define SF_API __declspec(dllimport)
#else
#define SF_API __attribute__((visibility("default")))
#endif

using D3DCOLOR = std::uint32_t;  // ARGB, alpha in the top byte
using HostWindow = void*;        // a window handle, compared and passed on, never dereferenced

// Called by the host over and over on the game's thread.
using PluginMainLoop = void (*)();
// Every message of the game window; the plugin's handler returns true.
using WndProcCallback = bool (*)(HostWindow window, std::uint32_t message, std::uintptr_t wParam,
                                 std::intptr_t lParam);
// Present's four arguments; the handler may draw into the frame about to be shown.
using D3DCallback = bool (*)(const void* sourceRect, const void* destRect,
                             HostWindow windowOverride, const void* dirtyRegion);

struct stPoint {  // the cursor, in the drawing calls' pixel space
  std::int32_t x;
  std::int32_t y;
};

struct stTextRect {  // clipping rectangle of Print; Quorvel always passes -1 in all four
  float left;
  float top;
  float right;
  float bottom;
};

// The SA-MP client's records, read only at the byte offsets of samp_memory.h.
struct stInputInfo;
struct stChatInfo;
struct stDialogInfo;

class SF_API stFontInfo {
 public:
  float DrawHeight();  // line height, pixels
  float DrawLength(const std::string& text,
                   bool colorTagged);  // width, pixels; true: tags take no room
  bool Print(const std::string& text, D3DCOLOR color, float x, float y, bool a, bool b,
             stTextRect rect);  // top-left of the text at (x, y)
  bool PrintShadow(const std::string& text, D3DCOLOR color, float x, float y, bool a, bool b,
                   stTextRect rect);
};

class SF_API SFGame {
 public:
  void registerWndProcCallback(int priority, WndProcCallback handler);
  bool isGTAMenuActive();     // the game's own menu is shown
  stPoint getCursorPos();     // mouse cursor
  bool isKeyPressed(int vk);  // asked for 1 and 2, the mouse buttons
};

class SF_API SFRender {
 public:
  void registerD3DCallback(std::uint32_t method, D3DCallback handler);  // 17: Present
  stFontInfo* CreateNewFont(const std::string& name, int size, std::uint32_t flags);
  void DrawBox(int x, int y, int w, int h, D3DCOLOR color);
  void DrawBorderedBox(int x, int y, int w, int h, D3DCOLOR fill, int borderWidth,
                       D3DCOLOR borderColor);
  void DrawLine(int x1, int y1, int x2, int y2, int width, D3DCOLOR color);
};

class SF_API SFSAMP {
 public:
  bool IsInitialized();          // the SA-MP client is up
  stInputInfo* getInput();       // the chat input line
  stChatInfo* getChat();         // the chat window
  stDialogInfo* getDialog();     // the dialog
  std::uintptr_t getSAMPAddr();  // load address of the SA-MP client module
};

class SF_API CScriptThread {  // a CLEO script
 public:
  std::string GetThreadName();
};

class SF_API SFPluginInfo {  // an SF plugin
 public:
  std::string getPluginName();
};

// One registered chat command. The list the host hands over is the caller's: each element is
// destroyed through the host's exported destructor.
constexpr std::int32_t kScriptOwner = 1;  // the owner is a CScriptThread
constexpr std::int32_t kPluginOwner = 2;  // the owner is an SFPluginInfo

struct SF_API stCommandInfo {
  std::string name;        // the command, without the slash
  std::int32_t ownerKind;  // kScriptOwner, kPluginOwner; any other value has no owner we know
  void* owner;             // may be null

  stCommandInfo(std::string commandName, std::int32_t kind, void* ownerObject);  // host side
  stCommandInfo(const stCommandInfo& other);
  stCommandInfo& operator=(const stCommandInfo&) = delete;
  ~stCommandInfo();
};

// The host's library layout: on a 32-bit target the record is the host's 32 bytes, the name at 0,
// the owner kind at 24 and the owner at 28 (members are laid out in order, each 4-aligned).
// WebAssembly (the web page, whose host is linked in with it) has no host library to match.
#if !defined(__wasm__)
static_assert(sizeof(void*) != 4 || (sizeof(std::string) == 24 && alignof(std::string) == 4 &&
                                     sizeof(stCommandInfo) == 32),
              "stCommandInfo must match the host's 32-byte layout");
#endif

class SF_API SAMPFUNCS {
 public:
  SAMPFUNCS();
  bool initPlugin(PluginMainLoop loop, void* instance);
  std::uint32_t getSFVersion();              // below 17: older than 5.3
  void LogConsole(const std::string& text);  // one console line; colour tags are interpreted
  bool isConsoleOpened();
  SFGame* getGame();
  SFRender* getRender();
  SFSAMP* getSAMP();
  std::list<stCommandInfo> getChatCommands();  // a fresh copy, the caller's to release
};

class CGame;
extern SF_API CGame* GAME;  // non-null once the game is up
