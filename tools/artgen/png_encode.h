// The sprites' own PNG encoder. Cairo's writer uses one filter choice and
// zlib's default level; this one tries each way of filtering the rows, keeps
// the one that packs smallest (as optipng does) and packs it with
// libdeflate's slowest level, which together save about a fifth.
//
// With a bound above 0 it may also store a picture "near-lossless": every
// colour channel may move by at most `bound` levels (of 255) from what cairo
// drew, chosen so that the filtered rows repeat and compress better, or
// further where the pixel and all it is blended with when scaled are faint,
// as long as the change times their alpha (what reaches the screen) stays
// within `bound`. Alpha and fully transparent pixels stay exact, so the
// visible box, the trimming and the edges of shapes are unchanged. A picture
// is stored that way only when that is clearly smaller than its lossless
// form.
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
  int maxError = 0;    // the largest change on screen: of a channel, times its neighbourhood's alpha
};

// The surface's pixels as 8-bit RGBA rows, not premultiplied, exactly as
// cairo's own PNG writer stores them.
std::vector<std::uint8_t> UnpremultipliedRgba(cairo_surface_t* surface);

// The smallest PNG of `rgba` (w x h, straight alpha) found; with bound > 0 a
// near-lossless form within that bound is taken when it packs at least
// kLossyGain smaller than the exact one (at the fast level both are judged by).
EncodedPng EncodePng(const std::vector<std::uint8_t>& rgba, int w, int h, int bound);

// A key for the encoded file of these pixels under `name` and `bound`, so
// that a redraw of an unchanged picture reuses its file instead of encoding
// it again (FNV-1a over everything the result depends on).
std::uint64_t EncodingKey(const std::vector<std::uint8_t>& rgba, int w, int h, int bound,
                          const std::string& name);

// A near-lossless form must save this share of the exact form's bytes.
inline constexpr double kLossyGain = 0.05;

}  // namespace artgen
