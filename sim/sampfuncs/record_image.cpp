// Byte-image writers for the SA-MP records.
#include "sampfuncs/record_image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "host/samp_memory.h"

namespace sim::image {
namespace {

template <typename T>
void writeField(unsigned char* record, std::size_t offset, T value) {
  // Copied as bytes because record + offset need not be aligned for T. The size of T decides how
  // many bytes change, so T must match the field's width.
  std::memcpy(record + offset, &value, sizeof value);
}

void writeTexts(unsigned char* input, const std::vector<std::string>& texts, std::size_t first,
                std::size_t field, std::size_t slots, const char* what) {
  // Checked before the first byte changes, so a list that is too long leaves the old texts and,
  // since the callers write the count afterwards, the old count.
  if (texts.size() > slots) {
    throw std::invalid_argument(std::string("more ") + what + " than the record's " +
                                std::to_string(slots) + " slots");
  }
  // Clears every slot, not just those to be filled: a shorter list leaves no old texts behind, and
  // a text shorter than its field is followed by zeros.
  std::memset(input + first, 0, field * slots);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::memcpy(input + first + field * i, texts[i].data(), std::min(texts[i].size(), field));
  }
}

}  // namespace

void writeInputOpen(unsigned char* input, bool open) {
  writeField<std::int32_t>(input, samp::kInputOpen, open ? 1 : 0);
}

void writeChatAnchor(unsigned char* chat, std::uint32_t anchor) {
  writeField(chat, samp::kChatAnchor, anchor);
}

void writeDialogOpen(unsigned char* dialog, bool open) {
  writeField<std::int32_t>(dialog, samp::kDialogOpen, open ? 1 : 0);
}

void writeCommands(unsigned char* input, const std::vector<std::string>& names) {
  writeTexts(input, names, samp::kInputCommandNames, samp::kCommandNameField, samp::kCommandSlots,
             "commands");
  writeCommandCount(input, static_cast<std::uint32_t>(names.size()));
}

void writeRecalls(unsigned char* input, const std::vector<std::string>& lines) {
  writeTexts(input, lines, samp::kInputRecallLines, samp::kRecallLineField, samp::kRecallSlots,
             "recalls");
  writeRecallCount(input, static_cast<std::int32_t>(lines.size()));
}

// Sets the count alone, so it can differ from the number of filled slots; writeCommands sets both
// again.
void writeCommandCount(unsigned char* input, std::uint32_t count) {
  writeField(input, samp::kInputCommandCount, count);
}

void writeRecallCount(unsigned char* input, std::int32_t count) {
  writeField(input, samp::kInputRecallCount, count);
}

}  // namespace sim::image
