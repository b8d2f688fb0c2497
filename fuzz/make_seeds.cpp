// quorvel-fuzz-seeds: the seed corpora of the fuzz targets, made from scenario files and the
// built-in demo. Every scenario seeds the reader as it is; those that read seed the frame, the
// pictures and the key tracker fuzzers in their encodings. The settings fuzzer's seeds are the
// ini files of the simulated reader's cases.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "frame_input.h"
#include "key_input.h"
#include "runner/demo.h"
#include "runner/scenario.h"
#include "support/profile_cases.h"

namespace {

namespace fs = std::filesystem;

constexpr char kUsage[] =
    "usage: quorvel-fuzz-seeds OUT_DIR [SCENARIO.json...]\n"
    "\n"
    "Writes OUT_DIR/scenario-reader, OUT_DIR/frames, OUT_DIR/pictures and OUT_DIR/key-tracker:\n"
    "one seed per scenario and one for the built-in demo; OUT_DIR/settings: the ini files of the\n"
    "simulated reader's cases.\n";

constexpr std::size_t kLongestSettingsSeed = 65536;  // bytes, the settings fuzzer's longest input

void writeSeed(const fs::path& dir, const std::string& name, const std::string& bytes) {
  fs::create_directories(dir);
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + (dir / name).string());
}

void seed(const fs::path& out, const std::string& name, const std::string& text) {
  writeSeed(out / "scenario-reader", name, text);
  try {
    const sim::Scenario scenario = sim::readScenario(text);
    const std::string frames = fuzz::encodeFrameInput(scenario);
    writeSeed(out / "frames", name, frames);
    writeSeed(out / "pictures", name, frames);
    writeSeed(out / "key-tracker", name, fuzz::encodeKeyInput(scenario));
  } catch (const sim::ScenarioError&) {
    // A scenario that tests the reader's errors seeds the reader alone.
  }
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string(argv[1]) == "--help") {
    std::cerr << kUsage;
    return argc < 2 ? 2 : 0;
  }
  try {
    const fs::path out = argv[1];
    seed(out, "demo", std::string(sim::demoScenario()));
    for (const quorvel::test::ProfileCase& c : quorvel::test::profileCases()) {
      if (c.file.size() <= kLongestSettingsSeed) writeSeed(out / "settings", c.name, c.file);
    }
    for (int i = 2; i < argc; ++i) {
      const fs::path path = argv[i];
      seed(out, path.stem().string(), readFile(path));
    }
  } catch (const std::exception& error) {
    std::cerr << "quorvel-fuzz-seeds: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
