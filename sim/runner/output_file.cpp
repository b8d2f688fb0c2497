// A stream is written where it is; a file appears complete under its name, or not at all, with the
// permission bits it had.
#include "runner/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#include "runner/temporary_files.h"

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>

#include "game/windows_error.h"
#else
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#endif

namespace sim {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;

// A path looked at before writing: a stream, opened (or why not), or a file to write whole.
struct Opened {
  bool stream = false;
  int fd = -1;
  std::string failure;  // a stream that cannot be opened, or a file that is refused already
};

// What a temporary name gave: a descriptor, a name already taken, or why not.
struct Created {
  int fd = -1;
  bool taken = false;
  std::string failure;
};

#if defined(_WIN32)
// The console handler runs on a thread of its own; there is nothing to hold back.
struct SignalsHeld {
  SignalsHeld() {}  // NOLINT(modernize-use-equals-default): a user-provided one, never "unused"
};

int processId() {
  return _getpid();
}
// Opening an existing name tells a device (NUL, CON) or a pipe from a file on disk, and refuses
// now, not after the run, a file that cannot be written.
Opened openTarget(const std::string& path) {
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return {};
    return {false, -1, windowsError(error)};
  }
  if (GetFileType(handle) == FILE_TYPE_DISK) {
    CloseHandle(handle);
    return {};
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return {true, -1, std::strerror(errno)};
  }
  return {true, fd, {}};
}
// CREATE_NEW fails on any existing name, a link included, so nothing is written through one;
// FILE_SHARE_DELETE lets the console handler remove it while it is open.
Created createExclusive(const std::string& path, const std::string& replacing) {
  (void)replacing;  // the read-only attribute refused the target already
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    return {-1, error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS, windowsError(error)};
  }
  const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(handle), _O_WRONLY | _O_BINARY);
  if (fd < 0) {
    CloseHandle(handle);
    return {-1, false, std::strerror(errno)};
  }
  return {fd, false, {}};
}
std::FILE* openStream(int fd) {
  return _fdopen(fd, "wb");
}
void closeDescriptor(int fd) {
  _close(fd);
}
// Empty when done, else why not.
std::string replace(const std::string& from, const std::string& to) {
  if (MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING) != 0) return {};
  return windowsError(GetLastError());
}
#else
class SignalsHeld {
 public:
  SignalsHeld() {
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, &saved_);
  }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;
  ~SignalsHeld() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }

 private:
  sigset_t saved_{};
};

int processId() {
  return static_cast<int>(::getpid());
}
// The descriptor that /dev/stdout, /dev/stderr, /dev/fd/N or /proc/self/fd/N names, else -1. Such
// a path is a descriptor the caller opened: duplicated, it keeps its offset and its mode (opened
// again, a socket would refuse, and a file would start over at its beginning).
int namedDescriptor(const std::string& path) {
  if (path == "/dev/stdout") return STDOUT_FILENO;
  if (path == "/dev/stderr") return STDERR_FILENO;
  constexpr int kLargest = 1 << 20;
  for (const std::string prefix : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.size() <= prefix.size() || path.compare(0, prefix.size(), prefix) != 0) continue;
    int number = 0;
    for (std::size_t i = prefix.size(); i < path.size(); ++i) {
      if (path[i] < '0' || path[i] > '9' || number > kLargest) return -1;
      number = number * 10 + (path[i] - '0');
    }
    return number;
  }
  return -1;
}
Opened openTarget(const std::string& path) {
  const int named = namedDescriptor(path);
  if (named >= 0) {
    const int fd = ::fcntl(named, F_DUPFD_CLOEXEC, 0);
    return {true, fd, fd < 0 ? std::strerror(errno) : std::string()};
  }
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) return {};
  // A FIFO waits here for its reader, as any writer of one does.
  const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC);
  return {true, fd, fd < 0 ? std::strerror(errno) : std::string()};
}
// O_EXCL: fails on any existing name, a link included, so nothing is written through one. A new
// file gets 0666 less the umask, as any file the user makes; a replacement the bits of the file it
// replaces (created no wider, then set exactly).
Created createExclusive(const std::string& path, const std::string& replacing) {
  struct stat old {};
  const bool replaces = ::stat(replacing.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  constexpr mode_t kPermissions = 0777;
  const mode_t mode = replaces ? (old.st_mode & kPermissions) : 0666;
  const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
  if (fd < 0) return {-1, errno == EEXIST, std::strerror(errno)};
  if (replaces) (void)::fchmod(fd, mode);
  return {fd, false, {}};
}
std::FILE* openStream(int fd) {
  return ::fdopen(fd, "wb");
}
void closeDescriptor(int fd) {
  ::close(fd);
}
// Empty when done, else why not.
std::string replace(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return std::strerror(errno);
}
#endif

// What the temporary file replaces: the path, or for a link to a file, the file it leads to (a
// link that leads nowhere is itself replaced, never followed to make a file).
std::string replacedFile(const std::string& path) {
  std::error_code failure;
  if (!fs::is_symlink(path, failure) || !fs::exists(path, failure)) return path;
  const fs::path target = fs::canonical(path, failure);
  return failure ? path : target.string();
}

}  // namespace

