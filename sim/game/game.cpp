// The game's one state and its reset.
#include "game/game.h"

#include <cstring>

#include "game/samp_module.h"
#include "host/samp_memory.h"
#include "host/windows_codes.h"

CGame* GAME = nullptr;

namespace sim {
namespace {

std::unique_ptr<unsigned char[]> zeroedRecord(std::size_t size) {
  return std::make_unique<unsigned char[]>(size);  // value-initialised: all zero
}

// Stands for the game object; only its address is looked at.
alignas(16) unsigned char gameObject[16];

}  // namespace

Game gameState;

void resetGame() {
  sampModuleBase();
  mapGameByte();
  mapScreenSize();
  Game& g = game();
  g = Game{};
  g.input = zeroedRecord(samp::kInputRecordSize);
  g.chat = zeroedRecord(samp::kChatRecordSize);
  g.dialog = zeroedRecord(samp::kDialogRecordSize);
  setNullHost(NullHost{});
  setGameByte(0);
  setScreenSize(0, 0);
  setGamePresent(true);
}

void setNullHost(const NullHost& nulls) {
  Game& g = game();
  g.nulls = nulls;
  EditBox* box = nulls.editBox ? nullptr : &g.editBox;
  std::memcpy(g.input.get() + samp::kInputEditBox, &box, sizeof box);
}

void setGamePresent(bool present) {
  GAME = present ? reinterpret_cast<CGame*>(gameObject) : nullptr;
}

bool keyPressed(int vk) {
  const Game& g = game();
  return (vk == kVkLButton && g.leftPressed) || (vk == kVkRButton && g.rightPressed);
}

}  // namespace sim
