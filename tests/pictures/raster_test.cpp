// The rasterizer, driven through the simulated host's renderer and font as the plugin drives
// them: what a call records, and which pixels it paints.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "host/sampfuncs.h"
#include "picture/canvas.h"
#include "picture/frame_picture.h"
#include "picture/png_file.h"
#include "sampfuncs/real_font.h"
#include "sampfuncs/trace_host.h"
#include "support/plugin_fixture.h"

namespace quorvel::test {
namespace {

constexpr std::uint32_t kBlack = 0x000000;

const sim::RealFont& dejaVu() {
  static const std::shared_ptr<const sim::RealFont> font =
      sim::RealFont::open(QUORVEL_DEFAULT_FONT, sim::kRealFontPixels);
  return *font;
}

class RasterTest : public PluginTest {
 protected:
  SFRender* render() { return sampfuncs_.getRender(); }
  stFontInfo* font() { return render()->CreateNewFont("Small Fonts", 8, 0); }
  // What the host recorded so far, painted on a black 200 x 100 screen.
  sim::Canvas paint() const {
    sim::Canvas canvas(200, 100, kBlack);
    sim::paintDrawList(canvas, dejaVu(), sim::traceHost().drawn);
    return canvas;
  }
  static constexpr stTextRect kNoRect{-1.0F, -1.0F, -1.0F, -1.0F};

