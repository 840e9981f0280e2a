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

// Takes a picture's rows as they are decoded, top to bottom, so a large
// picture can be used (scaled) without ever being held whole.
class ArgbRowSink {
 public:
  virtual ~ArgbRowSink() = default;
  // The picture's size, before its first row. A decoder that has to start
  // over calls it again. False: the picture is not wanted; the decode stops
  // and fails.
  virtual bool Begin(int width, int height) = 0;
  // Row y: `width` words 0xAARRGGBB, valid during the call. False: no more
  // rows are needed; the decode stops and succeeds.
  virtual bool Row(int y, const std::uint32_t* argb) = 0;
};

// Hands a whole picture to `sink` a row at a time; false when the sink does
// not want it (Begin said no).
inline bool FeedRows(const ArgbImage& image, ArgbRowSink& sink) {
  if (!sink.Begin(image.width, image.height)) return false;
  for (int y = 0; y < image.height; ++y)
    if (!sink.Row(y, image.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width)))
      break;
  return true;
}

class ImageDecoder {
 public:
  virtual ~ImageDecoder() = default;
  // Fills `out` from the bytes of a PNG file; false with `error` set when it cannot.
  virtual bool DecodePng(std::string_view bytes, ArgbImage& out, std::string& error) = 0;
  // The same pixels handed to `sink` row by row. This one decodes the whole
  // picture first; a decoder that can go a row at a time does.
  virtual bool DecodePngRows(std::string_view bytes, ArgbRowSink& sink, std::string& error) {
    ArgbImage image;
    if (!DecodePng(bytes, image, error)) return false;
    if (FeedRows(image, sink)) return true;
    error = "not wanted";
    return false;
  }
};

}  // namespace eng
