// The input line's editing.
#include "live/input_line.h"

#include "game/windows_input.h"

namespace sim {
namespace {

void show(InputLine& line, std::string text) {
  line.text = std::move(text);
  line.caret = line.text.size();
}

void close(InputLine& line) {
  line.open = false;
  line.text.clear();
  line.caret = 0;
  line.recallAt = -1;
  line.draft.clear();
}

LineKey walkRecalls(InputLine& line, int step) {
  const int target = line.recallAt + step;
  if (target < -1 || target >= static_cast<int>(line.recalls.size())) return LineKey::Ignored;
  if (line.recallAt == -1) line.draft = line.text;
  line.recallAt = target;
  show(line, target == -1 ? line.draft : line.recalls[static_cast<std::size_t>(target)]);
  return LineKey::Edited;
}

}  // namespace

LineKey pressKey(InputLine& line, int vk, std::string& sent) {
  if (!line.open) {
    if (vk != kVkT && vk != kVkF6) return LineKey::Ignored;
    line.open = true;
    show(line, {});
    line.recallAt = -1;
    line.swallowText = vk == kVkT;
    return LineKey::Edited;
  }
  switch (vk) {
    case kVkReturn: {
      if (line.text.empty()) {
        close(line);
        return LineKey::Edited;
      }
      sent = line.text;
      line.recalls.insert(line.recalls.begin(), line.text);
      if (line.recalls.size() > kRecallLimit) line.recalls.resize(kRecallLimit);
      close(line);
      return LineKey::Sent;
    }
    case kVkEscape:
      close(line);
      return LineKey::Edited;
    case kVkBack:
      if (line.caret == 0) return LineKey::Ignored;
      line.text.erase(--line.caret, 1);
      return LineKey::Edited;
    case kVkDelete:
      if (line.caret >= line.text.size()) return LineKey::Ignored;
      line.text.erase(line.caret, 1);
      return LineKey::Edited;
    case kVkLeft:
      if (line.caret == 0) return LineKey::Ignored;
      --line.caret;
      return LineKey::Edited;
    case kVkRight:
      if (line.caret >= line.text.size()) return LineKey::Ignored;
      ++line.caret;
      return LineKey::Edited;
    case kVkHome:
      line.caret = 0;
      return LineKey::Edited;
    case kVkEnd:
      line.caret = line.text.size();
      return LineKey::Edited;
    case kVkUp:
      return walkRecalls(line, 1);
    case kVkDown:
      return walkRecalls(line, -1);
    default:
      return LineKey::Ignored;
  }
}

void keepTypedText(InputLine& line) {
  line.swallowText = false;
}

bool typeText(InputLine& line, std::string_view utf8) {
  if (line.swallowText) {
    line.swallowText = false;
    if (utf8 == "t" || utf8 == "T") return false;
  }
  if (!line.open) return false;
  bool changed = false;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    unsigned codePoint = lead;
    std::size_t length = 1;
    if (lead >= 0xC0 && lead < 0xE0) {
      length = 2;
      codePoint = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead < 0xF0) {
      length = 3;
      codePoint = lead & 0x0FU;
    } else if (lead >= 0xF0) {
      length = 4;
      codePoint = lead & 0x07U;
    } else if (lead >= 0x80) {
      codePoint = 0x100;  // a stray continuation byte: not a character
    }
    for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
      codePoint = (codePoint << 6U) | (static_cast<unsigned char>(utf8[i + k]) & 0x3FU);
    i += length;
    const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint < 0xA0);
    if (codePoint > 0xFF || control || line.text.size() >= kLineLimit) continue;
    line.text.insert(line.caret++, 1, static_cast<char>(codePoint));
    changed = true;
  }
  return changed;
}

void adoptText(InputLine& line, std::string text) {
  show(line, std::move(text));
}

}  // namespace sim
