// The input line's editing.
#include "live/input_line.h"

#include "game/windows_input.h"
#include "runner/utf8_bytes.h"

namespace sim {
namespace {

// Edits the chat input line byte by byte: the text is one byte a character, so the caret is a
// plain index, kept between 0 and the text's length. pressKey handles the opening, editing and
// closing keys and typeText the characters, which come separately after their key. Whatever
// replaces the whole text goes through here and leaves the caret at its end.
void show(InputLine& line, std::string text) {
  line.text = std::move(text);
  line.caret = line.text.size();
}

// The recall history stays; only the place in it and the draft are dropped.
void close(InputLine& line) {
  line.open = false;
  line.text.clear();
  line.caret = 0;
  line.recallAt = -1;
  line.draft.clear();
}

// With recalls {"b", "a"} and "hi" typed, Up shows "b", then "a", and a third Up is ignored; Down
// twice brings "hi" back from the draft. Edits to a shown recall line are lost on moving on.
LineKey walkRecalls(InputLine& line, int step) {
  const int target = line.recallAt + step;
  // The cast matters: compared unsigned, a target of -1 would exceed any size and Down could never
  // return to the draft.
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
    // T also yields a character, which must not land in the line it opened; F6 yields none.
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
      // Before close, which clears the text. A twelfth line pushes out the oldest.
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
    // The wait ends with the first text, whatever it is; only a "t" or "T" is dropped.
    line.swallowText = false;
    if (utf8 == "t" || utf8 == "T") return false;
  }
  if (!line.open) return false;
  bool changed = false;
  for (const char byte : sim::bytesFromUtf8(utf8, sim::Unbyteable::skip)) {
    const auto code = static_cast<unsigned char>(byte);
    const bool control = code < 0x20 || (code >= 0x7F && code < 0xA0);
    // At 127 bytes, typing "ab" adds the "a" alone.
    if (control || line.text.size() >= kLineLimit) continue;
    line.text.insert(line.caret++, 1, byte);
    changed = true;
  }
  return changed;
}

void adoptText(InputLine& line, std::string text) {
  show(line, std::move(text));
}

}  // namespace sim
