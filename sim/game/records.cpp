// The SA-MP records' byte images, written at the plugin's offsets.
#include "game/records.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/samp_memory.h"

namespace sim {
namespace {

template <typename T>
void writeField(unsigned char* record, std::size_t offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

void writeTexts(unsigned char* input, const std::vector<std::string>& texts, std::size_t first,
                std::size_t field, std::size_t slots, const char* what) {
  if (texts.size() > slots) {
    throw std::invalid_argument(std::string("more ") + what + " than the record's " +
                                std::to_string(slots) + " slots");
  }
  std::memset(input + first, 0, field * slots);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::memcpy(input + first + field * i, texts[i].data(), std::min(texts[i].size(), field));
  }
}

}  // namespace

void setInputOpen(bool open) {
  writeField<std::int32_t>(game().input.get(), samp::kInputOpen, open ? 1 : 0);
}

void setInputText(std::string text) {
  game().editBox.text = std::move(text);
}

void setChatAnchor(std::uint32_t anchor) {
  writeField(game().chat.get(), samp::kChatAnchor, anchor);
}

void setDialogOpen(bool open) {
  writeField<std::int32_t>(game().dialog.get(), samp::kDialogOpen, open ? 1 : 0);
}

void setCommands(const std::vector<std::string>& names) {
  writeTexts(game().input.get(), names, samp::kInputCommandNames, samp::kCommandNameField,
             samp::kCommandSlots, "commands");
  setCommandCount(static_cast<std::uint32_t>(names.size()));
}

void setRecalls(const std::vector<std::string>& lines) {
  writeTexts(game().input.get(), lines, samp::kInputRecallLines, samp::kRecallLineField,
             samp::kRecallSlots, "recalls");
  setRecallCount(static_cast<std::int32_t>(lines.size()));
}

void setCommandCount(std::uint32_t count) {
  writeField(game().input.get(), samp::kInputCommandCount, count);
}

void setRecallCount(std::int32_t count) {
  writeField(game().input.get(), samp::kInputRecallCount, count);
}

}  // namespace sim
