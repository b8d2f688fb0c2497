// A file's identity: device and inode (volume and file index on Windows), else the normalised
// path of a name that is not there yet (or a device such as NUL that has no index).
#include "runner/output_names.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>

#if defined(_WIN32)
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace sim {
namespace {

namespace fs = std::filesystem;

// Tells whether two names of a run lead to the same file. findClash turns each output and input
// into an Identity through identityOf, and same compares them. An Identity is matched either by
// device and index, for a file the system can look up, or by normalised text for other names. It
// describes the file system at the moment of the call, so the answer holds only until files are
// made, moved or linked.
struct Identity {
  bool exists = false;
  bool regular = false;
  std::uint64_t device = 0;
  std::uint64_t index = 0;
  std::string normalised;  // when it does not exist, or has no index
};

// Resolves links in the part of the path that exists and tidies the rest as text: from /work, with
// no directory a there, "a/../t.json" and "t.json" both become "/work/t.json". A failed step falls
// back to the best text so far instead of throwing.
std::string normalise(const std::string& path) {
  std::error_code failure;
  fs::path absolute = fs::absolute(path, failure);
  if (failure) absolute = path;
  const fs::path canonical = fs::weakly_canonical(absolute, failure);
  std::string text = (failure ? absolute.lexically_normal() : canonical).string();
#if defined(_WIN32)
  // NTFS and FAT match names without regard to case.
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
#endif
  return text;
}

#if defined(_WIN32)
// The caller fills in normalised beforehand: when the system has no information for the handle,
// the identity comes back unchanged and is compared by that text.
Identity identify(HANDLE handle, Identity identity) {
  BY_HANDLE_FILE_INFORMATION information{};
  if (GetFileInformationByHandle(handle, &information) == 0) return identity;
  identity.exists = true;
  identity.regular = GetFileType(handle) == FILE_TYPE_DISK &&
                     (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  identity.device = information.dwVolumeSerialNumber;
  // Widened before the shift, since shifting a 32-bit value by 32 is undefined; high 1 and low 5
  // give 0x100000005.
  identity.index = (std::uint64_t{information.nFileIndexHigh} << 32U) | information.nFileIndexLow;
  identity.normalised.clear();
  return identity;
}

Identity identityOf(const NamedFile& file) {
  Identity identity;
  if (file.standard >= 0) {
    // This handle belongs to the C runtime's descriptor, so it is not closed here, unlike the one
    // opened below.
    const HANDLE handle = reinterpret_cast<HANDLE>(_get_osfhandle(file.standard));
    identity.normalised = "<standard " + std::to_string(file.standard) + ">";
    return handle == INVALID_HANDLE_VALUE ? identity : identify(handle, identity);
  }
  identity.normalised = normalise(file.path);
  const HANDLE handle =
      CreateFileA(file.path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return identity;
  identity = identify(handle, identity);
  CloseHandle(handle);
  return identity;
}
#else
Identity identityOf(const NamedFile& file) {
  Identity identity;
  struct stat status {};
  const bool found = file.standard >= 0 ? ::fstat(file.standard, &status) == 0
                                        : ::stat(file.path.c_str(), &status) == 0;
  if (!found) {
    identity.normalised = file.standard >= 0 ? std::string("<closed>") : normalise(file.path);
    return identity;
  }
  identity.exists = true;
  identity.regular = S_ISREG(status.st_mode);
  identity.device = static_cast<std::uint64_t>(status.st_dev);
  identity.index = static_cast<std::uint64_t>(status.st_ino);
  return identity;
}
#endif

bool same(const Identity& a, const Identity& b) {
  // One text is enough to compare as text: a new name against an existing file sets "/work/t.json"
  // against an empty string, so they differ.
  if (!a.normalised.empty() || !b.normalised.empty()) return a.normalised == b.normalised;
  return a.device == b.device && a.index == b.index;
}

}  // namespace

std::string findClash(const std::vector<NamedFile>& outputs, const std::vector<NamedFile>& inputs) {
  std::vector<Identity> written;
  written.reserve(outputs.size());
  for (const NamedFile& output : outputs)
    written.push_back(identityOf(output));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      if (same(written[i], written[j])) {
        return outputs[j].role + " and " + outputs[i].role +
               " name the same file: " + outputs[i].path;
      }
    }
  }
  for (const NamedFile& input : inputs) {
    const Identity read = identityOf(input);
    // An input that is missing has nothing to overwrite, so it is passed over too.
    if (!read.exists || !read.regular) continue;
    for (std::size_t i = 0; i < outputs.size(); ++i) {
      if (same(written[i], read))
        return outputs[i].role + " names " + input.role + ": " + input.path;
    }
  }
  return {};
}

}  // namespace sim
