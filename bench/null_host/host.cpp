// The null host's state, its records and the tap.
#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "core/samp_memory.h"
#include "null_host/null_host.h"
#include "null_host/samp_module.h"

namespace nullhost {
namespace {

template <typename T>
void writeField(unsigned char* record, std::size_t offset, T value) {
  std::memcpy(record + offset, &value, sizeof value);
}

void writeTexts(const std::vector<std::string>& texts, std::size_t first, std::size_t field,
                std::size_t slots) {
  if (texts.size() > slots) throw std::invalid_argument("more texts than the record's slots");
  unsigned char* input = host.input.get();
  std::memset(input + first, 0, field * slots);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::memcpy(input + first + field * i, texts[i].data(), std::min(texts[i].size(), field));
  }
}

// Stands for the game object; only its address is looked at.
alignas(16) unsigned char gameObject[16];

}  // namespace

NullHost host;

void resetHost() {
  mapSampModule();
  host = NullHost{};
  host.input = std::make_unique<unsigned char[]>(samp::kInputRecordSize);
  host.chat = std::make_unique<unsigned char[]>(samp::kChatRecordSize);
  host.dialog = std::make_unique<unsigned char[]>(samp::kDialogRecordSize);
  EditBox* box = &host.editBox;
  std::memcpy(host.input.get() + samp::kInputEditBox, &box, sizeof box);
  GAME = reinterpret_cast<CGame*>(gameObject);
}

std::uintptr_t sampModuleBase() {
  return mapSampModule();
}

void setInputOpen(bool open) {
  writeField<std::int32_t>(host.input.get(), samp::kInputOpen, open ? 1 : 0);
}

void setInputText(std::string text) {
  host.editBox.text = std::move(text);
}

void setChatAnchor(std::uint32_t anchor) {
  writeField(host.chat.get(), samp::kChatAnchor, anchor);
}

void setCommands(const std::vector<std::string>& names) {
  writeTexts(names, samp::kInputCommandNames, samp::kCommandNameField, samp::kCommandSlots);
  writeField(host.input.get(), samp::kInputCommandCount, static_cast<std::uint32_t>(names.size()));
}

void setRecalls(const std::vector<std::string>& lines) {
  writeTexts(lines, samp::kInputRecallLines, samp::kRecallLineField, samp::kRecallSlots);
  writeField(host.input.get(), samp::kInputRecallCount, static_cast<std::int32_t>(lines.size()));
}

void record(const HostCall& call) {
  host.tap->calls.push_back(call);
}

void record(HostCall call, const std::string& text) {
  call.text = &host.tap->texts.emplace_back(text);
  host.tap->calls.push_back(call);
}

}  // namespace nullhost
