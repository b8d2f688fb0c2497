// The game's fonts: which file of the Windows font folder holds a face, and that face measured
// through the simulated host as D3DX9 under Wine measures it (quorvel-d3d-measure's figures).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "host/sampfuncs.h"
#include "sampfuncs/game_fonts.h"
#include "sampfuncs/real_font.h"
#include "sampfuncs/trace_host.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

std::string fileName(const std::string& path) {
  return std::filesystem::path(path).filename().string();
}

TEST(GameFonts, PointsBecomePixelsAsMulDivRoundsThem) {
  struct Case {
    int points;
    int pixels;
  };
  for (const Case& c : std::vector<Case>{{8, 11}, {10, 13}, {12, 16}, {4, 5}, {72, 96}, {1, 1}})
    EXPECT_EQ(sim::pixelsForPoints(c.points), c.pixels) << c.points << " points";
}

TEST(GameFonts, AFaceIsFoundByItsFamilyNameInTheFiles) {
  struct Case {
    const char* family;
    bool bold;
    const char* file;  // "": none
  };
  const std::vector<Case> cases = {
      {"Small Fonts", false, "smalle.fon"},  // the Western set, not smallee.fon and the others
      {"small fonts", false, "smalle.fon"},  // case aside, as Windows compares
      {"Tahoma", false, "tahoma.ttf"},
      {"Tahoma", true, "tahomabd.ttf"},
      {"MS Sans Serif", false, "sserife.fon"},
      {"Small", false, ""},
      {"No Such Face", false, ""},
  };
  for (const Case& c : cases) {
    const sim::FaceFile found = sim::findFace(QUORVEL_GAME_FONTS, c.family, c.bold, 11);
    EXPECT_EQ(found.path.empty() ? "" : fileName(found.path), c.file) << c.family;
  }
}

TEST(GameFonts, AFaceTheFolderLacksIsDejaVuWithANote) {
  std::string note;
  const auto font =
      sim::openGameFont(QUORVEL_GAME_FONTS, "No Such Face", 8, false, QUORVEL_DEFAULT_FONT, note);
  ASSERT_TRUE(font);
  EXPECT_NE(note.find("has no face \"No Such Face\""), std::string::npos) << note;
  EXPECT_NE(note.find(QUORVEL_DEFAULT_FONT), std::string::npos) << note;
  note.clear();
  sim::openGameFont(QUORVEL_GAME_FONTS, "Small Fonts", 8, false, QUORVEL_DEFAULT_FONT, note);
  EXPECT_EQ(note, "");
}

class GameFontTest : public PluginTest {
 protected:
  void SetUp() override {
    PluginTest::SetUp();
    sim::traceHost().gameFontFolder = QUORVEL_GAME_FONTS;
    sim::traceHost().fallbackFont = QUORVEL_DEFAULT_FONT;
  }
  SAMPFUNCS sampfuncs_;
};

// D3DX9 under Wine (quorvel-d3d-measure FACE SIZE TEXT..., the faces in the prefix's Fonts):
// DrawHeight is tmHeight, DrawLength DrawText's DT_CALCRECT width.
TEST_F(GameFontTest, TheHostMeasuresAsD3DX9UnderWine) {
  struct Case {
    const char* face;
    int size;
    float height;
    std::vector<std::pair<const char*, float>> widths;
  };
  const std::vector<Case> cases = {
      {"Small Fonts",
       8,
       11.0F,
       {{"            SA-MP           ", 78.0F},
        {"help", 17.0F},
        {"FPSCounter", 53.0F},
        {"nametagstatus", 62.0F},
        {"Welcome! Type /help for the server's commands.", 200.0F}}},
      {"Tahoma",
       10,
       16.0F,
       {{"            SA-MP           ", 131.0F},
        {"help", 26.0F},
        {"FPSCounter", 70.0F},
        {"nametagstatus", 88.0F},
        {"Welcome! Type /help for the server's commands.", 301.0F}}},
  };
  for (const Case& c : cases) {
    stFontInfo* font = sampfuncs_.getRender()->CreateNewFont(c.face, c.size, 0);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->DrawHeight(), c.height) << c.face;
    for (const auto& [text, width] : c.widths)
      EXPECT_EQ(font->DrawLength(text, false), width) << c.face << ": \"" << text << '"';
    // Colour tags take no room when the flag says so, as the Direct3D host sums the runs.
    EXPECT_EQ(font->DrawLength("{FFA0661D}help", true), c.widths[1].second) << c.face;
  }
  EXPECT_TRUE(sim::traceHost().notes.empty());
}

TEST_F(GameFontTest, SmallFontsIsTheStrikeWithItsPixelsUnsmoothed) {
  sampfuncs_.getRender()->CreateNewFont("Small Fonts", 8, 0);
  const sim::RealFont& font = *sim::traceHost().realFont;
  EXPECT_EQ(font.ascent(), 9);
  const sim::Glyph& l = font.glyph('L');
  ASSERT_GT(l.rows, 0);
  for (const unsigned char cover : l.coverage)
    EXPECT_TRUE(cover == 0 || cover == 255) << int{cover};
  // GDI's L: its stem in the cell's second column, from 7 rows above the baseline down to it,
  // drawn by D3DX9 a pixel left of and above that.
  EXPECT_EQ(l.left, -1);
  EXPECT_EQ(l.top, 10);
}

TEST_F(GameFontTest, ALargerSizeOfABitmapFaceIsItsStrikeScaledByAWholeFactor) {
  sampfuncs_.getRender()->CreateNewFont("Small Fonts", 16, 0);  // 21 pixels: twice the strike
  EXPECT_EQ(sim::traceHost().realFont->lineHeight(), 22.0F);
  EXPECT_EQ(sim::traceHost().realFont->length("help", false), 34.0F);
}

}  // namespace
}  // namespace quorvel::test
