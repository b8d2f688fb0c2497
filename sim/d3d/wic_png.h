// Writing a picture as PNG through Windows' imaging component (WIC), as a Windows screenshot
// tool does. Used by the Direct3D session's --shots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sim::d3d {

// `pixels` rows of `width` 0x00RRGGBB values, top row first. Throws std::runtime_error naming the
// file and the failing step.
void writePngWic(const std::string& path, int width, int height,
                 const std::vector<std::uint32_t>& pixels);

}  // namespace sim::d3d
