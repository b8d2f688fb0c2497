// The console's words for a bad value, and a good value into its field.
#include "settings/setting_value.h"

// Turns a rejected value into the words loadKey puts in its console line, and an accepted one into
// a field of Settings; both work from the key's table line.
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
      // For maxRows, a 2 gives "is neither 0 nor a whole number from 3 to 1000".
      return key.kind == SettingKind::NumberOrZero
                 ? "is neither 0 nor a whole number from " + low + " to " + high
                 : "is not a whole number from " + low + " to " + high;
    case ValueProblem::NotColour:
      return "is not a colour AARRGGBB of 8 hexadecimal digits";
  }
  return {};
}

// The kind must pick the member pointer: the key's other three are null and must not be
// dereferenced.
void storeSettingValue(Settings& into, const SettingKey& key, const SettingValue& value) {
  switch (key.kind) {
    case SettingKind::OnOff:
      into.*key.onOffField = value.onOff;
      break;
    // The text may view loadKey's local buffer, so the field takes its own copy of the bytes.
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