 private:
  SAMPFUNCS sampfuncs_;
};

// Pixels of a colour within a rectangle.
int count(const sim::Canvas& canvas, int x, int y, int w, int h, bool (*match)(std::uint32_t)) {
  int found = 0;
  for (int row = y; row < y + h; ++row) {
    for (int column = x; column < x + w; ++column)
      found += match(canvas.pixel(column, row)) ? 1 : 0;
  }
  return found;
}
bool lit(std::uint32_t rgb) {
  return rgb != kBlack;
}
bool reddish(std::uint32_t rgb) {
  return (rgb >> 16U) > 0x60 && (rgb & 0xFFFFU) == 0;
}
bool bluish(std::uint32_t rgb) {
  return (rgb & 0xFFU) > 0x60 && (rgb >> 8U) == 0;
}

TEST(CanvasBlend, MixesTheColourByItsAlpha) {
  struct Case {
    std::uint32_t under;  // RGB
    std::uint32_t argb;
    unsigned coverage;
    std::uint32_t expected;  // RGB
  };
  const Case cases[] = {
      {0x123456, 0xFFA0661D, 255, 0xA0661D},  // opaque replaces
      {0x123456, 0x00FFFFFF, 255, 0x123456},  // alpha 0 leaves the pixel alone
      {0x000000, 0x80FF0000, 255, 0x800000},  // half red over black
      {0x141414, 0xE61A1A1A, 255, 0x191919},  // the row shade over the panel
      {0x000000, 0xFFFFFFFF, 128, 0x808080},  // half coverage of opaque white
      {0xFFFFFF, 0x80000000, 0, 0xFFFFFF},    // no coverage
  };
  for (const Case& c : cases) {
    sim::Canvas canvas(1, 1, c.under);
    canvas.blend(0, 0, c.argb, c.coverage);
    EXPECT_EQ(canvas.pixel(0, 0), c.expected) << std::hex << c.argb << " over " << c.under;
  }
}

TEST_F(RasterTest, EveryDrawingCallIsRecordedInOrderBesideTheTrace) {
  stFontInfo* text = font();
  render()->DrawBox(1, 2, 3, 4, 0xFF000001);
  render()->DrawBorderedBox(5, 6, 7, 8, 0xFF000002, 1, 0xFF000003);
  render()->DrawLine(9, 10, 11, 12, 1, 0xFF000004);
  text->Print("a", 0xFF000005, 1.5F, 2.0F, false, false, kNoRect);
  text->PrintShadow("b", 0xFF000006, 3.0F, 4.0F, true, false, kNoRect);

  const sim::DrawList& drawn = sim::traceHost().drawn;
  ASSERT_EQ(drawn.size(), 5U);
  EXPECT_EQ(drawn[0].kind, sim::DrawKind::Box);
  EXPECT_EQ(drawn[1].kind, sim::DrawKind::BorderedBox);
  EXPECT_EQ(drawn[1].borderColor, 0xFF000003U);
  EXPECT_EQ(drawn[2].kind, sim::DrawKind::Line);
  EXPECT_EQ(drawn[2].h, 12);
  EXPECT_EQ(drawn[3].kind, sim::DrawKind::Print);
  EXPECT_EQ(drawn[3].textX, 1.5F);
  EXPECT_EQ(drawn[4].kind, sim::DrawKind::PrintShadow);
  EXPECT_EQ(drawn[4].text, "b");
  EXPECT_EQ(trace().callNames(),
            (std::vector<std::string>{"CreateNewFont", "DrawBox", "DrawBorderedBox", "DrawLine",
                                      "Print", "PrintShadow"}));
}

TEST_F(RasterTest, ShapesCoverTheirPixelsAndNoOthers) {
  render()->DrawBox(10, 10, 5, 3, 0xFFFF0000);
  render()->DrawBorderedBox(40, 10, 10, 8, 0xFF00FF00, 2, 0xFF0000FF);
  render()->DrawLine(80, 5, 80, 15, 1, 0xFFFFFFFF);
  render()->DrawLine(90, 20, 100, 20, 3, 0xFFFFFF00);
  const sim::Canvas canvas = paint();
  struct Probe {
    int x, y;
    std::uint32_t expected;
  };
  const Probe probes[] = {
      {10, 10, 0xFF0000},  // box [10, 15) x [10, 13): its first pixel
      {14, 12, 0xFF0000},  // its last
      {15, 12, kBlack},    // right of it
      {9, 10, kBlack},     // left of it
      {10, 13, kBlack},    // below it
      {40, 10, 0x0000FF},  // bordered box: the border, 2 pixels inside
      {41, 11, 0x0000FF},  // its second pixel
      {42, 12, 0x00FF00},  // the fill within it
      {47, 15, 0x00FF00},  // the fill's last pixel
      {48, 15, 0x0000FF},  // the right border
      {49, 17, 0x0000FF},  // the bottom right corner
      {50, 17, kBlack},    // right of the box
      {40, 18, kBlack},    // below it
      {80, 5, 0xFFFFFF},   // line: its start
      {80, 14, 0xFFFFFF},  // its last pixel
      {80, 15, kBlack},    // its end point, left out
      {81, 10, kBlack},    // beside it
      {90, 19, 0xFFFF00},  // 3 pixels thick: above the centre
      {99, 21, 0xFFFF00},  // below it, at the last column
      {90, 22, kBlack},    // beyond the thickness
      {100, 20, kBlack},   // its end point, left out
  };
  for (const Probe& p : probes) {
    EXPECT_EQ(canvas.pixel(p.x, p.y), p.expected) << "at " << p.x << ", " << p.y;
  }
}

TEST_F(RasterTest, TextIsPaintedBelowAndRightOfItsOrigin) {
  font()->Print("Hello", 0xFFFFFFFF, 30.0F, 40.0F, false, false, kNoRect);
  const sim::Canvas canvas = paint();
  const int width = static_cast<int>(dejaVu().length("Hello", false));
  const int height = static_cast<int>(dejaVu().lineHeight());
  EXPECT_GT(count(canvas, 30, 40, width, height, lit), 40);
  EXPECT_EQ(count(canvas, 0, 0, 200, 40, lit), 0);                // nothing above
  EXPECT_EQ(count(canvas, 0, 40, 30, height, lit), 0);            // nothing left of it
  EXPECT_EQ(count(canvas, 31 + width, 40, 100, height, lit), 0);  // nothing after its width
}

TEST_F(RasterTest, ColourTagsSwitchTheColourAndAreNotShown) {
  font()->Print("{FF0000}llll{0000FF}llll", 0xFFFFFFFF, 10.0F, 10.0F, false, false, kNoRect);
  const sim::Canvas canvas = paint();
  const int half = static_cast<int>(dejaVu().length("llll", false));
  EXPECT_GT(count(canvas, 10, 10, half, 12, reddish), 10);
  EXPECT_EQ(count(canvas, 10, 10, half, 12, bluish), 0);
  EXPECT_GT(count(canvas, 10 + half, 10, half, 12, bluish), 10);
  EXPECT_EQ(count(canvas, 10 + 2 * half + 1, 10, 100, 12, lit), 0);  // the tags take no room
}

TEST_F(RasterTest, SixDigitTagsKeepTheAlphaAndEightDigitTagsSetIt) {
  struct Case {
    const char* text;
    std::uint32_t base;
    bool visible;
  };
  const Case cases[] = {
      {"{FFFFFF}llll", 0x00000000, false},    // alpha 0 kept: nothing shows
      {"{FFFFFFFF}llll", 0x00000000, true},   // alpha set to FF
      {"{00FFFFFF}llll", 0xFFFFFFFF, false},  // alpha set to 0
      {"{FF0000}", 0xFFFFFFFF, false},        // a tag alone shows nothing
      {"{FFFFF}", 0xFFFFFFFF, true},          // five digits are no tag: shown as text
  };
  for (const Case& c : cases) {
    sim::traceHost().drawn.clear();
    font()->Print(c.text, c.base, 10.0F, 10.0F, false, false, kNoRect);
    EXPECT_EQ(count(paint(), 0, 0, 200, 100, lit) > 0, c.visible) << c.text;
  }
}

TEST_F(RasterTest, AShadowIsADarkCopyOnePixelRightAndDown) {
  const auto dark = [](std::uint32_t rgb) { return (rgb & 0xFFU) < 0x80; };
  for (const bool shadow : {false, true}) {
    sim::Canvas canvas(60, 30, 0xFFFFFF);
    sim::text(canvas, dejaVu(), "Hello", 0xFFFFFFFF, 10.0F, 5.0F, {true, shadow});
    int darkPixels = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 60; ++x)
        darkPixels += dark(canvas.pixel(x, y)) ? 1 : 0;
    }
    if (shadow) {
      EXPECT_GT(darkPixels, 10);
    } else {
      EXPECT_EQ(darkPixels, 0);  // white on white: only a shadow shows
    }
  }
}

