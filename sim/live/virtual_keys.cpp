// The physical keys' virtual-key codes.
#include "live/virtual_keys.h"

namespace sim {
namespace {

struct UsageKey {
  int usage;
  int vk;
};

// The keys that are not a run of letters, digits or function keys. Windows names both Shift,
// both Ctrl and both Alt keys by one code in its key messages.
constexpr UsageKey kKeys[] = {
    {0x28, kVkReturn},  {0x29, kVkEscape}, {0x2A, kVkBack},
    {0x2B, 0x09},  // Tab
    {0x2C, 0x20},  // Space
    {0x2D, 0xBD},       {0x2E, 0xBB},      {0x2F, 0xDB},
    {0x30, 0xDD},  // - = [ ]
    {0x31, 0xDC},       {0x32, 0xDC},      {0x33, 0xBA},
    {0x34, 0xDE},  // \ # ; '
    {0x35, 0xC0},       {0x36, 0xBC},      {0x37, 0xBE},
    {0x38, 0xBF},                                         // ` , . /
    {0x39, 0x14},                                         // Caps Lock
    {0x46, 0x2C},       {0x47, 0x91},      {0x48, 0x13},  // PrtSc ScrLk Pause
    {0x49, 0x2D},       {0x4A, kVkHome},   {0x4B, 0x21},  // Insert Home PgUp
    {0x4C, kVkDelete},  {0x4D, kVkEnd},    {0x4E, 0x22},  // Delete End PgDn
    {0x4F, kVkRight},   {0x50, kVkLeft},   {0x51, kVkDown},
    {0x52, kVkUp},      {0x53, 0x90},  // Num Lock
    {0x54, 0x6F},       {0x55, 0x6A},      {0x56, 0x6D},
    {0x57, 0x6B},                                         // keypad / * - +
    {0x58, kVkReturn},  {0x62, 0x60},      {0x63, 0x6E},  // keypad Enter 0 .
    {0x64, 0xE2},       {0x65, 0x5D},                     // <> (ISO) Menu
    {0xE0, kVkControl}, {0xE1, kVkShift},  {0xE2, kVkMenu},
    {0xE3, 0x5B},  // left Ctrl Shift Alt Win
    {0xE4, kVkControl}, {0xE5, kVkShift},  {0xE6, kVkMenu},
    {0xE7, 0x5C},  // right ones
};

constexpr int kUsageA = 0x04, kUsageZ = 0x1D;
constexpr int kUsage1 = 0x1E, kUsage0 = 0x27;  // the digit row runs 1 to 9, then 0
constexpr int kUsageF1 = 0x3A, kUsageF12 = 0x45;
constexpr int kUsageF13 = 0x68, kUsageF24 = 0x73;
constexpr int kUsageKeypad1 = 0x59, kUsageKeypad9 = 0x61;

}  // namespace

int virtualKeyOfUsage(int usage) {
  if (usage >= kUsageA && usage <= kUsageZ) return 'A' + (usage - kUsageA);
  if (usage >= kUsage1 && usage < kUsage0) return '1' + (usage - kUsage1);
  if (usage == kUsage0) return '0';
  if (usage >= kUsageF1 && usage <= kUsageF12) return kVkF1 + (usage - kUsageF1);
  if (usage >= kUsageF13 && usage <= kUsageF24) return kVkF13 + (usage - kUsageF13);
  if (usage >= kUsageKeypad1 && usage <= kUsageKeypad9) return kVkNumpad1 + (usage - kUsageKeypad1);
  for (const UsageKey& key : kKeys) {
    if (key.usage == usage) return key.vk;
  }
  return 0;
}

std::uint32_t keyMessage(int vk, bool down, bool altHeld) {
  const bool system = altHeld || vk == kVkMenu || vk == kVkF10;
  if (system) return down ? kWmSysKeyDown : kWmSysKeyUp;
  return down ? kWmKeyDown : kWmKeyUp;
}

std::int32_t keyLParam(bool down, bool repeat, bool altHeld) {
  std::uint32_t bits = 1;  // repeat count
  if (altHeld) bits |= kKeyContextBit;
  if (repeat || !down) bits |= kKeyPreviousBit;
  if (!down) bits |= kKeyTransitionBit;
  return static_cast<std::int32_t>(bits);
}

}  // namespace sim
