// The player's settings from quorvel.ini beside the module: the two panel switches and the web
// site that ends the credits. The main loop loads them once at the start; the frame hook reads
// the switches, the panels the web site. Until loaded (and without a file) they are the defaults.
#pragma once

#include <cstddef>
#include <string>

#include "build_config.h"

struct Settings {
  bool commandPanel = true;               // the command table while the line starts with '/'
  bool recallPanel = true;                // the recall history otherwise
  std::string website = QUORVEL_WEBSITE;  // the name at the end of the credits texts
};

extern Settings settings;

// The longest web-site name, and the longest value the file may hold (inline comment included).
inline constexpr std::size_t kWebsiteMax = 64;
inline constexpr std::size_t kValueMax = 255;
// The build's web site is the default, so it must pass as a setting.
static_assert(sizeof QUORVEL_WEBSITE > 1 && sizeof QUORVEL_WEBSITE - 1 <= kWebsiteMax,
              "QUORVEL_WEBSITE must hold 1 to 64 bytes");

// Reads quorvel.ini from the folder of `module` (the handle the entry point got) into
// `settings`. A missing file or key leaves the default; a bad value leaves the default and
// writes one console line naming the key and the value.
void loadSettings(void* module);
