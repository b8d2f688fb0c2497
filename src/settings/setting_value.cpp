// The console's words for a bad value, and a good value into its field.
#include "settings/setting_value.h"

// Words a rejected value's problem, works out the colour a near miss stood for, and puts an
// accepted value into Settings. The three functions share no state; the key's table entry supplies
// the limits, the words and the target field. The problem phrases start at the verb, so they need
// a subject in front.
std::string valueProblemText(const SettingKey& key, ValueProblem problem) {
  const std::string low = std::to_string(key.low);
  const std::string high = std::to_string(key.high);
  switch (problem) {
    case ValueProblem::None:
      break;
    case ValueProblem::NotOnOff:
      return "is neither on nor off";
    case ValueProblem::Empty:
      return "is empty";
    case ValueProblem::TooLong:
      return "is longer than " + high + " bytes";
    case ValueProblem::ControlByte:
      return "holds a control character";
    case ValueProblem::OutOfRange:
      return key.kind == SettingKind::NumberOrZero
                 ? "is neither 0 nor a whole number from " + low + " to " + high
                 : "is not a whole number from " + low + " to " + high;
    case ValueProblem::NotColour:
      return "is not a colour AARRGGBB of 8 hexadecimal digits";
    case ValueProblem::NotAChoice:
      return "is neither " + std::string(key.words[0]) + " nor " + std::string(key.words[1]);
  }
  return {};
}

// Gives eight upper-case digits, or an empty string when there is no colour to suggest: "#ffa000"
// becomes "FFFFA000".
std::string meantColour(std::string_view text) {
  if (!text.empty() && text.front() == '#') {
    text.remove_prefix(1);
  } else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // Tested before the eight-byte case, since "0x1A2B3C" is itself eight bytes long; it gives
    // "FF1A2B3C".
    text.remove_prefix(2);
  } else if (text.size() == 8) {
    return {};  // a good colour, or eight bytes that are not all digits
  }
  if (text.size() != 6 && text.size() != 8) return {};
  // Six digits carry no alpha, so the colour is taken as opaque.
  std::string meant = text.size() == 6 ? "FF" : "";
  for (const char c : text) {
    if (settings_detail::hexDigit(c) < 0) return {};
    meant.push_back(c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c);
  }
  return meant;
}

// Checks no range itself: `value` must already fit the key, whose kind decides which member
// pointer is not null.
void storeSettingValue(Settings& into, const SettingKey& key, const SettingValue& value) {
  switch (key.kind) {
    case SettingKind::OnOff:
    case SettingKind::Choice:
      into.*key.onOffField = value.onOff;
      break;
    case SettingKind::Text:
      (into.*key.textField).assign(value.text.data(), value.text.size());
      break;
    case SettingKind::Number:
    case SettingKind::NumberOrZero:
      into.*key.numberField = value.number;
      break;
    case SettingKind::Colour:
      into.*key.colourField = value.colour;
      break;
  }
}
