// The credits footer both panels end with: the author and the web site, which is the player's
// setting (settings.h), its labels and values in the palette's accent and entryText. Composed
// once for the settings it shows and kept (KeptCredits, in the plugin's state), for both panels.
#pragma once

#include <cstdint>
#include <string>

#include "build_config.h"
#include "panels/host_text.h"
#include "panels/palette.h"
#include "settings/settings.h"

#define QUORVEL_AUTHOR "BARDO_KELLAN"

// The footer as measured by the recall panel, up to the web site.
inline constexpr char kCreditsPlainHead[] = "Author: " QUORVEL_AUTHOR " Visit website: ";

// `buffer` becomes the plain credits text with the web site of the settings; returns it.
inline const std::string& composePlainCredits(std::string& buffer) {
  return composeHostText(buffer, kCreditsPlainHead, settings.website);
}

// `buffer` gets the colour tag "{AARRGGBB}" of `color` appended, in one append.
inline void appendColorTag(std::string& buffer, D3DCOLOR color) {
  constexpr unsigned kDigits = 8;
  char tag[kDigits + 2];
  tag[0] = '{';
  for (unsigned i = 0; i < kDigits; ++i)
    tag[1 + i] = "0123456789ABCDEF"[(color >> (4 * (kDigits - 1 - i))) & 0xFU];
  tag[kDigits + 1] = '}';
  buffer.append(tag, sizeof tag);
}

// `buffer` becomes the credits text as printed: the labels in accent, the author and the web
// site of the settings in entryText; returns it.
inline const std::string& composeTaggedCredits(std::string& buffer) {
  buffer.clear();
  appendColorTag(buffer, settings.accent);
  buffer.append("Author: ");
  appendColorTag(buffer, settings.entryText);
  buffer.append(QUORVEL_AUTHOR " ");
  appendColorTag(buffer, settings.accent);
  buffer.append("Visit website: ");
  appendColorTag(buffer, settings.entryText);
  buffer.append(settings.website);
  return buffer;
}

// The credits as printed and as measured, kept across frames beside the settings they were
// composed from, part of the plugin's state: composed and measured again when accent, entryText
// or website differ from the kept copy (compared each frame); the one font never changes after
// the start.
struct KeptCredits {
  bool composed;
  std::uint32_t accent;
  std::uint32_t entryText;
  std::string website;
  std::string tagged;
  std::string plain;
  float taggedLength;  // DrawLength of tagged, its tags taking no room
  float plainLength;   // of plain
};

// The credits for the settings as they are now, composed again into `kept` when they differ and
// measured with the plugin's font, which a panel calling this has.
const KeptCredits& credits(KeptCredits& kept);