TEST_F(RasterTest, TheRealFontMeasuresWithColourTagsSkippedOnlyWhenAsked) {
  sim::traceHost().realFont = sim::RealFont::open(QUORVEL_DEFAULT_FONT, sim::kRealFontPixels);
  stFontInfo* text = font();
  const float height = text->DrawHeight();
  EXPECT_GE(height, 11.0F);
  EXPECT_LE(height, 13.0F);
  const float plain = text->DrawLength("Author: BARDO", false);
  EXPECT_GT(plain, 40.0F);
  EXPECT_EQ(text->DrawLength("{FFA0661D}Author: {B4FFFFFF}BARDO", true), plain);
  EXPECT_GT(text->DrawLength("{FFA0661D}Author: {B4FFFFFF}BARDO", false), plain);
  EXPECT_GT(text->DrawLength("WWW", false), text->DrawLength("iii", false));  // not monospaced
}

TEST(RealFontFile, AMissingFileIsNamed) {
  try {
    sim::RealFont::open("/nonexistent/font.ttf", sim::kRealFontPixels);
    FAIL() << "no error";
  } catch (const sim::FontError& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/font.ttf"), std::string::npos);
  }
}

TEST(PngFile, APictureReadsBackPixelForPixel) {
  sim::Canvas canvas(7, 5, 0x102030);
  sim::fillBox(canvas, 2, 1, 3, 2, 0xFFA0661D);
  sim::fillBox(canvas, 0, 4, 7, 1, 0x80FFFFFF);
  const std::string path = (std::filesystem::temp_directory_path() /
                            ("quorvel-png-" + std::to_string(::getpid()) + ".png"))
                               .string();
  sim::writePng(path, canvas);
  const sim::Canvas back = sim::readPng(path);
  std::filesystem::remove(path);
  ASSERT_EQ(back.width(), 7);
  ASSERT_EQ(back.height(), 5);
  for (int y = 0; y < 5; ++y) {
    for (int x = 0; x < 7; ++x)
      EXPECT_EQ(back.pixel(x, y), canvas.pixel(x, y)) << x << ", " << y;
  }
}

TEST(PngFile, AnUnwritablePathIsNamed) {
  const sim::Canvas canvas(2, 2, 0);
  try {
    sim::writePng("/nonexistent/dir/x.png", canvas);
    FAIL() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("/nonexistent/dir/x.png"), std::string::npos);
  }
}

}  // namespace
}  // namespace quorvel::test
