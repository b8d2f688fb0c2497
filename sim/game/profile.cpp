// Wine's reading of an ini file, byte for byte where the settings table can tell.
#include "game/profile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <optional>
#include <vector>

#include "text/ascii_case.h"

namespace sim {
namespace {

bool isBlank(unsigned char c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x1A || c == 0x20;
}

std::string_view trim(std::string_view text) {
  while (!text.empty() && isBlank(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && isBlank(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

bool sameName(std::string_view a, std::string_view b) {
  return text::equalsIgnoringCase(a, b);
}

// Windows-1252's bytes 0x80 to 0x9F; the bytes it leaves undefined stand for themselves.
constexpr std::uint16_t kCp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char toCp1252(std::uint32_t codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF))
    return static_cast<char>(codePoint);
  for (std::size_t i = 0; i < 32; ++i) {
    if (kCp1252High[i] == codePoint) return static_cast<char>(0x80 + i);
  }
  return '?';
}

// UTF-8 to Windows-1252; an ill-formed sequence becomes one '?'. Not sim::bytesFromUtf8, whose
// bytes are code points (Latin-1): kernel32 maps to Windows-1252 through UTF-16, refuses
// overlong forms and surrogates, and replaces what it cannot map instead of failing.
std::string fromUtf8(std::string_view bytes) {
  std::string out;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    if (lead < 0x80) {
      length = 1, codePoint = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2, codePoint = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3, codePoint = lead & 0x0FU;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4, codePoint = lead & 0x07U;
    }
    std::size_t taken = 1;
    bool valid = length != 0;
    for (; valid && taken < length; ++taken) {
      if (i + taken >= bytes.size()) {
        valid = false;
        break;
      }
      const auto next = static_cast<unsigned char>(bytes[i + taken]);
      if ((next & 0xC0U) != 0x80) {
        valid = false;
        break;
      }
      codePoint = (codePoint << 6) | (next & 0x3FU);
    }
    const bool overlong =
        (length == 3 && codePoint < 0x800) || (length == 4 && codePoint < 0x10000);
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (!valid || overlong || surrogate || codePoint > 0x10FFFF) {
      out.push_back('?');
      i += taken;
      continue;
    }
    // As kernel32 does it, through UTF-16: a code point beyond it is two units, each a '?'.
    if (codePoint > 0xFFFF) {
      out += "??";
    } else {
      out.push_back(toCp1252(codePoint));
    }
    i += length;
  }
  return out;
}

// UTF-16 (after its byte order mark) to Windows-1252, unit by unit: a surrogate, paired or not,
// is a '?' of its own. A last odd byte is dropped.
std::string fromUtf16(std::string_view bytes, bool bigEndian) {
  std::string out;
  out.reserve(bytes.size() / 2);
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto first = static_cast<unsigned char>(bytes[i]);
    const auto second = static_cast<unsigned char>(bytes[i + 1]);
    const auto unit =
        static_cast<std::uint32_t>(bigEndian ? (first << 8U) | second : (second << 8U) | first);
    out.push_back(toCp1252(unit));
  }
  return out;
}

// A name or a value as kernel32 keeps it: up to its first zero byte. The line around it is
// split and trimmed first, so a zero byte hides what follows it but still shields the blanks
// before it from the trim.
std::string_view beforeZero(std::string_view text) {
  return text.substr(0, text.find('\0'));
}

struct Entry {
  std::string_view key;
  std::optional<std::string_view> value;  // none: a key without '='
};

struct Section {
  std::string_view name;
  std::vector<Entry> entries;
};

std::vector<Section> parse(std::string_view text) {
  std::vector<Section> sections(1);  // lines before the first header: the section ""
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    line = trim(line);
    if (line.empty()) continue;  // a ';' line is a key of its own: no key of ours matches it
    if (line.front() == '[') {
      const std::size_t close = line.rfind(']');
      if (close == std::string_view::npos) continue;  // not a header: the section goes on
      sections.push_back(Section{beforeZero(trim(line.substr(1, close - 1))), {}});
      continue;
    }
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      sections.back().entries.push_back(Entry{beforeZero(line), std::nullopt});
    } else {
      sections.back().entries.push_back(Entry{beforeZero(trim(line.substr(0, equals))),
                                              beforeZero(trim(line.substr(equals + 1)))});
    }
  }
  return sections;
}

// kernel32's copy of a value into `size` bytes, enclosing quotes dropped, its quirk included.
std::string copyValue(std::string_view value, std::size_t size) {
  if (size == 0) return {};
  bool quoted = false;
  if (value.size() > 1 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    quoted = true;
    value.remove_prefix(1);
  }
  std::string copy(value.substr(0, size - 1));
  if (quoted && size >= value.size() && !copy.empty()) copy.pop_back();
  return copy;
}

