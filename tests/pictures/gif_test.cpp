// Animated GIFs of a run: which pictures become frames, for how long, in which colours; read
// back with giflib.
#include <gtest/gtest.h>

#include <gif_lib.h>
#include <unistd.h>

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
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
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
    ReadFrame frame{image.ImageDesc.Left,   image.ImageDesc.Top, image.ImageDesc.Width,
                    image.ImageDesc.Height, control.DelayTime,   {}};
    for (int p = 0; p < frame.width * frame.height; ++p)
      frame.pixels.push_back(gif.palette[image.RasterBits[p]]);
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

// As the runner writes it: whole, through a temporary file renamed into place.
GifStats writeGif(GifRecorder& gif, const std::string& path, std::uint32_t holdMs) {
  OutputFile file(path, "the GIF");
  const GifStats stats = gif.write(file.file(), path, holdMs);
  file.commit();
  return stats;
}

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
  GifRecorder gif(8, 4);
  gif.add(a, 16);
  gif.add(a, 16);  // the same picture: a stays up
  gif.add(b, 16);
  gif.add(c, 40);
  gif.add(d, 10);  // c was up for 10 ms, too short for a viewer: dropped, b stays up instead
  const GifStats stats = writeGif(gif, path_, 16);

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
  GifRecorder gif(300, 2);
  gif.keepColor(shade(299));  // used once, yet kept before any other
  gif.keepColor(0x123456);    // never used: takes no room
  gif.add(canvas, 16);
  writeGif(gif, path_, 100);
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
  GifRecorder empty(8, 4);
  EXPECT_THROW(writeGif(empty, path_, 16), std::runtime_error);
  GifRecorder gif(8, 4);
  gif.add(filled(0), 16);
  try {
    writeGif(gif, "/nonexistent/dir/x.gif", 16);
    ADD_FAILURE() << "no error";
  } catch (const std::runtime_error& error) {
    EXPECT_NE(std::string(error.what()).find("cannot write the GIF /nonexistent/dir/x.gif"),
              std::string::npos)
        << error.what();
  }
  EXPECT_THROW(gif.add(Canvas(4, 4, 0), 16), std::invalid_argument);
}

}  // namespace
}  // namespace sim
