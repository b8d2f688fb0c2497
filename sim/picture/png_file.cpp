// Writing and reading PNG files with libpng's simplified interface, which needs no setjmp.
#include "picture/png_file.h"

#include <png.h>

#include <cstring>
#include <stdexcept>
#include <vector>

namespace sim {
namespace {

// Moves pictures between a Canvas and PNG files as packed 8-bit RGB rows. Both writers flatten the
// canvas with rgbOf, describe it with imageOf and differ only in the libpng call that takes the
// target. readPng goes the other way: header first, then the pixels, then a canvas filled pixel by
// pixel. A zero result from libpng becomes a std::runtime_error carrying the message libpng left
// in the png_image.
constexpr int kChannels = 3;  // RGB

std::runtime_error pngError(const std::string& what, const std::string& path,
                            const png_image& image) {
  return std::runtime_error("cannot " + what + " the picture " + path + ": " + image.message);
}

std::vector<unsigned char> rgbOf(const Canvas& canvas) {
  std::vector<unsigned char> rgb;
  rgb.reserve(static_cast<std::size_t>(canvas.width()) * static_cast<std::size_t>(canvas.height()) *
              kChannels);
  for (int y = 0; y < canvas.height(); ++y) {
    for (int x = 0; x < canvas.width(); ++x) {
      const std::uint32_t pixel = canvas.pixel(x, y);
      // The casts keep the low byte of each shift, so 0xFF4E6A8C becomes 4E, 6A, 8C and the top
      // byte is dropped.
      rgb.push_back(static_cast<unsigned char>(pixel >> 16U));
      rgb.push_back(static_cast<unsigned char>(pixel >> 8U));
      rgb.push_back(static_cast<unsigned char>(pixel));
    }
  }
  return rgb;
}

png_image imageOf(const Canvas& canvas) {
  png_image image;
  // libpng needs its opaque pointer null before the first call, and the version set.
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(canvas.width());
  image.height = static_cast<png_uint_32>(canvas.height());
  image.format = PNG_FORMAT_RGB;
  return image;
}

}  // namespace

void writePng(const std::string& path, const Canvas& canvas) {
  const std::vector<unsigned char> rgb = rgbOf(canvas);
  png_image image = imageOf(canvas);
  // The row stride of 0 means rows packed without padding, as rgbOf lays them out.
  if (png_image_write_to_file(&image, path.c_str(), 0, rgb.data(), 0, nullptr) == 0)
    throw pngError("write", path, image);
}

void writePng(std::FILE* file, const std::string& path, const Canvas& canvas) {
  const std::vector<unsigned char> rgb = rgbOf(canvas);
  png_image image = imageOf(canvas);
  if (png_image_write_to_stdio(&image, file, 0, rgb.data(), 0, nullptr) == 0)
    throw pngError("write", path, image);
}

Canvas readPng(const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&image, path.c_str()) == 0)
    throw pngError("read", path, image);
  // Set after the header is read, which fills in the file's own format, and before PNG_IMAGE_SIZE,
  // which depends on it: 4 by 2 pixels need 24 bytes.
  image.format = PNG_FORMAT_RGB;
  std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
  // Without a background colour, libpng composes transparent pixels onto the buffer's contents,
  // here zeroed and so black.
  if (png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) == 0) {
    png_image_free(&image);
    throw pngError("read", path, image);
  }
  const auto width = static_cast<int>(image.width);
  const auto height = static_cast<int>(image.height);
  Canvas canvas(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::size_t at =
          (static_cast<std::size_t>(y) * image.width + static_cast<std::size_t>(x)) * kChannels;
      canvas.blend(x, y,
                   0xFF000000U | std::uint32_t{rgb[at]} << 16U | std::uint32_t{rgb[at + 1]} << 8U |
                       rgb[at + 2]);
    }
  }
  return canvas;
}

}  // namespace sim
