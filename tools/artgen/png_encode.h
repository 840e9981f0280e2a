// The sprites' own PNG encoder. Cairo's writer uses one filter choice and
// zlib's default level; this one tries each way of filtering the rows with
// two zlib strategies at level 9 and keeps the smallest file (as optipng
// does), which alone saves about a sixth.
//
// With a bound above 0 it may also store a picture "near-lossless": every
// channel of every pixel may move by at most `bound` levels (of 255) from
// what cairo drew, chosen so that the filtered rows repeat and compress
// better. Fully transparent pixels, and alpha 0 and 255, stay exact, so the
// visible box, the trimming and the edges of opaque shapes are unchanged. A
// picture is stored that way only when that is clearly smaller than its
// lossless form.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

// What EncodePng chose for one picture.
struct EncodedPng {
  std::string bytes;   // the whole PNG file
  bool lossy = false;  // stored near-lossless rather than exact
  int maxError = 0;    // the largest change of any channel, in levels of 255
};

// The surface's pixels as 8-bit RGBA rows, not premultiplied, exactly as
// cairo's own PNG writer stores them.
std::vector<std::uint8_t> UnpremultipliedRgba(cairo_surface_t* surface);

// The smallest PNG of `rgba` (w x h, straight alpha) found; with bound > 0 a
// near-lossless form within that bound is taken when it is at least
// kLossyGain smaller than the exact one.
EncodedPng EncodePng(const std::vector<std::uint8_t>& rgba, int w, int h, int bound);

// A key for the encoded file of these pixels under `name` and `bound`, so
// that a redraw of an unchanged picture reuses its file instead of encoding
// it again (FNV-1a over everything the result depends on).
std::uint64_t EncodingKey(const std::vector<std::uint8_t>& rgba, int w, int h, int bound,
                          const std::string& name);

// A near-lossless form must save this share of the exact form's bytes.
inline constexpr double kLossyGain = 0.05;

}  // namespace artgen
