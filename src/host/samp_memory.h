// The SA-MP client's records, its edit box functions and the game's memory, at the fixed offsets
// and addresses of the client build SAMPFUNCS serves. Every such number lives here, with a typed
// reader; the catalogue, the panels, the frame hook and the key tracker read the records through
// these alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/sampfuncs.h"

// Calling convention of the edit box's member functions: the edit box travels as `this` (in ecx
// on 32-bit Windows). Our callers are free functions, which pedantic GCC flags as an extension:
// declare them with __extension__.
#if defined(_WIN32) && defined(__i386__)
#define EDITBOX_CALL __attribute__((thiscall))
#else
#define EDITBOX_CALL
#endif

namespace samp {

// stInputInfo, the chat input line
constexpr std::size_t kInputEditBox = 8;          // pointer to the line's edit box
constexpr std::size_t kInputCommandNames = 588;   // first command name field
constexpr std::size_t kCommandNameField = 33;     // bytes per command name, terminator included
constexpr std::size_t kInputCommandCount = 5340;  // uint32
constexpr std::size_t kInputOpen = 5344;          // int32, non-zero while the line is open
constexpr std::size_t kInputRecallLines = 5477;   // first recall line field
constexpr std::size_t kRecallLineField = 129;     // bytes per recall line, terminator included
constexpr std::size_t kInputRecallCount = 6900;   // int32, signed
constexpr std::size_t kInputRecordSize = 6904;    // bytes the plugin may read

// Slots that fit between the first field and the count behind them.
constexpr std::uint32_t kCommandSlots =
    (kInputCommandCount - kInputCommandNames) / kCommandNameField;
constexpr std::int32_t kRecallSlots = (kInputRecallCount - kInputRecallLines) / kRecallLineField;
static_assert(kCommandSlots == 144 && kRecallSlots == 11);

// stChatInfo, the chat window
constexpr std::size_t kChatAnchor = 302;  // uint32, vertical screen position
constexpr std::size_t kChatRecordSize = 306;

// stDialogInfo
constexpr std::size_t kDialogOpen = 40;  // int32, non-zero while a dialog is shown
constexpr std::size_t kDialogRecordSize = 44;

// Edit box member functions, as offsets from the SA-MP module's load address.
constexpr std::uintptr_t kEditBoxGetText = 0x81030;
constexpr std::uintptr_t kEditBoxSetText = 0x80F60;
__extension__ using EditBoxGetTextFn = const char * (EDITBOX_CALL*)(void* editBox);
__extension__ using EditBoxSetTextFn =
    void(EDITBOX_CALL*)(void* editBox, const char* text, int flag);

// A byte of the game's own code that gates its key input: while it holds kKeyInputBlockedByte (a
// NOP in place of its instruction), the game takes no key input.
constexpr std::uintptr_t kKeyInputGateAddress = 0x541DF5;
constexpr std::uint8_t kKeyInputBlockedByte = 0x90;

// The game's resolution (RsGlobal's maximum width and height), int32 pixels.
constexpr std::uintptr_t kScreenWidthAddress = 0xC17044;
constexpr std::uintptr_t kScreenHeightAddress = 0xC17048;

void* editBox(const stInputInfo* input);
bool inputOpen(const stInputInfo* input);
std::uint32_t commandCount(const stInputInfo* input);  // at most kCommandSlots
std::string_view commandName(const stInputInfo* input, std::uint32_t slot);  // within its field
std::int32_t recallCount(const stInputInfo* input);                          // 0 to kRecallSlots
std::string_view recallLine(const stInputInfo* input, std::int32_t slot);    // within its field
// The fields of the first `count` command names or recall lines, every byte: what the panels'
// kept rows are compared with.
std::string_view commandNameFields(const stInputInfo* input, std::uint32_t count);
std::string_view recallLineFields(const stInputInfo* input, std::int32_t count);

std::uint32_t chatAnchor(const stChatInfo* chat);
bool dialogOpen(const stDialogInfo* dialog);

// The edit box functions of the module loaded at `sampBase`.
const char* editBoxGetText(std::uintptr_t sampBase, void* editBox);
void editBoxSetText(std::uintptr_t sampBase, void* editBox, const char* text);

// The gate byte holds kKeyInputBlockedByte: the game takes no key input, nor does the key table.
bool gameBlocksKeyInput();

// The game's screen size, as the game keeps it: not checked here.
struct ScreenSize {
  std::int32_t width;
  std::int32_t height;
};
ScreenSize screenSize();

}  // namespace samp
