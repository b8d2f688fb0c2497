// Async-signal-safe by construction: fixed buffers in static storage, lock-free flags, and only
// unlink() (DeleteFileA on Windows) in the handler, which then ends the process as the signal's
// default would. No pattern sweep at start: another run's temporary files are never touched.
#include "runner/temporary_files.h"

#include <atomic>
#include <csignal>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace sim {
namespace {

constexpr int kSlots = 8;  // the trace, the GIF, a picture at a time, with room to spare
constexpr std::size_t kPathBytes = 4096;

struct Slot {
  char path[kPathBytes];
  std::atomic<bool> taken;  // being claimed or forgotten
  std::atomic<bool> kept;   // path is complete: the handler may remove it
};
static_assert(std::atomic<bool>::is_always_lock_free, "the signal handler reads these flags");

Slot slots[kSlots];

void removeKept() {
  for (Slot& slot : slots) {
    if (!slot.kept.load(std::memory_order_acquire)) continue;
#if defined(_WIN32)
    DeleteFileA(slot.path);  // opened with FILE_SHARE_DELETE: gone when the process ends
#else
    ::unlink(slot.path);
#endif
  }
}

#if defined(_WIN32)
// Ends as a POSIX shell reports the signal that stands for the event: 130 for Ctrl+C or
// Ctrl+Break (SIGINT), 129 for a console closed, a logoff or a shutdown (SIGHUP). Terminated,
// as a signal ends a process: no exit handler runs while the main thread may hold a stdio lock.
BOOL WINAPI onConsoleEvent(DWORD event) {
  removeKept();
  constexpr UINT kInterrupted = 128 + 2;
  constexpr UINT kHungUp = 128 + 1;
  const bool interrupt = event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT;
  TerminateProcess(GetCurrentProcess(), interrupt ? kInterrupted : kHungUp);
  return TRUE;
}
#else
extern "C" void onSignal(int signal) {
  removeKept();
  // The default action again, raised: it ends the process once this handler returns.
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  sigaction(signal, &fallback, nullptr);
  ::raise(signal);
}
#endif

}  // namespace

int keepTemporaryFile(const char* path) {
  const std::size_t length = std::strlen(path);
  if (length >= kPathBytes) return -1;
  for (int i = 0; i < kSlots; ++i) {
    Slot& slot = slots[i];
    bool expected = false;
    if (!slot.taken.compare_exchange_strong(expected, true)) continue;
    std::memcpy(slot.path, path, length + 1);
    slot.kept.store(true, std::memory_order_release);
    return i;
  }
  return -1;
}

void forgetTemporaryFile(int slot) {
  if (slot < 0 || slot >= kSlots) return;
  slots[slot].kept.store(false, std::memory_order_release);
  slots[slot].taken.store(false, std::memory_order_release);
}

void removeTemporaryFilesOnSignals() {
#if defined(_WIN32)
  SetConsoleCtrlHandler(onConsoleEvent, TRUE);
#else
  constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : kSignals)
    sigaddset(&action.sa_mask, signal);  // one removal at a time, then the first signal's end
  for (const int signal : kSignals) {
    struct sigaction old {};
    if (sigaction(signal, nullptr, &old) != 0 || old.sa_handler == SIG_IGN) continue;
    sigaction(signal, &action, nullptr);
  }
#endif
}

}  // namespace sim
