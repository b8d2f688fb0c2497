// Typed readers over the SA-MP client's records and the game's memory.
#include "host/samp_memory.h"

#include <algorithm>
#include <cstring>

namespace samp {
namespace {

const unsigned char* bytesOf(const void* record) {
  return static_cast<const unsigned char*>(record);
}

// The offset counts bytes, and nothing here checks it against the record's size. T must be
// trivially copyable because its bytes are copied straight in. The chat anchor, four bytes at 302,
// shows why a plain pointer cast would not do.
template <typename T>
T readField(const void* record, std::size_t offset) {
  T value;
  std::memcpy(&value, bytesOf(record) + offset, sizeof value);  // records are not aligned for us
  return value;
}

// A zero-terminated text that may fill its whole field without a terminator.
std::string_view textField(const void* record, std::size_t offset, std::size_t fieldSize) {
  const auto* text = reinterpret_cast<const char*>(bytesOf(record) + offset);
  // The search stops at the field's end, so a full field yields all its bytes rather than running
  // into the next one. The view points into the record and changes with it.
  const auto* end = static_cast<const char*>(std::memchr(text, 0, fieldSize));
  return {text, end != nullptr ? static_cast<std::size_t>(end - text) : fieldSize};
}

}  // namespace

void* editBox(const stInputInfo* input) {
  return readField<void*>(input, kInputEditBox);
}

bool inputOpen(const stInputInfo* input) {
  return readField<std::int32_t>(input, kInputOpen) != 0;
}

// The count is unsigned, so a stored 0xFFFFFFFF also comes out as 144.
std::uint32_t commandCount(const stInputInfo* input) {
  return std::min(readField<std::uint32_t>(input, kInputCommandCount), kCommandSlots);
}

// The slot is not checked: keep it below commandCount(). The last, 143, covers bytes 5307 to 5339,
// just short of the count at 5340.
std::string_view commandName(const stInputInfo* input, std::uint32_t slot) {
  return textField(input, kInputCommandNames + kCommandNameField * slot, kCommandNameField);
}

// Signed, so both ends are clamped: -1 becomes 0, 50 becomes 11.
std::int32_t recallCount(const stInputInfo* input) {
  return std::clamp(readField<std::int32_t>(input, kInputRecallCount), 0, kRecallSlots);
}

// A negative slot would turn into a huge offset in the cast.
std::string_view recallLine(const stInputInfo* input, std::int32_t slot) {
  return textField(input, kInputRecallLines + kRecallLineField * static_cast<std::size_t>(slot),
                   kRecallLineField);
}

// Bytes after a name's terminator are included; a count of 2 gives 66 bytes.
std::string_view commandNameFields(const stInputInfo* input, std::uint32_t count) {
  return {reinterpret_cast<const char*>(bytesOf(input) + kInputCommandNames),
          kCommandNameField * std::min(count, kCommandSlots)};
}

std::string_view recallLineFields(const stInputInfo* input, std::int32_t count) {
  return {reinterpret_cast<const char*>(bytesOf(input) + kInputRecallLines),
          kRecallLineField * static_cast<std::size_t>(std::clamp(count, 0, kRecallSlots))};
}

std::uint32_t chatAnchor(const stChatInfo* chat) {
  return readField<std::uint32_t>(chat, kChatAnchor);
}

bool dialogOpen(const stDialogInfo* dialog) {
  return readField<std::int32_t>(dialog, kDialogOpen) != 0;
}

const char* editBoxGetText(std::uintptr_t sampBase, void* editBox) {
  const auto getText = reinterpret_cast<EditBoxGetTextFn>(sampBase + kEditBoxGetText);
  return getText(editBox);
}

void editBoxSetText(std::uintptr_t sampBase, void* editBox, const char* text) {
  const auto setText = reinterpret_cast<EditBoxSetTextFn>(sampBase + kEditBoxSetText);
  setText(editBox, text, 0);
}

bool gameBlocksKeyInput() {
  // Volatile makes every call read the byte afresh.
  return *reinterpret_cast<const volatile std::uint8_t*>(kKeyInputGateAddress) ==
         kKeyInputBlockedByte;
}

ScreenSize screenSize() {
  return {*reinterpret_cast<const volatile std::int32_t*>(kScreenWidthAddress),
          *reinterpret_cast<const volatile std::int32_t*>(kScreenHeightAddress)};
}

}  // namespace samp
