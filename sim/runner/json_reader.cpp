// The places, the notes and the values' readers.
#include "runner/json_reader.h"

#include <limits>
#include <stdexcept>

#include "runner/utf8_bytes.h"

namespace sim::reading {

// Every refusal in these readers leaves through this throw, so a reader that returns has a value
// of the right type and range. Fault does not derive from std::exception, so a handler has to name
// it.
[[noreturn]] void fail(const std::string& place, const std::string& what) {
  throw Fault{place, what};
}

// The empty top-level place adds no dot: "clock" under it stays "clock", and "startMs" under that
// gives "clock.startMs".
std::string keyPlace(const std::string& place, std::string_view key) {
  return place.empty() ? std::string(key) : place + "." + std::string(key);
}

std::string indexPlace(const std::string& place, std::size_t index) {
  return place + "[" + std::to_string(index) + "]";
}

bool isNote(std::string_view key) {
  return key == "$schema" || key == "comment";
}

const json& expectList(const json& value, const std::string& place) {
  if (!value.is_array()) fail(place, "expected a list");
  return value;
}

bool readBool(const json& value, const std::string& place) {
  if (!value.is_boolean()) fail(place, "expected true or false");
  return value.get<bool>();
}

std::int64_t readInteger(const json& value, const std::string& place, std::int64_t lowest,
                         std::int64_t highest) {
  const std::string range =
      "expected an integer from " + std::to_string(lowest) + " to " + std::to_string(highest);
  // nlohmann's parser stores integers without a minus sign as unsigned, so this branch takes them
  // and the one below the negative ones.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    // Compared unsigned before the cast: 18446744073709551615 would turn into -1 and pass as an
    // int32. This needs `highest` to be zero or more.
    if (number > static_cast<std::uint64_t>(highest)) fail(place, range);
    if (static_cast<std::int64_t>(number) < lowest) fail(place, range);
    return static_cast<std::int64_t>(number);
  }
  // A number written with a fraction or exponent is refused, even 3.0.
  if (!value.is_number_integer()) fail(place, range);
  const auto number = value.get<std::int64_t>();
  if (number < lowest || number > highest) fail(place, range);
  return number;
}

std::uint32_t readUint32(const json& value, const std::string& place) {
  return static_cast<std::uint32_t>(
      readInteger(value, place, 0, std::numeric_limits<std::uint32_t>::max()));
}

std::int32_t readInt32(const json& value, const std::string& place) {
  return static_cast<std::int32_t>(readInteger(value, place,
                                               std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()));
}

float readFloat(const json& value, const std::string& place) {
  if (!value.is_number()) fail(place, "expected a number");
  const auto number = value.get<double>();
  constexpr auto kLargest = static_cast<double>(std::numeric_limits<float>::max());
  // Halfway from the largest float, 2^128 - 2^104, to 2^128. A tie rounds to even, which is
  // infinity here, hence >= below; anything smaller falls back to the largest float.
  constexpr double kOverflow = kLargest + 0x1p103;  // 2^128 - 2^103
  const double magnitude = number < 0 ? -number : number;
  if (magnitude <= kLargest) return static_cast<float>(number);
  const float saturated = magnitude >= kOverflow ? std::numeric_limits<float>::infinity()
                                                 : std::numeric_limits<float>::max();
  return number < 0 ? -saturated : saturated;
}

std::string readText(const json& value, const std::string& place) {
  if (!value.is_string()) fail(place, "expected a text");
  try {
    return sim::bytesFromUtf8(value.get_ref<const std::string&>());
  } catch (const std::invalid_argument& error) {
    // Turns the converter's exception into a Fault, so that the message gains its place.
    fail(place, error.what());
  }
}

std::vector<std::string> readTexts(const json& value, const std::string& place) {
  std::vector<std::string> texts;
  // expectList runs before the first value[i], so a non-list is refused before it is indexed; an
  // empty list gives an empty vector.
  for (std::size_t i = 0; i < expectList(value, place).size(); ++i) {
    texts.push_back(readText(value[i], indexPlace(place, i)));
  }
  return texts;
}

}  // namespace sim::reading
