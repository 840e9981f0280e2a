// ImageDecoder: how a backend turns a PNG file's bytes into pixels.
//
// The portable engine reads and checks picture files itself and leaves only
// the decoding to the backend (the desktop backend's image library). Installed with
// Resources::SetImageDecoder; without one, file sprites decode to nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// 32-bit words 0xAARRGGBB, rows top to bottom, no padding.
struct ArgbImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Fills `out` from the bytes of a PNG file; false with `error` set when it cannot.
  virtual bool DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) = 0;
};

}  // namespace eng
