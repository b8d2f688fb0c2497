// Texts and print arguments for the host's font. The host takes texts as const std::string&, so
// every text the panels hand over is composed into a buffer its caller keeps (a static): the
// buffer keeps its capacity, and a frame in the steady state allocates nothing.
#pragma once

#include <string>
#include <string_view>

#include "host/sampfuncs.h"

// Print's rectangle: Quorvel never clips.
inline constexpr stTextRect kNoClipRect{-1.0F, -1.0F, -1.0F, -1.0F};

// `buffer` becomes head followed by tail; returns it. Runs for every row: clear and append keep
// the capacity, and a one-byte head (a row's indent) is put in place without a library call.
inline const std::string& composeHostText(std::string& buffer, std::string_view head,
                                          std::string_view tail = {}) {
  buffer.clear();
  if (head.size() == 1) {
    buffer.push_back(head.front());
  } else {
    buffer.append(head.data(), head.size());
  }
  if (!tail.empty()) buffer.append(tail.data(), tail.size());
  return buffer;
}
