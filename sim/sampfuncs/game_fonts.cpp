// Finding a face in a font folder through FreeType.
#include "sampfuncs/game_fonts.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_WINFONTS_H

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <system_error>
#include <tuple>
#include <vector>

namespace sim {
namespace {

// Picks the face in a folder that best fits a family name, weight and pixel height, and opens it.
// openGameFont turns points into pixels, findFace ranks the candidates, and RealFont::open loads
// the winner or the fallback file. The search hands on only a path and a face index; its own
// FreeType objects are gone by then.
constexpr int kScreenDpi = 96;
constexpr int kPointsPerInch = 72;
constexpr unsigned kWesternCharset = 0;  // ANSI_CHARSET

bool sameName(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

struct Library {
  FT_Library library = nullptr;
  Library() { FT_Init_FreeType(&library); }
  Library(const Library&) = delete;
  Library& operator=(const Library&) = delete;
  ~Library() {
    if (library != nullptr) FT_Done_FreeType(library);
  }
};

// What ranks one candidate face: lower is better, compared in order.
struct Rank {
  int charset = 0;  // 0: Western
  int weight = 0;   // 0: the weight asked for
  int strike = 0;   // 0 for an outline face; else how far the strike is from the height asked
  bool operator<(const Rank& other) const {
    // A Western face of the wrong weight (0, 1, 0) still beats a non-Western one of the right
    // weight (1, 0, 0).
    return std::tie(charset, weight, strike) < std::tie(other.charset, other.weight, other.strike);
  }
};

// Windows' choice among strikes for an em height: the largest not above it, else the nearest.
int strikeRank(int emPixels, int pixels) {
  const int below = pixels - emPixels;
  // The offset puts strikes that are too tall behind the lower ones: for 13 pixels, 11 ranks 2 and
  // 16 ranks 65539.
  return below >= 0 ? below : (1 << 16) - below;
}

}  // namespace

int pixelsForPoints(int points) {
  const std::int64_t product = std::int64_t{points} * kScreenDpi;
  const std::int64_t half = kPointsPerInch / 2;
  // Division truncates towards zero, so half is added or subtracted by sign: 10 points give (960 +
  // 36) / 72 = 13.
  const std::int64_t rounded =
      product >= 0 ? (product + half) / kPointsPerInch : (product - half) / kPointsPerInch;
  return static_cast<int>(rounded);
}

FaceFile findFace(const std::string& folder, std::string_view family, bool bold, int pixels) {
  // With an error code, a folder that cannot be opened yields no files instead of throwing, and
  // the caller falls back.
  std::error_code failure;
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
    if (entry.is_regular_file(failure)) files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());  // the same choice on every machine
  Library ft;
  if (ft.library == nullptr) return {};
  FaceFile best;
  Rank bestRank;
  for (const std::string& file : files) {
    // The real count is known only once the first face is open; collections hold several.
    long faces = 1;
    for (long index = 0; index < faces; ++index) {
      FT_Face face = nullptr;
      if (FT_New_Face(ft.library, file.c_str(), index, &face) != 0) break;
      faces = face->num_faces;
      const bool named = face->family_name != nullptr && sameName(face->family_name, family);
      const bool bitmapOnlyTrueType = FT_IS_SFNT(face) && !FT_IS_SCALABLE(face);
      if (named && !bitmapOnlyTrueType) {
        Rank rank;
        FT_WinFNT_HeaderRec fnt{};
        // Succeeds only for Windows bitmap fonts; other faces keep charset and strike at 0.
        if (FT_Get_WinFNT_Header(face, &fnt) == 0) {
          rank.charset = fnt.charset == kWesternCharset ? 0 : 1;
          rank.strike = strikeRank(fnt.pixel_height - fnt.internal_leading, pixels);
        }
        rank.weight = ((face->style_flags & FT_STYLE_FLAG_BOLD) != 0) == bold ? 0 : 1;
        // Strictly less, so among equals the first in sorted order stays.
        if (best.path.empty() || rank < bestRank) {
          best = {file, index};
          bestRank = rank;
        }
      }
      FT_Done_Face(face);
    }
  }
  return best;
}

std::shared_ptr<const RealFont> openGameFont(const std::string& folder, const std::string& name,
                                             int points, bool bold, const std::string& fallbackFile,
                                             std::string& note) {
  note.clear();
  FontSizing sizing;
  // Zero or negative points still ask for one pixel.
  sizing.pixels = std::max(pixelsForPoints(points), 1);
  const FaceFile found = findFace(folder, name, bold, sizing.pixels);
  if (!found.path.empty()) {
    sizing.faceIndex = found.faceIndex;
    sizing.likeWindows = true;
    return RealFont::open(found.path, sizing);
  }
  note = "the game's font folder " + folder + " has no face \"" + name + "\"; the pictures use " +
         fallbackFile + " instead";
  return RealFont::open(fallbackFile, sizing);
}

}  // namespace sim
