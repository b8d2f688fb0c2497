// What a value of quorvel.ini means for its key: the parser of each kind, at compile time too,
// so that the table's defaults are checked when the plugin is built. The reader (settings.cpp)
// and the tests call it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "settings/setting_keys.h"
#include "text/ascii_case.h"

enum class ValueProblem : std::uint8_t {
  None,
  NotOnOff,     // OnOff: neither on nor off
  Empty,        // Text: no byte
  TooLong,      // Text: more than `high` bytes
  ControlByte,  // Text: a byte below 0x20, or 0x7F
  OutOfRange,   // Number, NumberOrZero: not a whole number in range
  NotColour,    // Colour: not 8 hexadecimal digits
  NotAChoice,   // Choice: neither of its two words
};

// A value read for a key: what is wrong with it, or what it holds (the member of its kind).
struct SettingValue {
  ValueProblem problem = ValueProblem::None;
  bool onOff = false;
  int number = 0;
  std::uint32_t colour = 0;
  std::string_view text;
};

namespace settings_detail {

constexpr int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = text::lowerAscii(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

constexpr bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7F;
}

// Decimal digits only; past `high` it stops counting, so no text overflows it.
constexpr bool wholeNumber(std::string_view text, int high, int& number) {
  if (text.empty()) return false;
  long long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    if (value <= high) value = value * 10 + (c - '0');
  }
  number = value <= high ? static_cast<int>(value) : high + 1;
  return true;
}

}  // namespace settings_detail

// `text` (trimmed and without its comment) read as a value of `key`.
constexpr SettingValue parseSettingValue(const SettingKey& key, std::string_view text) {
  using namespace settings_detail;
  using text::equalsIgnoringCase;
  SettingValue value;
  switch (key.kind) {
    case SettingKind::OnOff:
      if (equalsIgnoringCase(text, "on")) {
        value.onOff = true;
      } else if (!equalsIgnoringCase(text, "off")) {
        value.problem = ValueProblem::NotOnOff;
      }
      break;
    case SettingKind::Text:
      if (text.empty()) {
        value.problem = ValueProblem::Empty;
      } else if (text.size() > static_cast<std::size_t>(key.high)) {
        value.problem = ValueProblem::TooLong;
      } else {
        for (const char c : text) {
          if (isControl(c)) value.problem = ValueProblem::ControlByte;
        }
        value.text = text;
      }
      break;
    case SettingKind::Number:
    case SettingKind::NumberOrZero: {
      const bool zero = key.kind == SettingKind::NumberOrZero;
      if (!wholeNumber(text, key.high, value.number) ||
          ((value.number < key.low || value.number > key.high) && !(zero && value.number == 0))) {
        value.problem = ValueProblem::OutOfRange;
      }
      break;
    }
    case SettingKind::Choice:
      if (equalsIgnoringCase(text, key.words[1])) {
        value.onOff = true;
      } else if (!equalsIgnoringCase(text, key.words[0])) {
        value.problem = ValueProblem::NotAChoice;
      }
      break;
    case SettingKind::Colour:
      if (text.size() != 8) value.problem = ValueProblem::NotColour;
      for (const char c : text) {
        const int digit = hexDigit(c);
        if (digit < 0) value.problem = ValueProblem::NotColour;
        if (value.problem != ValueProblem::None) break;
        value.colour = (value.colour << 4U) | static_cast<std::uint32_t>(digit);
      }
      break;
  }
  return value;
}

// What is wrong, as the console line says it after the value ("is neither on nor off").
std::string valueProblemText(const SettingKey& key, ValueProblem problem);

// The colour a refused colour value most likely meant, as the file would write it: "FF" and
// the digits for six hexadecimal digits (RRGGBB, opaque), the digits alone for eight; either
// with or without a leading '#' or "0x". Empty for anything else, and for a good colour.
std::string meantColour(std::string_view text);

// The field of `key` in `into` takes `value` (which has no problem).
void storeSettingValue(Settings& into, const SettingKey& key, const SettingValue& value);

// The table holds together: every default is a good value of its key (so QUORVEL_WEBSITE, the
// web site's default, holds 1 to 64 bytes), and no two keys share a name.
constexpr bool settingDefaultsAreGood() {
  for (const SettingKey& key : kSettingKeys) {
    if (parseSettingValue(key, key.fallback).problem != ValueProblem::None) return false;
  }
  return true;
}
constexpr bool settingNamesAreUnique() {
  constexpr std::size_t kCount = sizeof kSettingKeys / sizeof kSettingKeys[0];
  for (std::size_t i = 0; i < kCount; ++i) {
    for (std::size_t j = i + 1; j < kCount; ++j) {
      if (text::equalsIgnoringCase(kSettingKeys[i].name, kSettingKeys[j].name)) return false;
    }
  }
  return true;
}
static_assert(settingDefaultsAreGood(), "a default of setting_keys.h is no good value of its key");
static_assert(settingNamesAreUnique(), "two keys of setting_keys.h share a name");
