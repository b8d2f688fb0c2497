// The null host's SA-MP module: its edit box functions, recorded for the replay.
#include "null_host/samp_module.h"

#include "host/samp_memory.h"
#include "null_host/null_host.h"
#include "sampfuncs/module_stubs.h"

namespace nullhost {
namespace {

const char* EDITBOX_CALL editBoxGetText(void* editBox) {
  if (host.tap != nullptr) {
    HostCall c;
    c.op = HostOp::EditBoxGetText;
    c.self = editBox;
    record(c);
  }
  return static_cast<EditBox*>(editBox)->text.c_str();
}

void EDITBOX_CALL editBoxSetText(void* editBox, const char* text, int /*flag*/) {
  static_cast<EditBox*>(editBox)->text = text;
  if (host.tap != nullptr) {
    HostCall c;
    c.op = HostOp::EditBoxSetText;
    c.self = editBox;
    record(c, text);
  }
}

}  // namespace

std::uintptr_t mapSampModule() {
  static const std::uintptr_t base = sim::buildSampModule(&editBoxGetText, &editBoxSetText);
  return base;
}

}  // namespace nullhost
