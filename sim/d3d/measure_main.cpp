// quorvel-d3d-measure: D3DX9's own measurements of texts in a font, on a real device, one JSON
// line each, for the tests that hold the host's measurements and the catalogue's layout to them.
// usage: quorvel-d3d-measure FACE SIZE TEXT...   (TEXT in the ANSI code page)
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "d3d/d3d_session.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: quorvel-d3d-measure FACE SIZE TEXT...\n";
    return 2;
  }
  char* end = nullptr;
  const long size = std::strtol(argv[2], &end, 10);
  if (*end != '\0' || size <= 0 || size > 1000) {
    std::cerr << "quorvel-d3d-measure: SIZE must be a whole number of points, 1 to 1000: "
              << argv[2] << '\n';
    return 2;
  }
  try {
    sim::d3d::Session session(64, 64);
    const std::vector<std::string> texts(argv + 3, argv + argc);
    const auto measured = session.measure(argv[1], static_cast<int>(size), texts);
    std::cout << nlohmann::json{{"face", argv[1]}, {"size", size}, {"height", measured.height}}
              << '\n';
    for (std::size_t i = 0; i < texts.size(); ++i) {
      const nlohmann::json line{{"text", texts[i]}, {"width", measured.widths[i]}};
      std::cout << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    }
  } catch (const std::exception& error) {
    std::cerr << "quorvel-d3d-measure: " << error.what() << '\n';
    return 1;
  }
  return 0;
}
