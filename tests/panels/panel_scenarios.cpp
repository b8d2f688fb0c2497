// Panel scenario runs and readers.
#include "panels/panel_scenarios.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "build_config.h"

namespace quorvel::test {

// Runs a scenario with its web-site name fitted to the build, then reads single frames of the
// trace by the kind and order of their calls. A file that cannot be opened throws.
ScenarioRun runPanelScenario(const std::string& name, std::string_view ini) {
  std::ifstream in(scenarioPath(name), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + scenarioPath(name));
  std::ostringstream read;
  read << in.rdbuf();
  std::string text = read.str();
  const std::string defaultSite = "quorvel.example";
  const std::string site = QUORVEL_WEBSITE;
  // The search resumes after the inserted name; otherwise a site that contains the default, as the
  // default itself does, would be found again without end.
  for (std::size_t at = text.find(defaultSite); at != std::string::npos;
       at = text.find(defaultSite, at + site.size())) {
    text.replace(at, defaultSite.size(), site);
  }
  return runScenarioText(text, ini);
}

std::vector<ShownRow> rowsOf(const std::vector<json>& frameCalls) {
  std::vector<ShownRow> rows;
  // Comparing i + 1 keeps an empty frame out of the loop, where size() - 1 would wrap around.
  for (std::size_t i = 0; i + 1 < frameCalls.size(); ++i) {
    const json& box = frameCalls[i];
    const json& text = frameCalls[i + 1];
    if (box.at("call") != "DrawBox" || text.at("call") != "Print" || text.at("a") != false) {
      continue;
    }
    rows.push_back(
        ShownRow{text.at("text"), text.at("color"), box.at("color"), text.at("x"), text.at("y")});
  }
  return rows;
}

Panel panelOf(const std::vector<json>& frameCalls) {
  for (const json& line : frameCalls) {
    if (line.at("call") == "DrawLine") return Panel::Command;
    if (line.at("call") == "PrintShadow" && line.at("text") == "Recalls:") return Panel::Recall;
  }
  return Panel::None;
}

}  // namespace quorvel::test
