// Walking kernel32's lists of quorvel.ini's sections and keys against the table of keys.
#include "settings/unused_lines.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "host/windows_api.h"
#include "settings/bare_lines.h"
#include "settings/console_line.h"
#include "settings/setting_keys.h"
#include "settings/setting_value.h"
#include "text/ascii_case.h"
#include "text/closest_name.h"

namespace {

constexpr std::uint32_t kListBuffer = 2048;  // bytes of one list of names
constexpr int kLinesMax = 16;                // lines named before the rest is summed up
// Where a setting lies, outside [overlay]: above it, or in no section when there is none (the
// shipped file's commented-out line, left so, gives that).
constexpr char kAboveOverlay[] = "is above [overlay], in no section";
constexpr char kInNoSection[] =
    "is in no section, as the [overlay] line is commented out (;[overlay]) or missing";

constexpr std::size_t kKeyCount = std::size(kSettingKeys);
constexpr std::array<std::string_view, kKeyCount> settingNames() {
  std::array<std::string_view, kKeyCount> names{};
  for (std::size_t i = 0; i < kKeyCount; ++i)
    names[i] = kSettingKeys[i].name;
  return names;
}
constexpr std::array<std::string_view, kKeyCount> kSettingNames = settingNames();

// A list of names from kernel32: each ends in a zero byte. A list that filled the buffer may end
// in a name cut short, which is left out.
struct NameList {
  char bytes[kListBuffer];
  std::vector<std::string_view> names;
};

void list(NameList& out, const char* section, const char* file) {
  const std::uint32_t length =
      GetPrivateProfileStringA(section, nullptr, "", out.bytes, kListBuffer, file);
  const std::string_view text(out.bytes, length < kListBuffer ? length : kListBuffer - 1);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\0', start);
    const bool last = end == std::string_view::npos;
    if (last) end = text.size();
    if (end > start && !(last && length + 2 >= kListBuffer))
      out.names.push_back(text.substr(start, end - start));
    start = end + 1;
  }
}

int knownKey(std::string_view name) {
  for (std::size_t i = 0; i < kKeyCount; ++i) {
    if (text::equalsIgnoringCase(name, kSettingKeys[i].name)) return static_cast<int>(i);
  }
  return -1;
}

// The console lines written so far, and the cap on them.
struct Report {
  int lines = 0;

  // False once the cap is passed (a last line then says so): the caller stops.
  bool write(const std::string& line) {
    if (lines > kLinesMax) return false;
    ++lines;
    logSettingsLine(lines <= kLinesMax ? line
                                       : settingsLine() + "more lines are not used than are named");
    return lines <= kLinesMax;
  }
};

// "NAME" as the file spells it, "[SECTION]" likewise.
std::string named(std::string_view name) {
  std::string line = settingsLine();
  appendShown(line, name);
  return line;
}
std::string section(std::string_view name) {
  std::string text = "[";
  appendShown(text, name);
  return text + "]";
}

bool reportOverlay(Report& report, const NameList& keys) {
  bool seen[kKeyCount] = {};
  for (const std::string_view name : keys.names) {
    const int known = knownKey(name);
    std::string line = named(name);
    if (known < 0) {
      line.append(" is no setting");
      const std::string_view nearest = text::closestName(name, kSettingNames.data(), kKeyCount);
      if (!nearest.empty()) line.append(" (did you mean ").append(nearest).append("?)");
      line.append("; it is not used");
    } else if (seen[known]) {
      line.append(" is set twice in [overlay]; the first is used");
    } else {
      seen[known] = true;
      continue;
    }
    if (!report.write(line)) return false;
  }
  return true;
}

// The word a line without '=' starts with ("fontSize" of "fontSize: 12"), and what follows it.
struct BareLine {
  std::string_view word;
  std::string_view rest;
};

BareLine splitBare(std::string_view line) {
  const std::size_t end = std::min(line.find_first_of(" \t:"), line.size());
  std::string_view rest = line.substr(end);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t' || rest.front() == ':'))
    rest.remove_prefix(1);
  return {line.substr(0, end), rest};
}

// "LINE" has no =, with the setting it comes closest to, written as it would be read.
bool reportBare(Report& report, const std::vector<std::string>& lines) {
  for (const std::string& text : lines) {
    const BareLine bare = splitBare(text);
    const int known = knownKey(bare.word);
    const std::string_view nearest =
        known >= 0 ? kSettingKeys[known].name
                   : text::closestName(bare.word, kSettingNames.data(), kKeyCount);
    std::string line = settingsLine() + "\"";
    appendShown(line, text);
    line.append("\" has no =");
    if (!nearest.empty()) {
      line.append(" (did you mean ").append(nearest);
      if (!bare.rest.empty()) appendShown(line.append(" = "), bare.rest);
      line.append("?)");
    }
    line.append("; it is not used");
    if (!report.write(line)) return false;
  }
  return true;
}

// Settings in `where`'s keys, which the reader never looks at.
bool reportOutside(Report& report, const NameList& keys, const std::string& where) {
  for (const std::string_view name : keys.names) {
    const int known = knownKey(name);
    if (known < 0) continue;
    const std::string line =
        named(name) + " " + where + "; " + std::string(kSettingKeys[known].fallback) + " is used";
    if (!report.write(line)) return false;
  }
  return true;
}

}  // namespace

void reportUnusedLines(const char* file) {
  Report report;
  NameList sections;
  list(sections, nullptr, file);
  bool overlay = false;
  for (const std::string_view name : sections.names)
    overlay = overlay || text::equalsIgnoringCase(name, kSettingsSection);

  NameList top;
  list(top, "", file);
  if (!reportOutside(report, top, overlay ? kAboveOverlay : kInNoSection)) return;

  // Each name's keys once: kernel32 lists the first section of a name only.
  std::vector<std::string_view> done;
  for (const std::string_view name : sections.names) {
    bool again = false;
    for (const std::string_view before : done)
      again = again || text::equalsIgnoringCase(before, name);
    const bool isOverlay = text::equalsIgnoringCase(name, kSettingsSection);
    if (again) {
      if (isOverlay && !report.write(settingsLine() + "a second " + section(name) +
                                     " is not read; only the first [overlay] is"))
        return;
      continue;
    }
    done.push_back(name);
    NameList keys;
    const std::string sectionName(name);
    list(keys, sectionName.c_str(), file);
    if (isOverlay ? !reportOverlay(report, keys) || !reportBare(report, bareOverlayLines(file))
                  : !reportOutside(report, keys, "is in " + section(name) + ", not in [overlay]"))
      return;
  }
}
