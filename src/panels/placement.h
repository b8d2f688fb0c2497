// Where the panels sit on the screen: the drop below the chat window's anchor, the left edges and
// the title bar. Shared by the command panel and the recall panel, which stand in the same place.
#pragma once

#include <cstdint>

constexpr std::uint32_t kPanelDrop = 45;  // px, chat anchor down to a panel's top
constexpr int kPanelLeft = 45;            // px, a panel's box and title bar
constexpr int kRowLeft = 50;              // px, the first column's rows; columns count from here
constexpr float kRowLeftF = static_cast<float>(kRowLeft);
constexpr int kPanelBorder = 1;  // px, the box's border
constexpr int kBarExtra = 2;     // px, a title bar's height beyond the line height
constexpr float kBarExtraF = static_cast<float>(kBarExtra);

// A panel's top from the chat anchor: unsigned, as the record holds it; the renderer takes the
// same bits as a signed pixel.
inline int panelTop(std::uint32_t chatAnchor) {
  return static_cast<int>(chatAnchor + kPanelDrop);
}
