// The settings' block of the docs, made from the plugin's table of keys (setting_keys.h): the
// "[overlay]" line and one "key = default ; limit: meaning" line per key, in quorvel.ini's
// comments (";" in front), README.txt (indented four spaces) and README.md (in its ```ini
// fence). Checks that each file's block is as made, or rewrites it; lists the keys for the
// settings table test.
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "build_config.h"
#include "settings/setting_keys.h"

namespace {

// Goes to standard output for --help, and to standard error with status 2 for a usage error.
constexpr char kUsage[] =
    "usage: quorvel-settings-docs [--write] FILE...\n"
    "       quorvel-settings-docs --keys\n"
    "Checks that the settings block of each FILE (a .ini, .txt or .md file: the line\n"
    "PREFIX[overlay] and the lines after it that start with PREFIX and a letter) lists the keys\n"
    "of src/settings/setting_keys.h; with --write, rewrites the blocks that do not.\n"
    "--keys prints each key as NAME<TAB>KIND<TAB>LOW<TAB>HIGH<TAB>DEFAULT.\n"
    "Exit status: 0 when every block is as made (or was rewritten), 1 when one is not (or a\n"
    "FILE cannot be read or holds no single block), 2 on a usage error.\n";

// The web site's default is a build setting: quorvel.ini and README.txt are configured by
// CMake, so their blocks name it as CMake substitutes it; README.md shows the default build's.
constexpr std::string_view kBuildSite = QUORVEL_WEBSITE;
// Written in place of the site itself in the configured files, so their blocks come out the same
// whatever site the build names.
constexpr std::string_view kBuildSitePlaceholder = "@QUORVEL_WEBSITE@";

// The prefix serves both ways: it finds the block's lines in a file and starts the lines made for
// it.
struct Style {
  std::string_view extension;
  std::string_view prefix;  // in front of each line of the block
  bool configured;          // a CMake template
};
constexpr Style kStyles[] = {{".ini", ";", true}, {".txt", "    ", true}, {".md", "", false}};

// These words are output of --keys, so whatever reads that list depends on their spelling. The
// switch has no default, which lets a compiler warn of a kind left out; the return after it covers
// values outside the enumeration.
const char* kindName(SettingKind kind) {
  switch (kind) {
    case SettingKind::OnOff:
      return "on-off";
    case SettingKind::Text:
      return "text";
    case SettingKind::Number:
      return "number";
    case SettingKind::NumberOrZero:
      return "number-or-zero";
    case SettingKind::Colour:
      return "colour";
    case SettingKind::Choice:
      return "choice";
  }
  return "?";
}

// What low and high mean depends on the kind: a text uses only high, as a byte count, while a
// colour and a switch use neither. With low 4 and high 40, a number reads "4 to 40" and a
// number-or-zero "0 or 4 to 40". A choice reads exactly two words.
std::string limitText(const SettingKey& key) {
  switch (key.kind) {
    case SettingKind::OnOff:
      return "on or off";
    case SettingKind::Text:
      return "at most " + std::to_string(key.high) + " bytes";
    case SettingKind::Number:
      return std::to_string(key.low) + " to " + std::to_string(key.high);
    case SettingKind::NumberOrZero:
      return "0 or " + std::to_string(key.low) + " to " + std::to_string(key.high);
    case SettingKind::Colour:
      return "AARRGGBB";
    case SettingKind::Choice:
      return std::string(key.words[0]) + " or " + std::string(key.words[1]);
  }
  return {};
}

// The web site's key is known by its default's value, not by its name. The result carries no
// prefix; callers add it, and the width in block() is measured without it.
std::string assignment(const SettingKey& key, const Style& style) {
  const bool buildSite = key.fallback == kBuildSite;
  return std::string(key.name) + " = " +
         std::string(buildSite && style.configured ? kBuildSitePlaceholder : key.fallback);
}

std::vector<std::string> block(const Style& style) {
  // The comments line up, two blanks past the widest setting whose default is no build setting.
  std::size_t width = 0;
  // The build's site is left out of the width because its length varies with the build, and would
  // move every other line's comment.
  for (const SettingKey& key : kSettingKeys) {
    if (key.fallback != kBuildSite && assignment(key, style).size() > width)
      width = assignment(key, style).size();
  }
  std::vector<std::string> lines{std::string(style.prefix) + "[overlay]"};
  for (const SettingKey& key : kSettingKeys) {
    std::string line = std::string(style.prefix) + assignment(key, style);
    // Only lengthens: resize would cut off a longer setting, which the web site's can be. With a
    // width of 20, a setting of 12 characters is filled to 21, and the blank in front of the
    // semicolon makes the second one. A setting longer than 20 keeps just that one blank.
    if (line.size() < style.prefix.size() + width + 1)
      line.resize(style.prefix.size() + width + 1, ' ');
    line += " ; " + limitText(key) + ": " + std::string(key.meaning);
    lines.push_back(line);
  }
  return lines;
}

// Null for any other ending, upper case included. The pointer goes into kStyles, so it stays valid
// for the whole run.
const Style* styleOf(const std::string& path) {
  for (const Style& style : kStyles) {
    // The length is tested first because the subtraction is unsigned and would wrap for a path
    // shorter than the extension.
    if (path.size() >= style.extension.size() &&
        path.compare(path.size() - style.extension.size(), std::string::npos, style.extension) == 0)
      return &style;
  }
  return nullptr;
}

// ASCII only, so the end of a block does not depend on the locale.
bool isLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// 0: as made (or rewritten); 1: not, or the file cannot be read or has no single block.
int checkFile(const std::string& path, bool write) {
  const Style* style = styleOf(path);
  if (style == nullptr) {
    std::cerr << "quorvel-settings-docs: " << path << ": neither a .ini, .txt nor .md file\n";
    return 1;
  }
  // Binary mode keeps the bytes as they are: a carriage return stays at the end of its line and
  // makes it differ from the made one.
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::cerr << "quorvel-settings-docs: " << path << ": " << std::strerror(errno) << "\n";
    return 1;
  }
  std::stringstream whole;
  whole << in.rdbuf();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(whole, line))
    lines.push_back(line);
  const std::string start = std::string(style->prefix) + "[overlay]";
  // The number of lines stands for "not found yet", as no index can reach it.
  std::size_t first = lines.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i] != start) continue;
    // With two such lines it would be unclear which block to compare or replace, so the file is
    // refused before anything is written.
    if (first != lines.size()) {
      std::cerr << "quorvel-settings-docs: " << path << ":" << i + 1 << ": a second " << start
                << " line\n";
      return 1;
    }
    first = i;
  }
  if (first == lines.size()) {
    std::cerr << "quorvel-settings-docs: " << path << ": no line " << start << "\n";
    return 1;
  }
  // The block ends at the first line without the prefix and a letter right after it. In a .ini
  // file ";accent = ..." belongs to it, while "; a remark" or an empty line ends it; in a .md
  // file, with its empty prefix, the closing fence does. The length test comes first and keeps the
  // index within the line.
  std::size_t end = first + 1;
  while (end < lines.size() && lines[end].size() > style->prefix.size() &&
         lines[end].compare(0, style->prefix.size(), style->prefix) == 0 &&
         isLetter(lines[end][style->prefix.size()]))
    ++end;
  const std::vector<std::string> made = block(*style);
  const std::vector<std::string> found(lines.begin() + static_cast<std::ptrdiff_t>(first),
                                       lines.begin() + static_cast<std::ptrdiff_t>(end));
  // Compared before the write flag is looked at, so --write leaves a file whose block is as made
  // untouched.
  if (found == made) return 0;
  if (!write) {
    std::cerr << "quorvel-settings-docs: " << path << ":" << first + 1
              << ": the settings block differs from setting_keys.h's keys; it should read:\n";
    for (const std::string& text : made)
      std::cerr << "  " << text << "\n";
    std::cerr << "(quorvel-settings-docs --write " << path << " rewrites it)\n";
    return 1;
  }
  // The old and new blocks may differ in length, so the old lines go out whole. The position is
  // worked out anew from the index for the insertion, since erase invalidates the iterators from
  // there on.
  lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(first),
              lines.begin() + static_cast<std::ptrdiff_t>(end));
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(first), made.begin(), made.end());
  // Truncating loses nothing needed, as all the text is already in lines. Each line is written
  // with a newline, so a last line that had none gains one.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  for (const std::string& text : lines)
    out << text << "\n";
  if (!out) {
    std::cerr << "quorvel-settings-docs: " << path << ": cannot write\n";
    return 1;
  }
  std::cout << "quorvel-settings-docs: " << path << ": rewritten\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool write = false;
  bool keys = false;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    // Acts at once, in argument order: an unknown option before it still ends in a usage error,
    // one after it is not looked at.
    if (arg == "--help" || arg == "-h") {
      std::cout << kUsage;
      return 0;
    }
    if (arg == "--write") {
      write = true;
    } else if (arg == "--keys") {
      keys = true;
    } else if (!arg.empty() && arg.front() == '-') {
      std::cerr << "quorvel-settings-docs: unknown option " << arg << "\n" << kUsage;
      return 2;
    } else {
      files.emplace_back(arg);
    }
  }
  // Exactly one of --keys and a list of files must be given. With neither, both sides are false
  // and equal; with both, both are true and equal. --write makes sense only with files.
  if (keys == !files.empty() || (keys && write)) {
    std::cerr << kUsage;
    return 2;
  }
  if (keys) {
    // Prints the default itself, the build's site included, never the placeholder. Low and high
    // are printed for every kind, also where limitText() does not use them.
    for (const SettingKey& key : kSettingKeys) {
      std::cout << key.name << '\t' << kindName(key.kind) << '\t' << key.low << '\t' << key.high
                << '\t' << key.fallback << '\n';
    }
    return 0;
  }
  // A failing file does not stop the run: the rest are still checked or rewritten, and the worst
  // result becomes the exit status.
  int status = 0;
  for (const std::string& file : files) {
    const int result = checkFile(file, write);
    if (result > status) status = result;
  }
  // Under --write nothing is summed up, as checkFile() names each file it rewrites.
  if (status == 0 && !write)
    std::cout << "quorvel-settings-docs: " << files.size() << " settings blocks as made\n";
  return status;
}
