// The simulated host's records, written through the byte-image writers.
#include "sampfuncs/records.h"

#include "sampfuncs/record_image.h"

namespace sim {

void setInputOpen(bool open) {
  image::writeInputOpen(host().input.get(), open);
}
void setInputText(std::string text) {
  // The text lives in the host's edit box object, not in the input record, so no byte-image writer
  // is involved. A pointer taken from the old text must not be used afterwards.
  host().editBox.text = std::move(text);
}
void setChatAnchor(std::uint32_t anchor) {
  image::writeChatAnchor(host().chat.get(), anchor);
}
void setDialogOpen(bool open) {
  image::writeDialogOpen(host().dialog.get(), open);
}
void setCommands(const std::vector<std::string>& names) {
  image::writeCommands(host().input.get(), names);
}
void setRecalls(const std::vector<std::string>& lines) {
  image::writeRecalls(host().input.get(), lines);
}
// Call after setCommands, which writes the count too and would replace this one.
void setCommandCount(std::uint32_t count) {
  image::writeCommandCount(host().input.get(), count);
}
void setRecallCount(std::int32_t count) {
  image::writeRecallCount(host().input.get(), count);
}

}  // namespace sim
