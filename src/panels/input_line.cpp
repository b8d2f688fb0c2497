// Writing the chat input line.
#include "panels/input_line.h"

#include <string>

#include "host/plugin_handles.h"
#include "host/samp_memory.h"

void setInputText(std::string_view head, std::string_view tail) {
  // The edit box wants a zero-terminated text; a kept buffer spares an allocation per click.
  static std::string terminated;
  terminated.assign(head);
  terminated.append(tail);
  SFSAMP* samp = pluginHandles.sampfuncs->getSAMP();
  if (samp == nullptr) return;
  const stInputInfo* input = samp->getInput();
  if (input == nullptr) return;
  void* editBox = samp::editBox(input);
  if (editBox == nullptr) return;
  samp::editBoxSetText(samp->getSAMPAddr(), editBox, terminated.c_str());
}
