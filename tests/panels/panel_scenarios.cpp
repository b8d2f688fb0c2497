// Panel scenario runs and readers.
#include "panels/panel_scenarios.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "build_config.h"

namespace quorvel::test {

// Reads the scenario as raw bytes, swaps the default site name in its text, then runs that text
// with the given ini. A file that cannot be opened throws with its path.
ScenarioRun runPanelScenario(const std::string& name, std::string_view ini) {
  std::ifstream in(scenarioPath(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + scenarioPath(name));
  std::ostringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::string defaultSite = "quorvel.example";
  const std::string site = QUORVEL_WEBSITE;
  // The search resumes after the inserted name, so a site that itself contains "quorvel.example"
  // is not replaced again without end.
  for (std::size_t at = text.find(defaultSite); at != std::string::npos;
       at = text.find(defaultSite, at + site.size())) {
    text.replace(at, defaultSite.size(), site);
  }
  return runScenarioText(text, ini);
}

namespace {

// A plain Print that is no row: the credits (which open with a colour tag) and a cut column's
// " +K more".
bool isRowText(const std::string& text) {
  if (!text.empty() && text.front() == '{') return false;
  // For " +12 more" the digits end at 4 and the rest is " more", so it is no row. " + more" ends
  // at 2, has no digit and counts as a row. The npos check must come before substr, which would
  // throw.
  const std::size_t digits = text.find_first_not_of("0123456789", 2);
  const bool more = text.rfind(" +", 0) == 0 && digits != std::string::npos && digits > 2 &&
                    text.substr(digits) == " more";
  return !more;
}

}  // namespace

std::vector<ShownRow> rowsOf(const std::vector<json>& frameCalls) {
  std::vector<ShownRow> rows;
  for (std::size_t i = 0; i < frameCalls.size(); ++i) {
    const json& text = frameCalls[i];
    if (text.at("call") != "Print" || text.at("a") != false || !isRowText(text.at("text"))) {
      continue;
    }
    // Only the call directly before the text counts as its box, and a Print that opens the frame
    // has none.
    const bool boxed = i > 0 && frameCalls[i - 1].at("call") == "DrawBox";
    rows.push_back(ShownRow{text.at("text"), text.at("color"),
                            boxed ? frameCalls[i - 1].at("color") : "00000000", text.at("x"),
                            text.at("y")});
  }
  return rows;
}

// The first call that tells decides, and a frame with neither mark is None.
Panel panelOf(const std::vector<json>& frameCalls) {
  for (const json& line : frameCalls) {
    if (line.at("call") == "DrawLine") return Panel::Command;
    if (line.at("call") == "PrintShadow" && line.at("text") == "Recalls:") return Panel::Recall;
  }
  return Panel::None;
}

}  // namespace quorvel::test
