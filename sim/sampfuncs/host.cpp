// The host's one state and its reset.
#include "sampfuncs/host.h"

#include <cstring>

#include "host/samp_memory.h"
#include "sampfuncs/samp_module.h"

CGame* GAME = nullptr;

namespace sim {
namespace {

std::unique_ptr<unsigned char[]> zeroedRecord(std::size_t size) {
  return std::make_unique<unsigned char[]>(size);  // value-initialised: all zero
}

// Stands for the game object; only its address is looked at.
alignas(16) unsigned char gameObject[16];

}  // namespace

Host& host() {
  static Host state;
  return state;
}

void resetHost() {
  mapSampModule();
  volatile std::uint8_t* gameByte = mapGameByte();
  Host& h = host();
  h = Host{};
  h.input = zeroedRecord(samp::kInputRecordSize);
  h.chat = zeroedRecord(samp::kChatRecordSize);
  h.dialog = zeroedRecord(samp::kDialogRecordSize);
  setNullHost(NullHost{});
  *gameByte = 0;
  setGamePresent(true);
}

void setNullHost(const NullHost& nulls) {
  Host& h = host();
  h.nulls = nulls;
  EditBox* box = nulls.editBox ? nullptr : &h.editBox;
  std::memcpy(h.input.get() + samp::kInputEditBox, &box, sizeof box);
}

void setGamePresent(bool present) {
  GAME = present ? reinterpret_cast<CGame*>(gameObject) : nullptr;
}

void setRegistry(std::vector<RegistryEntry> entries) {
  Host& h = host();
  h.registry = std::move(entries);
  h.owners.clear();
  for (const RegistryEntry& entry : h.registry) {
    if (entry.hasOwner) h.owners.push_back(Owner{entry.owner});
  }
}

void setGameByte(std::uint8_t value) {
  *mapGameByte() = value;
}

std::uintptr_t sampModuleBase() {
  return mapSampModule();
}

}  // namespace sim
