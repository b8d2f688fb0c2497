// A trace read back into JSON objects, with the selections tests assert on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace quorvel::test {

using nlohmann::json;

struct Trace {
  std::vector<json> lines;

  // Lines of one call, or of one frame, or both; in trace order.
  std::vector<json> calls(std::string_view call) const;
  std::vector<json> frame(std::int64_t frame) const;
  std::vector<json> calls(std::int64_t frame, std::string_view call) const;
  // The same without their "frame" member, for comparing with expected calls.
  std::vector<json> drawn(std::int64_t frame) const;
  // The names of the calls, in order.
  std::vector<std::string> callNames() const;
};

Trace parseTrace(const std::string& jsonLines);

// One expected call, written as JSON text: call(R"({"call":"DrawBox","x":45})").
json call(std::string_view jsonText);

}  // namespace quorvel::test
