// RgbImage: a picture in memory as 24-bit RGB (a read-back frame, a screenshot).
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct RgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> pixels;  // width * height * 3, rows top to bottom
};

}  // namespace eng
