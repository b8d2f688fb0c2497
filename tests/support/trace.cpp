// Reading traces back.
#include "support/trace.h"

#include <sstream>
#include <stdexcept>

#include "sampfuncs/trace.h"

namespace quorvel::test {
namespace {

// "frame", "call", then the fields the call's shape lists, in its order.
bool hasItsShape(const std::string& line) {
  // ordered_json keeps the members as the line wrote them; plain json would sort them by key, and
  // the order checked here would be lost.
  const auto ordered = nlohmann::ordered_json::parse(line);
  std::string names;
  for (const auto& [key, value] : ordered.items()) {
    if (key == "frame" || key == "call") continue;
    // Joined with single spaces to compare in one go: {"frame":3,"call":"DrawBox","x":45,"y":6}
    // gives "x y".
    names += (names.empty() ? "" : " ") + key;
  }
  auto at = ordered.begin();
  // The size test has to come first, since it keeps key() and ++at off the end of a shorter
  // object. The ++at also leaves the iterator on "call", whose value the loop below looks up.
  if (ordered.size() < 2 || at.key() != "frame" || (++at).key() != "call") return false;
  for (const sim::TraceShape& shape : sim::kTraceShapes) {
    // The first shape with this call name decides; a name that no shape has falls through to
    // false.
    if (at.value() == shape.call) return names == shape.fields;
  }
  return false;
}

}  // namespace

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
  // frame() returned copies, so erasing here leaves the trace's own lines whole.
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
    if (line.empty()) continue;
    // Every line a test reads is one that sim::kTraceShapes (and so docs/trace.md) lists.
    if (!hasItsShape(line)) throw std::runtime_error("a trace line of no listed shape: " + line);
    // Parsed again as plain json, so that comparing with an expected call doesn't depend on the
    // order of its members.
    trace.lines.push_back(json::parse(line));
  }
  return trace;
}

json call(std::string_view jsonText) {
  return json::parse(jsonText);
}

}  // namespace quorvel::test
