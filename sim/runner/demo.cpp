// The demo: a server's SA-MP commands, a few SF plugins and CLEO scripts, some history, and a
// player who opens the chat, types a command, right-clicks another, then types a word.
#include "runner/demo.h"

namespace sim {

std::string_view demoScenario() {
  return R"json({
  "samp": {
    "chatAnchor": 180,
    "commands": ["quit", "q", "save", "rs", "interior", "dl", "nametagstatus", "mem",
                 "audiomsg", "fpslimit", "headmove", "timestamp", "pagesize", "fontsize",
                 "ctd", "rcon", "hudscalefix", "testdw"],
    "recalls": ["/help", "hello everyone", "/pm 12 see you at the docks", "gg", "/stats"]
  },
  "registry": [
    {"command": "sfhelp", "ownerKind": 2, "owner": "SAMPFUNCS"},
    {"command": "fps", "ownerKind": 2, "owner": "FPSCounter"},
    {"command": "fpsreset", "ownerKind": 2, "owner": "FPSCounter"},
    {"command": "chatlog", "ownerKind": 2, "owner": "ChatLogger"},
    {"command": "sfver", "ownerKind": 2, "owner": "SAMPFUNCS"},
    {"command": "hp", "ownerKind": 1, "owner": "healthbar"},
    {"command": "hpcolor", "ownerKind": 1, "owner": "healthbar"},
    {"command": "speedo", "ownerKind": 1, "owner": "speedometer"},
    {"command": "helpme", "ownerKind": 1, "owner": "helper"}
  ],
  "steps": [
    {"repeat": 130},
    {"set": {"inputOpen": true, "inputText": ""}, "capture": "01-chat-open"},
    {"set": {"inputText": "/"}, "capture": "02-slash"},
    {"set": {"inputText": "/he"}, "capture": "03-typing-he"},
    {"set": {"cursor": [300, 262]}, "capture": "04-hover"},
    {"set": {"buttons": ["right"]}},
    {"set": {"buttons": []}, "capture": "05-after-right-click"},
    {"set": {"inputText": "", "cursor": [0, 0]}},
    {"set": {"inputText": "he"}, "capture": "06-recalls"}
  ]
})json";
}

}  // namespace sim
