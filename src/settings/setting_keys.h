// The table of quorvel.ini's keys: per key its name, kind, limit, default (written as the file
// would write it), what it does and the field of Settings it sets. The reader, its console
// lines, the docs' lists (tests/docs/settings_docs.cpp) and the settings table test all work from
// it: a new key is a field in Settings, one line here, and its use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "build_config.h"
#include "settings/settings.h"

// The section every key of the table is read from.
inline constexpr char kSettingsSection[] = "overlay";

enum class SettingKind : std::uint8_t {
  OnOff,         // on or off, in any case
  Text,          // 1 to `high` bytes, no control byte
  Number,        // a whole number from `low` to `high`
  NumberOrZero,  // 0, or a whole number from `low` to `high`
  Colour,        // AARRGGBB: 8 hexadecimal digits
  Choice,        // one of two words, in any case: the first false, the second true
};

struct SettingKey {
  std::string_view name;      // in [overlay], matched without regard to ASCII case
  SettingKind kind;           // what the value may be
  int low;                    // Number, NumberOrZero: the least value
  int high;                   // Number, NumberOrZero: the greatest value; Text: the most bytes
  std::string_view fallback;  // the default, as the file would write it
  std::string_view meaning;   // what it does, for quorvel.ini's comments and the guides
  // Where the value goes: the field of the key's kind (the other three stay null).
  bool Settings::*onOffField = nullptr;
  std::string Settings::*textField = nullptr;
  int Settings::*numberField = nullptr;
  std::uint32_t Settings::*colourField = nullptr;
  std::string_view words[2] = {};  // Choice: the words for false and for true
};

// One maker per kind, so that a table line names its field, its default and its limit only.
constexpr SettingKey onOffKey(std::string_view name, bool Settings::*field,
                              std::string_view fallback, std::string_view meaning) {
  SettingKey key{name, SettingKind::OnOff, 0, 0, fallback, meaning};
  key.onOffField = field;
  return key;
}
constexpr SettingKey textKey(std::string_view name, std::string Settings::*field,
                             std::string_view fallback, int maxBytes, std::string_view meaning) {
  SettingKey key{name, SettingKind::Text, 1, maxBytes, fallback, meaning};
  key.textField = field;
  return key;
}
constexpr SettingKey numberKey(std::string_view name, int Settings::*field,
                               std::string_view fallback, int low, int high,
                               std::string_view meaning) {
  SettingKey key{name, SettingKind::Number, low, high, fallback, meaning};
  key.numberField = field;
  return key;
}
constexpr SettingKey numberOrZeroKey(std::string_view name, int Settings::*field,
                                     std::string_view fallback, int low, int high,
                                     std::string_view meaning) {
  SettingKey key{name, SettingKind::NumberOrZero, low, high, fallback, meaning};
  key.numberField = field;
  return key;
}
constexpr SettingKey colourKey(std::string_view name, std::uint32_t Settings::*field,
                               std::string_view fallback, std::string_view meaning) {
  SettingKey key{name, SettingKind::Colour, 0, 0, fallback, meaning};
  key.colourField = field;
  return key;
}

constexpr SettingKey choiceKey(std::string_view name, bool Settings::*field,
                               std::string_view falseWord, std::string_view trueWord,
                               std::string_view fallback, std::string_view meaning) {
  SettingKey key{name, SettingKind::Choice, 0, 0, fallback, meaning};
  key.onOffField = field;
  key.words[0] = falseWord;
  key.words[1] = trueWord;
  return key;
}

// The keys of [overlay], in the order the docs list them and the reader reads them.
inline constexpr SettingKey kSettingKeys[] = {
    onOffKey("commandPanel", &Settings::commandPanel, "on",
             "the command table while the chat line starts with /"),
    onOffKey("recallPanel", &Settings::recallPanel, "on", "the recall history otherwise"),
    textKey("website", &Settings::website, QUORVEL_WEBSITE, 64,
            "the name at the end of the credits line"),
    textKey("font", &Settings::font, "Small Fonts", 31, "the font's face, as Windows names it"),
    numberKey("fontSize", &Settings::fontSize, "8", 4, 72, "the font's size in points"),
    colourKey("accent", &Settings::accent, "FFA0661D",
              "title bars, group headers, the credits' labels"),
    colourKey("panelBackground", &Settings::panelBackground, "FF141414", "the panels' boxes"),
    colourKey("titleText", &Settings::titleText, "E6FFFFFF", "the panel and column titles"),
    colourKey("entryText", &Settings::entryText, "B4FFFFFF",
              "the entries that match, the credits' names"),
    colourKey("dimmedText", &Settings::dimmedText, "FF464646",
              "the entries that do not match, and \"+K more\""),
    colourKey("hoverText", &Settings::hoverText, "E6F5F5F5", "a dimmed entry under the pointer"),
    colourKey("shade", &Settings::shade, "E61A1A1A",
              "the box under the pointer, the column separators"),
    onOffKey("matchesOnly", &Settings::matchesOnly, "off",
             "once you type after the /, only the commands that match"),
    numberOrZeroKey("maxRows", &Settings::maxRows, "0", 3, 1000,
                    "the most lines a command column shows (0: all)"),
    onOffKey("matchCase", &Settings::matchCase, "on",
             "capitals count in a match (off: /HE lights help)"),
    choiceKey("match", &Settings::matchAnywhere, "start", "anywhere", "start",
              "where a name must hold what you type to match"),
};