std::optional<std::string_view> find(const std::vector<Section>& sections, std::string_view section,
                                     std::string_view key) {
  section = trim(section);
  key = trim(key);
  for (const Section& candidate : sections) {
    if (!sameName(candidate.name, section)) continue;
    for (const Entry& entry : candidate.entries) {
      if (sameName(entry.key, key)) return entry.value;
    }
    return std::nullopt;  // only the first section of the name counts
  }
  return std::nullopt;
}

// The file's sections; `decoded` keeps the text they point into.
std::vector<Section> readSections(std::string_view bytes, std::string& decoded) {
  decoded = profileText(bytes);
  return parse(decoded);
}

std::string copyFallback(std::string_view fallback, std::size_t size) {
  while (!fallback.empty() && fallback.back() == ' ')
    fallback.remove_suffix(1);
  return copyValue(fallback, size);
}

}  // namespace

std::string profileFileBytes(const char* path) {
  // Never waits: a FIFO opens without a writer, and is refused with any other non-regular file.
  const int descriptor = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0) return {};
  std::string bytes;
  struct stat status {};
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    for (;;) {
      if (filled == bytes.size()) bytes.resize(filled + 4096);  // the file grew since fstat
      const ssize_t got = read(descriptor, bytes.data() + filled, bytes.size() - filled);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;
      filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
  }
  close(descriptor);
  return bytes;
}

std::string profileText(std::string_view bytes) {
  constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
  constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";
  constexpr std::string_view kUtf16BigMark = "\xFE\xFF";
  const std::string_view text = bytes;
  if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark) return fromUtf8(text.substr(kUtf8Mark.size()));
  if (text.substr(0, kUtf16LittleMark.size()) == kUtf16LittleMark)
    return fromUtf16(text.substr(kUtf16LittleMark.size()), false);
  if (text.substr(0, kUtf16BigMark.size()) == kUtf16BigMark)
    return fromUtf16(text.substr(kUtf16BigMark.size()), true);
  return std::string(bytes);
}

std::string profileString(std::string_view bytes, std::string_view section, std::string_view key,
                          std::string_view fallback, std::size_t size) {
  std::string decoded;
  const std::vector<Section> sections = readSections(bytes, decoded);
  if (const std::optional<std::string_view> value = find(sections, section, key))
    return copyValue(*value, size);
  return copyFallback(fallback, size);
}

std::string profileSectionNames(std::string_view bytes, std::size_t size) {
  if (size < 2) return {};
  std::string decoded;
  std::string list;
  std::size_t room = size - 1;  // kernel32's count: the list's final zero byte is not in it
  for (const Section& section : readSections(bytes, decoded)) {
    if (section.name.empty()) continue;
    if (section.name.size() + 1 >= room) {  // cut: the list ends in this name, cut to fit
      list.append(section.name.substr(0, room - 1));
      return list;
    }
    list.append(section.name).push_back('\0');
    room -= section.name.size() + 1;
  }
  return list;
}

std::string profileKeyNames(std::string_view bytes, std::string_view section,
                            std::string_view fallback, std::size_t size) {
  std::string decoded;
  const std::vector<Section> sections = readSections(bytes, decoded);
  const Section* found = nullptr;
  for (const Section& candidate : sections) {
    if (sameName(candidate.name, trim(section))) {
      found = &candidate;
      break;
    }
  }
  std::string list;
  std::size_t room = size;
  bool cut = false;
  // Wine keeps a key without a name only after a key with one (or first in its section).
  bool previousUnnamed = false;
  bool previous = false;
  for (std::size_t i = 0; found != nullptr && i < found->entries.size(); ++i) {
    const Entry& entry = found->entries[i];
    if (entry.key.empty() && previous && previousUnnamed) continue;
    previous = true;
    previousUnnamed = entry.key.empty();
    if (room <= 2) break;
    // Comments and keys without '=' are no keys to list.
    if (!entry.value || (!entry.key.empty() && entry.key.front() == ';')) continue;
    const std::string_view name = entry.key.substr(0, room - 2);
    list.append(name).push_back('\0');
    room -= name.size() + 1;
    if (room < 2) {
      cut = true;
      break;
    }
  }
  if (cut) list.pop_back();  // kernel32 counts the cut list without its last zero byte
  if (list.empty() || list.front() == '\0') return copyFallback(fallback, size);
  return list;
}

}  // namespace sim
