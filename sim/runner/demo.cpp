// The demo: the SA-MP client's own commands, a few SF plugins and CLEO scripts, some history, and
// a player who opens the chat, types "/" and "/he", right-clicks a command, clears the line and
// types a word. Every moment is captured as a picture.
#include "runner/demo.h"

#include <string>

#include "sampfuncs/host.h"

namespace sim {
namespace {

// With the real font the layout is the one the pictures show: a 12-pixel line height, the
// "CLEO" column's rows from x = 258 and the row of "speedo" at y = 286.
constexpr char kFont[] = R"json(  "font": "default",
)json";

constexpr char kSession[] = R"json(  "screen": {"width": 800, "height": 600},
  "samp": {
    "chatAnchor": 180,
    "commands": ["quit", "q", "save", "rs", "interior", "dl", "nametagstatus", "mem",
                 "audiomsg", "fpslimit", "headmove", "timestamp", "pagesize", "fontsize",
                 "ctd", "rcon", "hudscalefix", "testdw"],
    "recalls": ["/help", "hello everyone", "/pm 12 see you at the docks", "gg", "/stats",
                "hey, need a lift?"]
  },
  "registry": [
    {"command": "fps", "ownerKind": 2, "owner": "FPSCounter"},
    {"command": "fpsreset", "ownerKind": 2, "owner": "FPSCounter"},
    {"command": "chatlog", "ownerKind": 2, "owner": "ChatLogger"},
    {"command": "chatfind", "ownerKind": 2, "owner": "ChatLogger"},
    {"command": "hexcolor", "ownerKind": 2, "owner": "ColorPicker"},
    {"command": "pickcolor", "ownerKind": 2, "owner": "ColorPicker"},
    {"command": "rec", "ownerKind": 2, "owner": "AutoReconnect"},
    {"command": "recdelay", "ownerKind": 2, "owner": "AutoReconnect"},
    {"command": "hp", "ownerKind": 1, "owner": "hpbar"},
    {"command": "hpcolor", "ownerKind": 1, "owner": "hpbar"},
    {"command": "speedo", "ownerKind": 1, "owner": "speedo"},
    {"command": "speedounit", "ownerKind": 1, "owner": "speedo"},
    {"command": "helpme", "ownerKind": 1, "owner": "helper"},
    {"command": "helpcmd", "ownerKind": 1, "owner": "helper"}
  ],
  "steps": [
    {"repeat": 130},
    {"set": {"inputOpen": true, "inputText": ""}, "capture": "01-chat-open"},
    {"set": {"inputText": "/"}, "capture": "02-slash"},
    {"set": {"inputText": "/he"}, "capture": "03-typing-he"},
    {"set": {"cursor": [300, 291]}, "capture": "04-hover-speedo"},
    {"set": {"buttons": ["right"]}, "capture": "05-right-click"},
    {"set": {"buttons": []}, "capture": "06-after-right-click"},
    {"set": {"inputText": "", "cursor": [600, 400]}, "capture": "07-line-cleared"},
    {"set": {"inputText": "he"}, "capture": "08-typing-a-word"}
  ]
})json";

}  // namespace

std::string_view demoScenario() {
  // Without pictures in the build, the demo runs in the metric font.
  static const std::string demo =
      std::string("{\n") + (QUORVEL_PICTURES != 0 ? kFont : "") + kSession;
  return demo;
}

}  // namespace sim
