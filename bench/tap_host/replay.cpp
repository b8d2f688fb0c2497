// The replay: a recorded frame's host calls made again from the array.
#include "game/samp_module.h"
#include "host/samp_memory.h"
#include "tap_host/host_call.h"

namespace taphost {
namespace {

// Walks a recording and makes its host calls again, in recorded order and on the objects they were
// recorded with, dropping what they return. An entry carries the operation, the object as an
// untyped pointer and the argument slots; the operation decides both the type the pointer is cast
// to and which slots are read. The slot layout is a contract with the code that fills the entries
// in sampfuncs_tap.cpp, so the two have to change together.
constexpr stTextRect kNoClip{-1.0F, -1.0F, -1.0F, -1.0F};  // what every Print is handed

}  // namespace

// The tap must not point at this same recording meanwhile: the calls made here would append to it
// while the loop is walking it. The recorded objects must still be alive, since an entry keeps
// only their addresses.
void replay(const Recording& recording) {
  // Read once for the whole replay; the edit box calls at the end of the switch are what needs it.
  const std::uintptr_t base = sim::sampModuleBase();
  for (const HostCall& c : recording.calls) {
    // A row's six calls first, as plain tests: predicted better than the switch's one indirect
    // jump, which keeps the limit tight.
    if (c.op == HostOp::DrawHeight) {
      static_cast<stFontInfo*>(c.self)->DrawHeight();
      continue;
    }
    if (c.op == HostOp::GetGame) {
      static_cast<SAMPFUNCS*>(c.self)->getGame();
      continue;
    }
    if (c.op == HostOp::GetCursorPos) {
      static_cast<SFGame*>(c.self)->getCursorPos();
      continue;
    }
    if (c.op == HostOp::GetRender) {
      static_cast<SAMPFUNCS*>(c.self)->getRender();
      continue;
    }
    if (c.op == HostOp::DrawBox) {
      static_cast<SFRender*>(c.self)->DrawBox(c.ints[0], c.ints[1], c.ints[2], c.ints[3],
                                              c.colors[0]);
      continue;
    }
    if (c.op == HostOp::Print) {
      // The text pointer is followed without a test, so an entry with this operation must have
      // been recorded with a text.
      static_cast<stFontInfo*>(c.self)->Print(*c.text, c.colors[0], c.x, c.y, c.a, c.b, kNoClip);
      continue;
    }
    switch (c.op) {
      case HostOp::GetGame:
        static_cast<SAMPFUNCS*>(c.self)->getGame();
        break;
      case HostOp::GetRender:
        static_cast<SAMPFUNCS*>(c.self)->getRender();
        break;
      case HostOp::GetSamp:
        static_cast<SAMPFUNCS*>(c.self)->getSAMP();
        break;
      case HostOp::IsConsoleOpened:
        static_cast<SAMPFUNCS*>(c.self)->isConsoleOpened();
        break;
      case HostOp::IsGtaMenuActive:
        static_cast<SFGame*>(c.self)->isGTAMenuActive();
        break;
      case HostOp::GetCursorPos:
        static_cast<SFGame*>(c.self)->getCursorPos();
        break;
      case HostOp::IsKeyPressed:
        static_cast<SFGame*>(c.self)->isKeyPressed(c.ints[0]);
        break;
      case HostOp::GetInput:
        static_cast<SFSAMP*>(c.self)->getInput();
        break;
      case HostOp::GetChat:
        static_cast<SFSAMP*>(c.self)->getChat();
        break;
      case HostOp::GetDialog:
        static_cast<SFSAMP*>(c.self)->getDialog();
        break;
      case HostOp::GetSampAddr:
        static_cast<SFSAMP*>(c.self)->getSAMPAddr();
        break;
      case HostOp::DrawHeight:
        static_cast<stFontInfo*>(c.self)->DrawHeight();
        break;
      case HostOp::DrawLength:
        // For a length, slot a holds the colour-tag switch.
        static_cast<stFontInfo*>(c.self)->DrawLength(*c.text, c.a);
        break;
      case HostOp::Print:
        static_cast<stFontInfo*>(c.self)->Print(*c.text, c.colors[0], c.x, c.y, c.a, c.b, kNoClip);
        break;
      case HostOp::PrintShadow:
        static_cast<stFontInfo*>(c.self)->PrintShadow(*c.text, c.colors[0], c.x, c.y, c.a, c.b,
                                                      kNoClip);
        break;
      case HostOp::DrawBox:
        static_cast<SFRender*>(c.self)->DrawBox(c.ints[0], c.ints[1], c.ints[2], c.ints[3],
                                                c.colors[0]);
        break;
      case HostOp::DrawBorderedBox:
        // The fifth int is the border width, which goes between the two colours: fill first,
        // border second.
        static_cast<SFRender*>(c.self)->DrawBorderedBox(c.ints[0], c.ints[1], c.ints[2], c.ints[3],
                                                        c.colors[0], c.ints[4], c.colors[1]);
        break;
      case HostOp::DrawLine:
        // Here the fifth int is the line width.
        static_cast<SFRender*>(c.self)->DrawLine(c.ints[0], c.ints[1], c.ints[2], c.ints[3],
                                                 c.ints[4], c.colors[0]);
        break;
      case HostOp::EditBoxGetText:
        // For the edit box calls, self is the box and not one of the API objects.
        samp::editBoxGetText(base, c.self);
        break;
      case HostOp::EditBoxSetText:
        samp::editBoxSetText(base, c.self, c.text->c_str());
        break;
    }
  }
}

}  // namespace taphost
