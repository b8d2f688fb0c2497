// The SA-MP records' byte images, written at the plugin's offsets.
#include "game/records.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/samp_memory.h"

namespace sim {
namespace {

// The offset need not be aligned for T, hence memcpy rather than a cast pointer. T alone sets how
// many bytes are written, and nothing checks them against the record's end.
template <typename T>
void writeField(unsigned char* record, std::size_t offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

template <typename T>
T readField(const unsigned char* record, std::size_t offset) {
  T value{};
  std::memcpy(&value, record + offset, sizeof value);
  return value;
}

void writeTexts(unsigned char* input, const std::vector<std::string>& texts, std::size_t first,
                std::size_t field, std::size_t slots, const char* what) {
  // Checked before the first write, so a list that is too long leaves both the old texts and the
  // old count in place.
  if (texts.size() > slots) {
    throw std::invalid_argument(std::string("more ") + what + " than the record's " +
                                std::to_string(slots) + " slots");
  }
  // Clearing every slot removes the texts of a longer earlier list and gives each text shorter
  // than its field a terminator.
  std::memset(input + first, 0, field * slots);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::memcpy(input + first + field * i, texts[i].data(), std::min(texts[i].size(), field));
  }
}

}  // namespace

void setInputOpen(bool open) {
  // Passing the bool itself would write one byte and leave the flag's other three stale.
  writeField<std::int32_t>(game().input.get(), samp::kInputOpen, open ? 1 : 0);
}

void setInputText(std::string text) {
  // Replaces the string directly, without the front end call editBoxSetText makes; a pointer
  // editBoxGetText gave out earlier may no longer be valid.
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

// Leaves the name slots alone, so the count can disagree with them until the next setCommands.
void setCommandCount(std::uint32_t count) {
  writeField(game().input.get(), samp::kInputCommandCount, count);
}

void setRecallCount(std::int32_t count) {
  writeField(game().input.get(), samp::kInputRecallCount, count);
}

bool readInputOpen(const Game& state) {
  return readField<std::int32_t>(state.input.get(), samp::kInputOpen) != 0;
}

std::uint32_t readChatAnchor(const Game& state) {
  return readField<std::uint32_t>(state.chat.get(), samp::kChatAnchor);
}

std::vector<std::string> readRecalls(const Game& state) {
  // Clamping first keeps slot inside the record whatever setRecallCount wrote: -5 becomes 0 and
  // the loop never runs.
  const std::int32_t count = std::clamp(
      readField<std::int32_t>(state.input.get(), samp::kInputRecallCount), 0, samp::kRecallSlots);
  std::vector<std::string> lines;
  for (std::int32_t slot = 0; slot < count; ++slot) {
    const auto* field =
        reinterpret_cast<const char*>(state.input.get() + samp::kInputRecallLines +
                                      static_cast<std::size_t>(slot) * samp::kRecallLineField);
    // A line that fills its field has no terminator, so an unbounded read would run on into the
    // next slot. An empty slot still adds an empty string.
    lines.emplace_back(field, strnlen(field, samp::kRecallLineField));
  }
  return lines;
}

}  // namespace sim
