// Composing host texts in kept buffers.
#include "panels/host_text.h"

const std::string& composeHostText(std::string& buffer, std::string_view head,
                                   std::string_view tail) {
  buffer.assign(head);
  buffer.append(tail);
  return buffer;
}
