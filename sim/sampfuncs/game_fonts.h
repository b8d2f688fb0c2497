// The simulated game's Windows font folder: which of its files holds the face a plugin asks for
// (by the family names FreeType reads in them), and that face opened at the size Direct3D's host
// gives it. The host's CreateNewFont opens the pictures' fonts through it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sampfuncs/real_font.h"

namespace sim {

// The host's point size in pixels at the screen's 96 dots per inch, rounded as MulDiv does:
// the em height D3DX9 is asked for (8 points are 11 pixels).
int pixelsForPoints(int points);

// The file and face of `folder` whose family is `family` (case aside, as Windows compares), or
// an empty path. Among several: the Western (Windows-1252) character set, the weight asked for,
// and the strike Windows picks for `pixels` (the largest not above it, else the smallest).
// TrueType files with only bitmaps are passed over, as Wine's font loader does.
struct FaceFile {
  std::string path;
  long faceIndex = 0;
};
FaceFile findFace(const std::string& folder, std::string_view family, bool bold, int pixels);

// The face `name` at `points` from `folder`, sized as Windows does; where the folder lacks it,
// `fallbackFile` at the same pixels, with `note` saying so (left empty otherwise). Throws
// FontError when neither opens.
std::shared_ptr<const RealFont> openGameFont(const std::string& folder, const std::string& name,
                                             int points, bool bold, const std::string& fallbackFile,
                                             std::string& note);

}  // namespace sim