OutputFile::OutputFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)) {
  std::error_code ignored;
  if (fs::is_directory(path_, ignored)) {
    throw OutputError("cannot write " + what_ + " " + path_ + ": it is a directory");
  }
  Opened opened = openTarget(path_);
  if (!opened.failure.empty()) {
    throw OutputError("cannot write " + what_ + " " + path_ + ": " + opened.failure);
  }
  if (opened.stream) {
    file_ = openStream(opened.fd);
    if (file_ == nullptr) {
      const int error = errno;
      closeDescriptor(opened.fd);
      throw OutputError("cannot write " + what_ + " " + path_ + ": " + std::strerror(error));
    }
    return;
  }
  target_ = replacedFile(path_);
  const fs::path target(target_);
  createTemporary(target_, target.parent_path().string());
}

void OutputFile::createTemporary(const std::string& target, const std::string& beside) {
  const std::string stem =
      "." + fs::path(target).filename().string() + "." + std::to_string(processId());
  std::string failure;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = stem + "-" + std::to_string(attempt) + ".tmp";
    const std::string candidate = beside.empty() ? name : (fs::path(beside) / name).string();
    Created created;
    {
      const SignalsHeld held;  // none between the file's making and its keeping
      created = createExclusive(candidate, target);
      if (created.fd >= 0) slot_ = keepTemporaryFile(candidate.c_str());
    }
    if (created.fd < 0) {
      failure = created.failure;
      if (created.taken) continue;
      break;
    }
    if (slot_ < 0) {
      closeDescriptor(created.fd);
      std::remove(candidate.c_str());
      failure = "too long a path, or too many outputs at once";
      break;
    }
    file_ = openStream(created.fd);
    if (file_ == nullptr) {
      failure = std::strerror(errno);
      closeDescriptor(created.fd);
      std::remove(candidate.c_str());
      forgetTemporaryFile(slot_);
      slot_ = -1;
      break;
    }
    temporary_ = candidate;
    return;
  }
  throw OutputError("cannot write " + what_ + " " + path_ + ": " + failure);
}

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !temporary_.empty()) std::remove(temporary_.c_str());
  forgetTemporaryFile(slot_);
}

OutputError OutputFile::writeError() const {
  return OutputError("cannot write " + what_ + " " + path_);
}

void OutputFile::commit() {
  stream_.flush();
  const bool written = !stream_.fail() && std::ferror(file_) == 0;
  const int closed = std::fclose(file_);
  file_ = nullptr;
  if (!written || closed != 0) throw writeError();
  committed_ = true;
  if (temporary_.empty()) return;
  const std::string failure = replace(temporary_, target_);
  if (!failure.empty()) {
    committed_ = false;
    throw OutputError("cannot write " + what_ + " " + path_ + ": " + failure);
  }
  forgetTemporaryFile(slot_);
  slot_ = -1;
}

OutputFile::FileBuffer::int_type OutputFile::FileBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return std::fputc(traits_type::to_char_type(c), file_) == EOF ? traits_type::eof() : c;
}

std::streamsize OutputFile::FileBuffer::xsputn(const char* bytes, std::streamsize count) {
  return static_cast<std::streamsize>(
      std::fwrite(bytes, 1, static_cast<std::size_t>(count), file_));
}

int OutputFile::FileBuffer::sync() {
  return std::fflush(file_) == 0 ? 0 : -1;
}

}  // namespace sim
