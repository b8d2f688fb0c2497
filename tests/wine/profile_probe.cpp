// Under Wine: each case of profile_cases.h through kernel32's own GetPrivateProfileStringA, on
// the case's file written to a folder of its own, so the simulated host's reader is held to what
// Wine gives. Prints each case that differs; exits 1 if any does.
// usage: profile_probe.exe FOLDER
#include <windows.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/profile_cases.h"

namespace {

std::string shown(const std::string& bytes) {
  std::string out;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out.push_back(c);
    } else {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02x", byte);
      out += escape;
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: profile_probe.exe FOLDER\n");
    return 2;
  }
  const std::string folder = argv[1];
  int differing = 0;
  int count = 0;
  for (const quorvel::test::ProfileCase& c : quorvel::test::profileCases()) {
    ++count;
    const std::string path = folder + "\\" + c.name + ".ini";
    DeleteFileA(path.c_str());
    if (!c.file.empty()) {
      std::ofstream out(path, std::ios::binary);
      out.write(c.file.data(), static_cast<std::streamsize>(c.file.size()));
      if (!out) {
        std::fprintf(stderr, "profile-probe: cannot write %s\n", path.c_str());
        return 2;
      }
    }
    std::vector<char> buffer(c.size + 1, 'X');
    const DWORD length = GetPrivateProfileStringA(c.section, c.key, c.fallback, buffer.data(),
                                                  static_cast<DWORD>(c.size), path.c_str());
    const std::string got(buffer.data(), c.size == 0 ? 0 : length);
    if (got != c.expected) {
      std::printf("profile-probe: %s: kernel32 gives \"%s\", the table expects \"%s\"\n", c.name,
                  shown(got).c_str(), shown(c.expected).c_str());
      ++differing;
    }
  }
  std::printf("profile-probe: %d of %d cases as the table expects under kernel32\n",
              count - differing, count);
  return differing == 0 ? 0 : 1;
}
