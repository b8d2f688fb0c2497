// Temporary file, write, rename: the output appears complete under its name, or not at all.
#include "runner/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

#if defined(_WIN32)
#include <io.h>
#include <process.h>
#include <windows.h>

#include "game/windows_error.h"
#else
#include <unistd.h>
#endif

namespace sim {
namespace {

namespace fs = std::filesystem;

constexpr int kNameAttempts = 100;

#if defined(_WIN32)
int processId() {
  return _getpid();
}
// O_EXCL: fails on any existing name, a link included, so nothing is written through one.
int createExclusive(const std::string& path) {
  return _open(path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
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
int processId() {
  return static_cast<int>(::getpid());
}
int createExclusive(const std::string& path) {
  constexpr mode_t kMode = 0666;  // less the umask, as any file the user makes
  return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, kMode);
}
std::FILE* openStream(int fd) {
  return ::fdopen(fd, "wb");
}
void closeDescriptor(int fd) {
  ::close(fd);
}
// Empty when done, else why not. rename() replaces the name itself: a link of that name is
// replaced, its target left alone.
std::string replace(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return {};
  return std::strerror(errno);
}
#endif

}  // namespace

OutputFile::OutputFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)) {
  const fs::path target(path_);
  std::error_code ignored;
  if (fs::is_directory(target, ignored)) {
    throw OutputError("cannot write " + what_ + " " + path_ + ": it is a directory");
  }
  const fs::path dir = target.parent_path();
  const std::string stem = "." + target.filename().string() + "." + std::to_string(processId());
  int error = 0;
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    const std::string name = stem + "-" + std::to_string(attempt) + ".tmp";
    const std::string candidate = dir.empty() ? name : (dir / name).string();
    const int fd = createExclusive(candidate);
    if (fd < 0) {
      error = errno;
      if (error == EEXIST) continue;
      break;
    }
    file_ = openStream(fd);
    if (file_ == nullptr) {
      error = errno;
      closeDescriptor(fd);
      std::remove(candidate.c_str());
      break;
    }
    temporary_ = candidate;
    return;
  }
  throw OutputError("cannot write " + what_ + " " + path_ + ": " + std::strerror(error));
}

OutputFile::~OutputFile() {
  if (file_ != nullptr) std::fclose(file_);
  if (!committed_ && !temporary_.empty()) std::remove(temporary_.c_str());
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
  const std::string failure = replace(temporary_, path_);
  if (!failure.empty()) throw OutputError("cannot write " + what_ + " " + path_ + ": " + failure);
  committed_ = true;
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
