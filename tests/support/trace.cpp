// Reading traces back.
#include "support/trace.h"

#include <sstream>

namespace quorvel::test {

std::vector<json> Trace::calls(std::string_view call) const {
  std::vector<json> selected;
  for (const json& line : lines) {
    if (line.at("call") == call) selected.push_back(line);
  }
  return selected;
}

std::vector<json> Trace::frame(std::int64_t frame) const {
  std::vector<json> selected;
  for (const json& line : lines) {
    if (line.at("frame") == frame) selected.push_back(line);
  }
  return selected;
}

std::vector<json> Trace::calls(std::int64_t frame, std::string_view call) const {
  std::vector<json> selected;
  for (const json& line : lines) {
    if (line.at("frame") == frame && line.at("call") == call) selected.push_back(line);
  }
  return selected;
}

std::vector<json> Trace::drawn(std::int64_t frame) const {
  std::vector<json> selected = this->frame(frame);
  for (json& line : selected)
    line.erase("frame");
  return selected;
}

std::vector<std::string> Trace::callNames() const {
  std::vector<std::string> names;
  for (const json& line : lines)
    names.push_back(line.at("call").get<std::string>());
  return names;
}

Trace parseTrace(const std::string& jsonLines) {
  Trace trace;
  std::istringstream in(jsonLines);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty()) trace.lines.push_back(json::parse(line));
  }
  return trace;
}

json call(std::string_view jsonText) {
  return json::parse(jsonText);
}

}  // namespace quorvel::test
