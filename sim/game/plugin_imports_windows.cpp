// The game's clock and window, reached by the plugin through its own kernel32 and user32 imports.
#include "game/plugin_imports.h"

#include <windows.h>

#include <cstring>

#include "game/windows.h"

namespace sim {
namespace {

// Makes a loaded module call the game for two Windows functions by overwriting slots in its import
// address table. bindPluginImports walks the mapped image from its DOS header to the import
// descriptors, looks up each named import in the redirect table and has writeSlot store the
// replacement's address. The clock's replacement reads the game's state at each call, so a later
// change shows without binding again.
DWORD WINAPI gameGetTickCount() {
  return game().clockMs;
}

HWND WINAPI gameGetForegroundWindow() {
  return static_cast<HWND>(foregroundWindow());
}

struct Redirect {
  const char* library;
  const char* function;
  const void* target;
};

const Redirect kRedirects[] = {
    {"kernel32.dll", "GetTickCount", reinterpret_cast<const void*>(&gameGetTickCount)},
    {"user32.dll", "GetForegroundWindow", reinterpret_cast<const void*>(&gameGetForegroundWindow)},
};

const Redirect* redirectFor(const char* library, const char* function) {
  for (const Redirect& redirect : kRedirects) {
    // Library names match in any letter case, as Windows treats them; function names must match
    // exactly.
    if (_stricmp(library, redirect.library) == 0 && std::strcmp(function, redirect.function) == 0)
      return &redirect;
  }
  return nullptr;
}

bool writeSlot(IMAGE_THUNK_DATA* slot, const void* target) {
  DWORD previous = 0;
  // The table may lie in read-only pages, so the slot is made writable for the store and its old
  // protection is then put back.
  if (VirtualProtect(slot, sizeof *slot, PAGE_READWRITE, &previous) == 0) return false;
  slot->u1.Function = reinterpret_cast<ULONG_PTR>(target);
  VirtualProtect(slot, sizeof *slot, previous, &previous);
  return true;
}

}  // namespace

int bindPluginImports(void* module) noexcept {
  auto* const image = static_cast<unsigned char*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(image);
  if (dos->e_magic != IMAGE_DOS_SIGNATURE) return -1;
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(image + dos->e_lfanew);
  if (nt->Signature != IMAGE_NT_SIGNATURE) return -1;
  const IMAGE_DATA_DIRECTORY& imports =
      nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (imports.VirtualAddress == 0) return 0;

  int bound = 0;
  for (auto* library =
           reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(image + imports.VirtualAddress);
       library->Name != 0; ++library) {
    const char* libraryName = reinterpret_cast<const char*>(image + library->Name);
    // The name table lists what each slot of the address table was bound to; without it the
    // slots cannot be told apart.
    if (library->OriginalFirstThunk == 0) continue;
    const auto* names =
        reinterpret_cast<const IMAGE_THUNK_DATA*>(image + library->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(image + library->FirstThunk);
    // The two arrays run in parallel: the loader has overwritten the slots with addresses, so
    // entry i of the names tells what slot i leads to.
    for (; names->u1.AddressOfData != 0; ++names, ++slots) {
      // An import by ordinal carries a number, not the offset of a name.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal)) continue;
      const auto* byName =
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(image + names->u1.AddressOfData);
      const Redirect* redirect =
          redirectFor(libraryName, reinterpret_cast<const char*>(byName->Name));
      if (redirect == nullptr) continue;
      // Slots rewritten before a failure stay redirected.
      if (!writeSlot(slots, redirect->target)) return -1;
      ++bound;
    }
  }
  return bound;
}

}  // namespace sim
