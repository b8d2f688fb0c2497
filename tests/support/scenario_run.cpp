// In-process scenario runs.
#include "support/scenario_run.h"

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace quorvel::test {
namespace {

constexpr char kCorpusVariable[] = "QUORVEL_SCENARIO_CORPUS";

// FNV-1a, 64 bits: the same scenario text always gets the same file.
std::uint64_t textHash(std::string_view text) {
  std::uint64_t hash = 0xCBF29CE484222325;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001B3;
  }
  return hash;
}

constexpr std::size_t kNameBytes = 150;  // of the test name in a file name, to stay within 255

std::string currentTestName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test == nullptr ? "outside-a-test"
                                     : std::string(test->test_suite_name()) + "." + test->name();
  for (char& c : name) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-') c = '_';
  }
  return name.substr(0, kNameBytes);
}

// With QUORVEL_SCENARIO_CORPUS naming a directory, every scenario the tests run is also written
// there, so that the Windows build can replay under Wine exactly what the native tests ran.
void keepForReplay(std::string_view scenarioJson) {
  const char* directory = std::getenv(kCorpusVariable);
  if (directory == nullptr || *directory == '\0') return;
  char hash[17];
  std::snprintf(hash, sizeof hash, "%016llx",
                static_cast<unsigned long long>(textHash(scenarioJson)));
  const std::filesystem::path path =
      std::filesystem::path(directory) / (currentTestName() + "-" + hash + ".json");
  std::error_code error;
  std::filesystem::create_directories(directory, error);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(scenarioJson.data(), static_cast<std::streamsize>(scenarioJson.size()));
  out.close();
  if (!out)
    throw std::runtime_error(std::string(kCorpusVariable) + ": cannot write " + path.string());
}

// A settings file of the test's own, removed when the run ends.

}  // namespace

std::string pluginPath() {
  return QUORVEL_PLUGIN_PATH;
}

std::string scenarioPath(const std::string& name) {
  return std::string(QUORVEL_SCENARIO_DIR) + "/" + name;
}

ScenarioRun runScenarioText(std::string_view scenarioJson, std::string_view ini) {
  // A run with settings is no plain scenario: the replay under Wine would run it without them.
  if (ini.empty()) keepForReplay(scenarioJson);
  const sim::Scenario scenario = sim::readScenario(scenarioJson);
  std::ostringstream traceOut;
  sim::RunOptions options;
  options.pluginPath = pluginPath();
  if (!ini.empty()) options.iniText = std::string(ini);
  options.trace = &traceOut;
  ScenarioRun run;
  run.result = sim::runScenario(scenario, options);
  run.traceText = traceOut.str();
  run.trace = parseTrace(run.traceText);
  return run;
}

ScenarioRun runScenarioFile(const std::string& name) {
  std::ifstream in(scenarioPath(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + scenarioPath(name));
  std::ostringstream text;
  text << in.rdbuf();
  return runScenarioText(text.str());
}

}  // namespace quorvel::test
