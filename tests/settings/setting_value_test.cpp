// What a value means for each kind of key (setting_value.h), and the defaults the table gives.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "settings/setting_keys.h"
#include "settings/setting_value.h"
#include "settings/settings.h"

namespace {

// Checks how a setting's text is read, how a refusal is worded and what the defaults hold. One key
// of each kind is declared here with small limits, and the rows of the first two tables point at
// these keys. parseSettingValue turns a key and a text into a problem and a value,
// valueProblemText words a problem for its key, and meantColour guesses what a refused colour
// meant. The last test walks kSettingKeys instead and matches each field of defaultSettings() with
// its key's fallback.
constexpr SettingKey kSwitch = onOffKey("switch", nullptr, "on", "");
constexpr SettingKey kName = textKey("name", nullptr, "x", 31, "");
constexpr SettingKey kSize = numberKey("size", nullptr, "8", 4, 72, "");
// Accepts 0 as well as 3 to 1000, so 1 and 2 are refused although they lie between accepted
// values.
constexpr SettingKey kRows = numberOrZeroKey("rows", nullptr, "0", 3, 1000, "");
constexpr SettingKey kColour = colourKey("colour", nullptr, "FF141414", "");
// The word start reads as false and anywhere as true, so a choice travels in the same onOff member
// as a switch.
constexpr SettingKey kWhere = choiceKey("where", nullptr, "start", "anywhere", "start", "");

struct ValueCase {
  const char* name;
  const SettingKey* key;
  std::string_view text;
  ValueProblem problem;
  // Not compared in rows of the text kind, where the text itself is checked, nor in rows that
  // expect a problem; both leave it 0.
  std::uint32_t held;  // the number, the colour or the switch read, when good
};

// Without this, gtest would print the row's raw bytes, pointers included, which can differ from
// run to run.
void PrintTo(const ValueCase& c, std::ostream* out) {
  *out << c.name;
}

// The rows sit on both sides of each limit: 31 bytes of text pass and 32 are TooLong; 4 and 72
// pass while 3 and 73 are OutOfRange. Leading zeros don't change a number, so 008 is 8. An empty
// text has its own problem only for the text kind; the other kinds report it as they do any
// unreadable value.
const ValueCase kValueCases[] = {
    {"OnInAnyCase", &kSwitch, "oN", ValueProblem::None, 1},
    {"Off", &kSwitch, "OFF", ValueProblem::None, 0},
    {"NeitherOnNorOff", &kSwitch, "yes", ValueProblem::NotOnOff, 0},
    {"EmptySwitch", &kSwitch, "", ValueProblem::NotOnOff, 0},
    {"TextAtItsLimit", &kName, std::string_view("1234567890123456789012345678901"),
     ValueProblem::None, 0},
    {"TextPastItsLimit", &kName, std::string_view("12345678901234567890123456789012"),
     ValueProblem::TooLong, 0},
    {"EmptyText", &kName, "", ValueProblem::Empty, 0},
    {"TextWithATab", &kName, "a\tb", ValueProblem::ControlByte, 0},
    {"TextWithDelete", &kName, "a\x7f", ValueProblem::ControlByte, 0},
    {"TextHighBytesKept", &kName, "caf\xe9", ValueProblem::None, 0},
    {"NumberLowest", &kSize, "4", ValueProblem::None, 4},
    {"NumberHighest", &kSize, "72", ValueProblem::None, 72},
    {"NumberLeadingZeros", &kSize, "008", ValueProblem::None, 8},
    {"NumberBelow", &kSize, "3", ValueProblem::OutOfRange, 0},
    {"NumberAbove", &kSize, "73", ValueProblem::OutOfRange, 0},
    {"NumberZeroNotAllowed", &kSize, "0", ValueProblem::OutOfRange, 0},
    {"NumberNegative", &kSize, "-8", ValueProblem::OutOfRange, 0},
    {"NumberWithUnit", &kSize, "8px", ValueProblem::OutOfRange, 0},
    {"NumberHuge", &kSize, "99999999999999999999999", ValueProblem::OutOfRange, 0},
    {"NumberEmpty", &kSize, "", ValueProblem::OutOfRange, 0},
    {"OrZeroZero", &kRows, "0", ValueProblem::None, 0},
    {"OrZeroLowest", &kRows, "3", ValueProblem::None, 3},
    {"OrZeroHighest", &kRows, "1000", ValueProblem::None, 1000},
    {"OrZeroBetween", &kRows, "2", ValueProblem::OutOfRange, 0},
    {"OrZeroAbove", &kRows, "1001", ValueProblem::OutOfRange, 0},
    {"ColourUpper", &kColour, "FFA0661D", ValueProblem::None, 0xFFA0661DU},
    {"ColourLower", &kColour, "e61a1a1a", ValueProblem::None, 0xE61A1A1AU},
    {"ColourSixDigits", &kColour, "A0661D", ValueProblem::NotColour, 0},
    {"ColourNineDigits", &kColour, "FFA0661D0", ValueProblem::NotColour, 0},
    {"ColourNotHex", &kColour, "FFA0661G", ValueProblem::NotColour, 0},
    {"ColourWithPrefix", &kColour, "0xA0661D", ValueProblem::NotColour, 0},
    {"ChoiceFirstWord", &kWhere, "start", ValueProblem::None, 0},
    {"ChoiceSecondWordInAnyCase", &kWhere, "AnyWhere", ValueProblem::None, 1},
    {"ChoiceOfNeither", &kWhere, "end", ValueProblem::NotAChoice, 0},
    {"ChoiceEmpty", &kWhere, "", ValueProblem::NotAChoice, 0},
    {"ChoiceOnIsNoWordOfIt", &kWhere, "on", ValueProblem::NotAChoice, 0},
};

class SettingValueTest : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SettingValueTest, ReadsAsItsKindSays) {
  const ValueCase& c = GetParam();
  const SettingValue value = parseSettingValue(*c.key, c.text);
  EXPECT_EQ(value.problem, c.problem);
  // A refused text is judged by its problem alone; what the other members then hold is left open.
  if (c.problem != ValueProblem::None) return;
  // The key's kind decides which member of the value carries the result, so just that one is
  // compared.
  switch (c.key->kind) {
    case SettingKind::OnOff:
    case SettingKind::Choice:
      EXPECT_EQ(value.onOff, c.held != 0);
      break;
    case SettingKind::Text:
      // The text must come back exactly as written, bytes above 0x7F included.
      EXPECT_EQ(value.text, c.text);
      break;
    case SettingKind::Number:
    case SettingKind::NumberOrZero:
      // The cast matches the unsigned type of held; the accepted numbers in the rows go no higher
      // than 1000, so it alters none of them.
      EXPECT_EQ(static_cast<std::uint32_t>(value.number), c.held);
      break;
    case SettingKind::Colour:
      EXPECT_EQ(value.colour, c.held);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingValueTest, ::testing::ValuesIn(kValueCases),
                         [](const ::testing::TestParamInfo<ValueCase>& param) {
                           // gtest builds the test's name from this, so each row's name must be
                           // unique and made of letters, digits and underscores.
                           return std::string(param.param.name);
                         });

struct ProblemCase {
  const char* name;
  const SettingKey* key;
  ValueProblem problem;
  const char* text;
};

// Limits and words in the messages belong to the key: kName yields 31 bytes, kSize yields 4 to 72,
// kWhere yields its two words. OutOfRange is worded differently for kRows because 0 is allowed
// there too.
const ProblemCase kProblemCases[] = {
    {"NotOnOff", &kSwitch, ValueProblem::NotOnOff, "is neither on nor off"},
    {"Empty", &kName, ValueProblem::Empty, "is empty"},
    {"TooLongNamesTheLimit", &kName, ValueProblem::TooLong, "is longer than 31 bytes"},
    {"ControlByte", &kName, ValueProblem::ControlByte, "holds a control character"},
    {"RangeNamesTheRange", &kSize, ValueProblem::OutOfRange, "is not a whole number from 4 to 72"},
    {"RangeOrZero", &kRows, ValueProblem::OutOfRange,
     "is neither 0 nor a whole number from 3 to 1000"},
    {"NotColour", &kColour, ValueProblem::NotColour,
     "is not a colour AARRGGBB of 8 hexadecimal digits"},
    {"NotAChoiceNamesBothWords", &kWhere, ValueProblem::NotAChoice,
     "is neither start nor anywhere"},
};

TEST(SettingValueProblems, AreWordedForTheConsole) {
  for (const ProblemCase& c : kProblemCases)
    EXPECT_EQ(valueProblemText(*c.key, c.problem), c.text) << c.name;
}

// A refused colour's likeliest meaning: RRGGBB is opaque, a '#' or "0x" is dropped.
struct MeantCase {
  const char* written;
  const char* meant;  // "": no guess
};

// For 0xff8800 the prefix goes, six digits remain, FF is put in front for opaque and the letters
// become capitals: FFFF8800. With #80FF8800 eight digits remain, so the alpha 80 is kept. Seven or
// five digits, or a letter that is not hexadecimal, give no guess, and neither does FFA0661D,
// which is already a valid colour.
const MeantCase kMeantCases[] = {
    {"FF8800", "FFFF8800"},
    {"#FF8800", "FFFF8800"},
    {"0xff8800", "FFFF8800"},
    {"0XFF8800", "FFFF8800"},
    {"#80FF8800", "80FF8800"},
    {"0x80ff8800", "80FF8800"},
    {"FF88000", ""},
    {"#FF880", ""},
    {"#GG8800", ""},
    {"FFA0661D", ""},
    {"FFA0661G", ""},
    {"0x", ""},
    {"#", ""},
    {"", ""},
    {"red", ""},
};

TEST(MeantColour, IsOpaqueRrggbbOrTheDigitsWithoutTheirPrefix) {
  for (const MeantCase& c : kMeantCases)
    EXPECT_EQ(meantColour(c.written), c.meant) << c.written;
}

// The record before any file is read holds each key's default, as the key's line writes it.
TEST(SettingDefaults, AreTheTablesDefaults) {
  const Settings defaults = defaultSettings();
  for (const SettingKey& key : kSettingKeys) {
    // The fallback is written as text, so it goes through the same parser as a value from a file
    // before it is compared with the typed field.
    const SettingValue value = parseSettingValue(key, key.fallback);
    switch (key.kind) {
      case SettingKind::OnOff:
      case SettingKind::Choice:
        // Each key holds a pointer to the Settings member it fills; switches and choices both use
        // onOffField.
        EXPECT_EQ(defaults.*key.onOffField, value.onOff) << key.name;
        break;
      case SettingKind::Text:
        EXPECT_EQ(defaults.*key.textField, key.fallback) << key.name;
        break;
      case SettingKind::Number:
      case SettingKind::NumberOrZero:
        EXPECT_EQ(defaults.*key.numberField, value.number) << key.name;
        break;
      case SettingKind::Colour:
        EXPECT_EQ(defaults.*key.colourField, value.colour) << key.name;
        break;
    }
  }
  // The loop above would agree with any fallback the table gave, so these lines pin the values of
  // three settings themselves.
  EXPECT_TRUE(defaults.commandPanel);
  EXPECT_TRUE(defaults.recallPanel);
  EXPECT_EQ(defaults.website, QUORVEL_WEBSITE);
}

}  // namespace
