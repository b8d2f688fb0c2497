// The null host's state, its records and the tap.
#include <cstring>

#include "host/samp_memory.h"
#include "null_host/null_host.h"
#include "null_host/samp_module.h"
#include "sampfuncs/record_image.h"

namespace nullhost {
namespace {

// Stands for the game object; only its address is looked at.
alignas(16) unsigned char gameObject[16];

}  // namespace

NullHost host;

void resetHost() {
  // Mapped first: if this throws, the old host is still whole.
  mapSampModule();
  // Drops the registry, its owners and the tap, so pointers to earlier owners or records are dead
  // from here on.
  host = NullHost{};
  host.input = std::make_unique<unsigned char[]>(samp::kInputRecordSize);
  host.chat = std::make_unique<unsigned char[]>(samp::kChatRecordSize);
  host.dialog = std::make_unique<unsigned char[]>(samp::kDialogRecordSize);
  // `host` is a global that is assigned over and never moved, so the address written into the
  // input record stays right.
  EditBox* box = &host.editBox;
  std::memcpy(host.input.get() + samp::kInputEditBox, &box, sizeof box);
  GAME = reinterpret_cast<CGame*>(gameObject);
}

std::uintptr_t sampModuleBase() {
  return mapSampModule();
}

void setInputOpen(bool open) {
  sim::image::writeInputOpen(host.input.get(), open);
}

// Writes the text directly, not through the module's edit box function, so the tap sees no call.
void setInputText(std::string text) {
  host.editBox.text = std::move(text);
}

void setChatAnchor(std::uint32_t anchor) {
  sim::image::writeChatAnchor(host.chat.get(), anchor);
}

void setCommands(const std::vector<std::string>& names) {
  sim::image::writeCommands(host.input.get(), names);
}

void setRecalls(const std::vector<std::string>& lines) {
  sim::image::writeRecalls(host.input.get(), lines);
}

// The tap must be set; callers check it first.
void record(const HostCall& call) {
  host.tap->calls.push_back(call);
}

// The call points at the tap's copy, as the caller's string may be gone by the time the recording
// is read.
void record(HostCall call, const std::string& text) {
  call.text = &host.tap->texts.emplace_back(text);
  host.tap->calls.push_back(call);
}

}  // namespace nullhost
