// Fuzz target: any bytes as quorvel.ini, read by the plugin's loadSettings through the simulated
// host's file reading, and by the simulated host's reader in memory. They must agree: each
// setting is what the reader's value means by the rules the plugin documents (a comment after
// " ;" cut, on/off in any case, a web site of 1 to 64 bytes without control bytes, at most 255
// bytes of value), or the default with one console line; the file reads back as its bytes.
#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "core/plugin_state.h"
#include "fuzz_support.h"
#include "game/game.h"
#include "game/profile.h"
#include "host/sampfuncs.h"
#include "sampfuncs/trace_host.h"
#include "settings/setting_keys.h"
#include "settings/settings.h"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBuffer = 258;  // the plugin's value buffer: 255 bytes, and three beyond
constexpr std::size_t kValueLimit = 255;
constexpr std::size_t kSiteLimit = 64;

// A folder of this process's own (in memory where /dev/shm is), holding a copy of the stand-in
// module and, per input, quorvel.ini; removed at exit.
struct Folder {
  fs::path path;
  void* module = nullptr;
};

Folder& folder() {
  static Folder made = [] {
    Folder f;
    const fs::path base =
        fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "quorvel-settings-fuzz-XXXXXX").string();
    fuzz::check(mkdtemp(pattern.data()) != nullptr, "a folder for quorvel.ini");
    f.path = fs::canonical(pattern);
    fs::copy_file(QUORVEL_FUZZ_SETTINGS_MODULE, f.path / "module.so");
    f.module = dlopen((f.path / "module.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    fuzz::check(f.module != nullptr, "the stand-in module loads");
    std::atexit([] { fs::remove_all(folder().path); });
    return f;
  }();
  return made;
}

// The documented rule, stated apart from the plugin's code: a comment starts at a ';' that opens
// the value or follows a blank, and the blanks before it go with it.
std::string_view withoutComment(std::string_view value) {
  constexpr std::string_view kBlanks = " \t";
  for (std::size_t at = value.find(';'); at != std::string_view::npos;
       at = value.find(';', at + 1)) {
    if (at == 0 || kBlanks.find(value[at - 1]) != std::string_view::npos) {
      value = value.substr(0, at);
      break;
    }
  }
  const std::size_t last = value.find_last_not_of(kBlanks);
  return last == std::string_view::npos ? std::string_view{} : value.substr(0, last + 1);
}

bool sameWord(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
    if (c != word[i]) return false;
  }
  return true;
}

// What a switch should be, given the reader's value; false in `accepted` when it is refused.
bool expectedSwitch(std::string_view value, bool fallback, bool& accepted) {
  accepted = false;
  if (value.size() > kValueLimit) return fallback;
  const std::string_view text = withoutComment(value);
  accepted = sameWord(text, "on") || sameWord(text, "off");
  return accepted ? sameWord(text, "on") : fallback;
}

std::string expectedSite(std::string_view value, const std::string& fallback, bool& accepted) {
  accepted = false;
  if (value.size() > kValueLimit) return fallback;
  const std::string_view text = withoutComment(value);
  if (text.empty() || text.size() > kSiteLimit) return fallback;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) return fallback;
  }
  accepted = true;
  return std::string(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Folder& place = folder();
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const fs::path ini = place.path / "quorvel.ini";
  {
    std::FILE* out = std::fopen(ini.c_str(), "wb");
    fuzz::check(out != nullptr, "quorvel.ini can be written");
    fuzz::check(std::fwrite(data, 1, size, out) == size && std::fclose(out) == 0,
                "quorvel.ini is written");
  }
  fuzz::check(sim::profileFileBytes(ini.c_str()) == bytes, "the file reads back as its bytes");

  sim::resetHost();
  resetPluginState();
  const Settings defaults = defaultSettings();
  loadSettings(place.module);
  writeSettingsLines();  // as the main loop does after the greeting

  const auto value = [&](const char* key, const std::string& fallback) {
    return sim::profileString(bytes, "overlay", key, fallback, kBuffer);
  };
  std::size_t refused = 0;
  bool accepted = false;
  const bool command = expectedSwitch(value("commandPanel", defaults.commandPanel ? "on" : "off"),
                                      defaults.commandPanel, accepted);
  refused += accepted ? 0 : 1;
  const bool recall = expectedSwitch(value("recallPanel", defaults.recallPanel ? "on" : "off"),
                                     defaults.recallPanel, accepted);
  refused += accepted ? 0 : 1;
  const std::string site =
      expectedSite(value("website", defaults.website), defaults.website, accepted);
  refused += accepted ? 0 : 1;
  fuzz::check(settings.commandPanel == command, "commandPanel as the reader's value means");
  fuzz::check(settings.recallPanel == recall, "recallPanel as the reader's value means");
  fuzz::check(settings.website == site, "website as the reader's value means");
  // The refused values' lines come first, one each ("KEY = "VALUE" ...", the three above among
  // them); what the file holds beyond the table follows, at most 16 lines and one saying more
  // were not named.
  constexpr std::size_t kUnusedLinesMax = 17;
  const std::vector<std::string>& console = sim::game().console;
  fuzz::check(
      console.size() >= refused && console.size() <= std::size(kSettingKeys) + kUnusedLinesMax,
      "one console line per refused value, then at most the unused lines");
  for (std::size_t i = 0; i < refused; ++i)
    fuzz::check(console[i].find(" = \"") != std::string::npos,
                "a refused value's line comes first");
  return 0;
}
