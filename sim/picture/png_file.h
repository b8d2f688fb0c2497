// PNG files of canvases, through libpng. The runner's pictures write the captured frames and the
// live window its screenshots; the tests read them back.
#pragma once

#include <cstdio>
#include <string>

#include "picture/canvas.h"

namespace sim {

// Throw std::runtime_error naming the file.
void writePng(const std::string& path, const Canvas& canvas);
// Into an open file; `path` only names it in the error.
void writePng(std::FILE* file, const std::string& path, const Canvas& canvas);
Canvas readPng(const std::string& path);

}  // namespace sim
