// The glyph table the page's font is shipped in: the default font read back from it is the font
// FreeType read, glyph for glyph; a table cut short or followed by more is refused by name.
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "runner/scenario.h"
#include "sampfuncs/font_table.h"
#include "sampfuncs/real_font.h"

namespace {

TEST(FontTable, HoldsTheFontFreeTypeRead) {
  const auto font = sim::RealFont::open(sim::defaultFontFile(), sim::kRealFontPixels);
  const auto back = sim::fontFromTable(sim::fontTableBytes(*font), "default.qft");
  EXPECT_EQ(back->lineHeight(), font->lineHeight());
  EXPECT_EQ(back->ascent(), font->ascent());
  EXPECT_EQ(back->inkAbove(), font->inkAbove());
  EXPECT_EQ(back->inkBelow(), font->inkBelow());
  for (unsigned byte = 0; byte < 256; ++byte) {
    const sim::Glyph& want = font->glyph(static_cast<unsigned char>(byte));
    const sim::Glyph& got = back->glyph(static_cast<unsigned char>(byte));
    EXPECT_EQ(got.advance, want.advance) << byte;
    EXPECT_EQ(got.left, want.left) << byte;
    EXPECT_EQ(got.top, want.top) << byte;
    EXPECT_EQ(got.width, want.width) << byte;
    EXPECT_EQ(got.rows, want.rows) << byte;
    EXPECT_EQ(got.coverage, want.coverage) << byte;
  }
  EXPECT_EQ(back->length("/speedo", false), font->length("/speedo", false));
}

struct BadTable {
  const char* name;
  std::size_t keep;   // bytes of the whole table kept; 0: all of them
  std::string extra;  // bytes after them
  const char* says;
};

TEST(FontTable, RefusesATableThatIsNotWhole) {
  const auto font = sim::RealFont::open(sim::defaultFontFile(), sim::kRealFontPixels);
  const std::string whole = sim::fontTableBytes(*font);
  const BadTable cases[] = {
      {"a font file", 0, "", "is no glyph table"},
      {"the header only", 10, "", "ends early (10 bytes)"},
      {"cut in the last glyph", whole.size() - 1, "", "ends early"},
      {"more after the last glyph", whole.size(), "xyz", "has 3 bytes after its last glyph"},
  };
  for (const BadTable& bad : cases) {
    const std::string bytes =
        bad.keep == 0 ? std::string("\0\1\0\0", 4) : whole.substr(0, bad.keep) + bad.extra;
    try {
      sim::fontFromTable(bytes, "page.qft");
      ADD_FAILURE() << bad.name << ": read";
    } catch (const sim::FontError& error) {
      const std::string what = error.what();
      EXPECT_NE(what.find("page.qft"), std::string::npos) << bad.name << ": " << what;
      EXPECT_NE(what.find(bad.says), std::string::npos) << bad.name << ": " << what;
    }
  }
}

}  // namespace
