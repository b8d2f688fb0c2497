// Reading quorvel.ini through the profile functions of kernel32 (the simulated host's natively),
// which find, trim and unquote a value; what a value means is decided here.
#include "settings/settings.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/windows_api.h"

Settings settings;

namespace {

constexpr char kFileName[] = "quorvel.ini";
constexpr char kSection[] = "overlay";
constexpr std::uint32_t kPathMax = 1024;  // bytes of the module's path and of the file's
constexpr std::size_t kShownMax = 64;     // bytes of a bad value shown on the console
// One byte beyond the limit shows a value too long; one more because kernel32 drops the last
// byte of a quoted value that fills the buffer.
constexpr std::uint32_t kValueBuffer = kValueMax + 3;

constexpr char kTooLong[] = "is longer than 255 bytes";
static_assert(kValueMax == 255, "kTooLong names the limit");
constexpr char kOn[] = "on";
constexpr char kOff[] = "off";

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

char lowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalsIgnoringCase(std::string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (lowerAscii(text[i]) != word[i]) return false;
  }
  return true;
}

// kernel32 keeps a comment after the value; "; ..." after a blank (or as the whole value) is one.
std::string_view withoutComment(std::string_view value) {
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (value[i] == ';' && (i == 0 || isBlank(value[i - 1]))) {
      value = value.substr(0, i);
      break;
    }
  }
  while (!value.empty() && isBlank(value.back()))
    value.remove_suffix(1);
  return value;
}

using Complaints = std::vector<std::string>;

// "{FFA0661D}Quorvel {FFFFFF}quorvel.ini: KEY = "VALUE" PROBLEM; DEFAULT is used", the value
// cut to kShownMax bytes and its control bytes shown as '?', so it stays one line.
void complain(Complaints& complaints, std::string_view key, std::string_view value,
              std::string_view problem, std::string_view fallback) {
  std::string line = "{FFA0661D}Quorvel {FFFFFF}";
  line.append(kFileName).append(": ").append(key).append(" = \"");
  for (std::size_t i = 0; i < value.size() && i < kShownMax; ++i) {
    const auto byte = static_cast<unsigned char>(value[i]);
    line.push_back(byte < 0x20 || byte == 0x7F ? '?' : value[i]);
  }
  if (value.size() > kShownMax) line.append("...");
  line.append("\" ").append(problem).append("; ").append(fallback).append(" is used");
  complaints.push_back(std::move(line));
}

// The folder of `module` followed by the file's name; false when it does not fit.
bool settingsPath(void* module, char (&path)[kPathMax]) {
  const std::uint32_t length = GetModuleFileNameA(module, path, kPathMax);
  if (length == 0 || length >= kPathMax) return false;
  std::string_view modulePath(path, length);
  const std::size_t separator = modulePath.find_last_of("\\/");
  const std::size_t folder = separator == std::string_view::npos ? 0 : separator + 1;
  if (folder + sizeof kFileName > kPathMax) return false;
  for (std::size_t i = 0; i < sizeof kFileName; ++i)
    path[folder + i] = kFileName[i];
  return true;
}

// The value of `key` as kernel32 gives it, or `fallback`; `tooLong` when it passes kValueMax.
struct Value {
  std::string_view text;
  bool tooLong;
};

Value readValue(const char* file, const char* key, const char* fallback,
                char (&buffer)[kValueBuffer]) {
  const std::uint32_t length =
      GetPrivateProfileStringA(kSection, key, fallback, buffer, kValueBuffer, file);
  const std::size_t kept = length < kValueBuffer ? length : kValueBuffer - 1;
  return Value{std::string_view(buffer, kept), kept > kValueMax};
}

void loadSwitch(const char* file, const char* key, bool& setting, Complaints& complaints) {
  const char* fallback = setting ? kOn : kOff;
  char buffer[kValueBuffer];
  const Value value = readValue(file, key, fallback, buffer);
  if (value.tooLong) return complain(complaints, key, value.text, kTooLong, fallback);
  const std::string_view text = withoutComment(value.text);
  if (equalsIgnoringCase(text, kOn)) {
    setting = true;
  } else if (equalsIgnoringCase(text, kOff)) {
    setting = false;
  } else {
    complain(complaints, key, value.text, "is neither on nor off", fallback);
  }
}

