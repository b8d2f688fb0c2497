// What the simulated host reads of the path named as the ini file: a regular file whole, and
// nothing, at once, of anything else (kernel32 under Wine gives the defaults for a FIFO).
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "game/profile.h"

namespace {

namespace fs = std::filesystem;

enum class Kind { Regular, Link, Fifo, Folder, Missing, DeviceLink };

struct FileCase {
  const char* name;
  Kind kind;
  std::string expected;
};

// What gtest lists beside the case's name, the same on every run.
void PrintTo(const FileCase& c, std::ostream* out) {
  *out << c.name;
}

class ProfileFile : public ::testing::TestWithParam<FileCase> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "profile-file-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }
  fs::path folder_;
};

const std::string kContent = "[overlay]\nwebsite = x\n" + std::string(70000, ';');

TEST_P(ProfileFile, ReadsOnlyRegularFiles) {
  const FileCase& c = GetParam();
  const fs::path path = folder_ / "quorvel.ini";
  const fs::path target = folder_ / "target.ini";
  std::ofstream(target, std::ios::binary) << kContent;
  switch (c.kind) {
    case Kind::Regular:
      fs::rename(target, path);
      break;
    case Kind::Link:
      fs::create_symlink(target, path);
      break;
    case Kind::Fifo:  // no writer: a blocking open would wait for ever
      ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
      break;
    case Kind::Folder:
      fs::create_directory(path);
      break;
    case Kind::Missing:
      break;
    case Kind::DeviceLink:
      fs::create_symlink("/dev/zero", path);
      break;
  }
  EXPECT_EQ(sim::profileFileBytes(path.c_str()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ProfileFile,
    ::testing::Values(FileCase{"regular", Kind::Regular, kContent},
                      FileCase{"link", Kind::Link, kContent}, FileCase{"fifo", Kind::Fifo, ""},
                      FileCase{"folder", Kind::Folder, ""}, FileCase{"missing", Kind::Missing, ""},
                      FileCase{"device_link", Kind::DeviceLink, ""}),
    [](const ::testing::TestParamInfo<FileCase>& param) { return std::string(param.param.name); });

}  // namespace
