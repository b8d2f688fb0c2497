// The web build writes no picture files (it has neither libpng nor giflib): the page is the
// picture. The runner asks for them only for --shots and --gif, which the page never gives.
#include <stdexcept>
#include <string>

#include "picture/gif_file.h"
#include "picture/png_file.h"

namespace sim {
namespace {

[[noreturn]] void unavailable(const std::string& what) {
  throw std::runtime_error(what + ": picture files are not written in the web page");
}

}  // namespace

void writePng(const std::string& path, const Canvas& /*canvas*/) {
  unavailable(path);
}
void writePng(std::FILE* /*file*/, const std::string& path, const Canvas& /*canvas*/) {
  unavailable(path);
}
Canvas readPng(const std::string& path) {
  unavailable(path);
}

GifRecorder::GifRecorder(int width, int height, std::FILE* /*out*/, std::string path)
    : width_(width), height_(height) {
  unavailable(path);
}
GifRecorder::~GifRecorder() = default;
void GifRecorder::add(const Canvas& /*canvas*/, std::uint32_t /*elapsedMs*/) {
  unavailable("--gif");
}
GifStats GifRecorder::finish(std::uint32_t /*holdMs*/) {
  unavailable("--gif");
}

}  // namespace sim