// A name shown or handed to the host: 1 to `longest` bytes, no control byte.
void loadName(const char* file, const char* key, std::size_t longest, std::string& setting,
              Complaints& complaints) {
  char buffer[kValueBuffer];
  const Value value = readValue(file, key, setting.c_str(), buffer);
  if (value.tooLong) return complain(complaints, key, value.text, kTooLong, setting);
  const std::string_view text = withoutComment(value.text);
  if (text.empty()) return complain(complaints, key, value.text, "is empty", setting);
  if (text.size() > longest) {
    return complain(complaints, key, value.text,
                    "is longer than " + std::to_string(longest) + " bytes", setting);
  }
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F)
      return complain(complaints, key, value.text, "holds a control character", setting);
  }
  setting.assign(text.data(), text.size());
}

// Decimal digits only, no sign; false for anything else or beyond kDigitsMax digits.
bool parseWhole(std::string_view text, int& number) {
  constexpr std::size_t kDigitsMax = 9;  // fits an int
  if (text.empty() || text.size() > kDigitsMax) return false;
  int parsed = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    parsed = parsed * 10 + (c - '0');
  }
  number = parsed;
  return true;
}

// A whole number from `least` to `most`, or 0 where `zeroAllowed` (for "no limit").
void loadWhole(const char* file, const char* key, int least, int most, bool zeroAllowed,
               int& setting, Complaints& complaints) {
  const std::string fallback = std::to_string(setting);
  char buffer[kValueBuffer];
  const Value value = readValue(file, key, fallback.c_str(), buffer);
  if (value.tooLong) return complain(complaints, key, value.text, kTooLong, fallback);
  int number = 0;
  const bool parsed = parseWhole(withoutComment(value.text), number);
  if (parsed && ((number >= least && number <= most) || (zeroAllowed && number == 0))) {
    setting = number;
    return;
  }
  const std::string range =
      "a whole number from " + std::to_string(least) + " to " + std::to_string(most);
  complain(complaints, key, value.text,
           zeroAllowed ? "is neither 0 nor " + range : "is not " + range, fallback);
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  const char lower = lowerAscii(c);
  return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// AARRGGBB: exactly eight hexadecimal digits, either case.
void loadColor(const char* file, const char* key, D3DCOLOR& setting, Complaints& complaints) {
  constexpr std::size_t kDigits = 8;
  char fallback[kDigits + 1];
  for (std::size_t i = 0; i < kDigits; ++i)
    fallback[i] = "0123456789ABCDEF"[(setting >> (4 * (kDigits - 1 - i))) & 0xFU];
  fallback[kDigits] = '\0';
  char buffer[kValueBuffer];
  const Value value = readValue(file, key, fallback, buffer);
  if (value.tooLong) return complain(complaints, key, value.text, kTooLong, fallback);
  const std::string_view text = withoutComment(value.text);
  D3DCOLOR color = 0;
  bool valid = text.size() == kDigits;
  for (std::size_t i = 0; valid && i < kDigits; ++i) {
    const int digit = hexDigit(text[i]);
    valid = digit >= 0;
    color = (color << 4U) | static_cast<D3DCOLOR>(digit);
  }
  if (!valid) {
    return complain(complaints, key, value.text, "is not 8 hexadecimal digits (AARRGGBB)",
                    fallback);
  }
  setting = color;
}

}  // namespace

std::vector<std::string> loadSettings(void* module) {
  Complaints complaints;
  char file[kPathMax];
  if (!settingsPath(module, file)) return complaints;
  loadSwitch(file, "commandPanel", settings.commandPanel, complaints);
  loadSwitch(file, "recallPanel", settings.recallPanel, complaints);
  loadName(file, "website", kWebsiteMax, settings.website, complaints);
  loadName(file, "font", kFontNameMax, settings.font, complaints);
  loadWhole(file, "fontSize", kFontSizeMin, kFontSizeMax, false, settings.fontSize, complaints);
  loadColor(file, "accent", settings.accent, complaints);
  loadColor(file, "panelBackground", settings.panelBackground, complaints);
  loadColor(file, "titleText", settings.titleText, complaints);
  loadColor(file, "entryText", settings.entryText, complaints);
  loadColor(file, "dimmedText", settings.dimmedText, complaints);
  loadColor(file, "hoverText", settings.hoverText, complaints);
  loadColor(file, "shade", settings.shade, complaints);
  loadSwitch(file, "matchesOnly", settings.matchesOnly, complaints);
  loadWhole(file, "maxRows", kMaxRowsMin, kMaxRowsMax, true, settings.maxRows, complaints);
  return complaints;
}
