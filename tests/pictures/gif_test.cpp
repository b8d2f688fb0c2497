// Animated GIFs of a run: which pictures become frames, for how long, in which colours, and
// that each is in the file before the run ends; read back with giflib.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "picture/canvas.h"
#include "picture/gif_file.h"
#include "runner/output_file.h"

namespace sim {
namespace {

namespace fs = std::filesystem;

struct ReadFrame {
  int x, y, width, height;
  int delayCentis;
  std::vector<std::uint32_t> pixels;        // 0xRRGGBB
  std::vector<std::uint32_t> localPalette;  // none: the frame uses the global one
};

struct ReadGif {
  int width = 0, height = 0;
  std::vector<std::uint32_t> palette;
  std::vector<ReadFrame> frames;
};

ReadGif readGif(const std::string& path) {
  int error = 0;
  GifFileType* file = DGifOpenFileName(path.c_str(), &error);
  if (file == nullptr || DGifSlurp(file) == GIF_ERROR) {
    ADD_FAILURE() << "cannot read " << path;
    return {};
  }
  ReadGif gif;
  gif.width = file->SWidth;
  gif.height = file->SHeight;
  const auto rgb = [](const GifColorType& c) {
    return std::uint32_t{c.Red} << 16U | std::uint32_t{c.Green} << 8U | c.Blue;
  };
  for (int i = 0; i < file->SColorMap->ColorCount; ++i)
    gif.palette.push_back(rgb(file->SColorMap->Colors[i]));
  for (int i = 0; i < file->ImageCount; ++i) {
    const SavedImage& image = file->SavedImages[i];
    GraphicsControlBlock control{};
    DGifSavedExtensionToGCB(file, i, &control);
    ReadFrame frame{image.ImageDesc.Left,
                    image.ImageDesc.Top,
                    image.ImageDesc.Width,
                    image.ImageDesc.Height,
                    control.DelayTime,
                    {},
                    {}};
    if (const ColorMapObject* local = image.ImageDesc.ColorMap; local != nullptr) {
      for (int c = 0; c < local->ColorCount; ++c)
        frame.localPalette.push_back(rgb(local->Colors[c]));
    }
    const std::vector<std::uint32_t>& palette =
        frame.localPalette.empty() ? gif.palette : frame.localPalette;
    for (int p = 0; p < frame.width * frame.height; ++p)
      frame.pixels.push_back(palette[image.RasterBits[p]]);
    gif.frames.push_back(frame);
  }
  DGifCloseFile(file, &error);
  return gif;
}

Canvas filled(std::uint32_t rgb) {
  Canvas canvas(8, 4, rgb);
  return canvas;
}

Canvas with(Canvas canvas, int x, int y, std::uint32_t rgb) {
  canvas.blend(x, y, 0xFF000000U | rgb);
  return canvas;
}

// As the runner writes it: into a temporary file as the frames come, renamed into place when
// whole.
struct GifOutput {
  GifOutput(const std::string& path, int width, int height)
      : file(path, "the GIF"), gif(width, height, file.file(), path) {}
  GifStats finish(std::uint32_t holdMs) {
    const GifStats stats = gif.finish(holdMs);
    file.commit();
    return stats;
  }
  OutputFile file;
  GifRecorder gif;
};

class GifTest : public ::testing::Test {
 protected:
  void SetUp() override {
    path_ = (fs::temp_directory_path() /
             ("quorvel-gif-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".gif"))
                .string();
  }
  void TearDown() override { fs::remove(path_); }
  std::string path_;
};

TEST_F(GifTest, PicturesThatDifferBecomeFramesShownUntilTheNext) {
  const Canvas a = filled(0x102030);
  const Canvas b = with(a, 2, 1, 0xA0661D);
  const Canvas c = with(b, 5, 3, 0xFFFFFF);
  const Canvas d = with(b, 0, 0, 0x141414);
  GifOutput out(path_, 8, 4);
  GifRecorder& gif = out.gif;
  gif.add(a, 16);
  gif.add(a, 16);  // the same picture: a stays up
  gif.add(b, 16);
  gif.add(c, 40);
  gif.add(d, 10);  // c was up for 10 ms, too short for a viewer: dropped, b stays up instead
  const GifStats stats = out.finish(16);

  const ReadGif read = readGif(path_);
  ASSERT_EQ(read.frames.size(), 3U);
  EXPECT_EQ(stats.frames, 3);
  EXPECT_EQ(stats.bytes, fs::file_size(path_));
  EXPECT_EQ(read.width, 8);
  EXPECT_EQ(read.height, 4);
  // a from 16 to 48 ms, b from 48 to 98 ms, d held at the end: in hundredths, at least 2.
  EXPECT_EQ(read.frames[0].delayCentis, 3);
  EXPECT_EQ(read.frames[1].delayCentis, 5);
  EXPECT_EQ(read.frames[2].delayCentis, 2);
  EXPECT_EQ(stats.durationMs, 100U);
  // The first frame whole, then only what changed, in exactly the pictures' colours.
  EXPECT_EQ(read.frames[0].pixels, a.pixels());
  const ReadFrame& second = read.frames[1];
  EXPECT_EQ((std::vector<int>{second.x, second.y, second.width, second.height}),
            (std::vector<int>{2, 1, 1, 1}));
  EXPECT_EQ(second.pixels, std::vector<std::uint32_t>{0xA0661D});
  const ReadFrame& third = read.frames[2];
  EXPECT_EQ((std::vector<int>{third.x, third.y, third.width, third.height}),
            (std::vector<int>{0, 0, 1, 1}));
  EXPECT_EQ(third.pixels, std::vector<std::uint32_t>{0x141414});
  const std::string temporary = "." + fs::path(path_).filename().string() + ".";
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(path_).parent_path()))
    EXPECT_NE(entry.path().filename().string().rfind(temporary, 0), 0U) << entry.path();
}

TEST_F(GifTest, ThePaletteHoldsTheMostUsedColoursExactly) {
  // 302 colours: the kept ones and those that cover the most pixels keep their values, the rest
  // get the nearest.
  const auto shade = [](int x) { return static_cast<std::uint32_t>(x) << 8U; };
  Canvas canvas(300, 2, 0);
  for (int x = 0; x < 300; ++x) {
    canvas.blend(x, 0, 0xFF000000U | shade(x));              // 300 colours, once each
    canvas.blend(x, 1, x < 50 ? 0xFF141414U : 0xFFA0661DU);  // two flat colours
  }
  GifOutput out(path_, 300, 2);
  out.gif.keepColor(shade(299));  // used once, yet kept before any other
  out.gif.keepColor(0x123456);    // never used: takes no room
  out.gif.add(canvas, 16);
  out.finish(100);
  const ReadGif read = readGif(path_);
  ASSERT_EQ(read.frames.size(), 1U);
  EXPECT_EQ(read.palette.size(), 256U);
  const std::vector<std::uint32_t>& pixels = read.frames[0].pixels;
  EXPECT_EQ(pixels[300], 0x141414U);
  EXPECT_EQ(pixels[599], 0xA0661DU);
  // The kept colour, the flat colours, then 253 of the colours used once (the lowest values,
  // for a stable file).
  for (int x = 0; x < 300; ++x) {
    const bool kept = pixels[static_cast<std::size_t>(x)] == shade(x);
    EXPECT_EQ(kept, x < 253 || x == 299) << x;
  }
}

TEST_F(GifTest, ARunWithoutFramesOrAnUnwritablePathThrowsNamingTheFile) {
  GifOutput empty(path_, 8, 4);
  EXPECT_THROW(empty.finish(16), std::runtime_error);
  // The GIF's file is opened before the first frame: an unwritable path fails there.
  try {
    GifOutput out("/nonexistent/dir/x.gif", 8, 4);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot write the GIF /nonexistent/dir/x.gif"),
              std::string::npos)
        << error.what();
  }
  GifOutput out(path_, 8, 4);
  out.gif.add(filled(0), 16);
  EXPECT_THROW(out.gif.add(Canvas(4, 4, 0), 16), std::invalid_argument);
}

// A frame is encoded once the next one is taken and written once its time is known: the file
// grows with the run, and what is kept in memory is a few pictures, not the run.
TEST_F(GifTest, EachFrameIsInTheFileBeforeTheRunEnds) {
  GifOutput out(path_, 8, 4);
  std::vector<long> sizes;
  for (std::uint32_t shade = 0; shade < 4; ++shade) {
    out.gif.add(filled(0x101010U * (shade + 1)), 100);
    sizes.push_back(std::ftell(out.file.file()));
  }
  // The first picture waits for a change; then it is encoded, its palette chosen and the file's
  // head written; once the third is taken, the first frame's time is known and it is written.
  EXPECT_EQ(sizes[0], 0);
  EXPECT_GT(sizes[1], 0);
  EXPECT_GT(sizes[2], sizes[1]);
  EXPECT_GT(sizes[3], sizes[2]);
  const GifStats stats = out.finish(100);
  EXPECT_EQ(stats.frames, 4);
  EXPECT_EQ(stats.bytes, fs::file_size(path_));
}

// The first frame's palette is the file's; a later frame with a colour it lacks carries one of
// its own, so that it too is exact; a later frame of known colours carries none.
TEST_F(GifTest, AFrameWithNewColoursCarriesItsOwnPalette) {
  const Canvas first = filled(0x102030);
  const Canvas panel = with(with(first, 1, 1, 0x141414), 2, 1, 0xA0661D);  // new colours
  const Canvas back = with(panel, 2, 1, 0x102030);                         // known colours
  GifOutput out(path_, 8, 4);
  out.gif.keepColor(0xA0661D);
  out.gif.add(first, 100);
  out.gif.add(panel, 100);
  out.gif.add(back, 100);
  out.finish(100);
  const ReadGif read = readGif(path_);
  ASSERT_EQ(read.frames.size(), 3U);
  EXPECT_EQ(read.palette[0], 0x102030U);
  EXPECT_TRUE(read.frames[0].localPalette.empty());
  // The kept colour first, then the most used.
  ASSERT_GE(read.frames[1].localPalette.size(), 2U);
  EXPECT_EQ(read.frames[1].localPalette[0], 0xA0661DU);
  EXPECT_EQ(read.frames[1].localPalette[1], 0x141414U);
  EXPECT_EQ(read.frames[1].pixels, (std::vector<std::uint32_t>{0x141414, 0xA0661D}));
  EXPECT_TRUE(read.frames[2].localPalette.empty());
  EXPECT_EQ(read.frames[2].pixels, std::vector<std::uint32_t>{0x102030});
}

}  // namespace
}  // namespace sim
