#include "platform/desktop/SoftwareBlend.h"

#include <cstddef>
#include <cstring>

namespace eng {

namespace {

// x / 255, rounded, for x in 0 .. 255 * 255.
inline std::uint32_t Div255(std::uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Red and blue side by side in 16-bit lanes, each x / 255 rounded (x <= 255 * 255).
inline std::uint32_t Div255Lanes(std::uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// p over d at alpha a: each channel (p * a + d * (255 - a)) / 255, rounded; d's top byte is kept.
inline std::uint32_t Over(std::uint32_t p, std::uint32_t d, std::uint32_t a) {
  const std::uint32_t inv = 255 - a;
  const std::uint32_t rb = Div255Lanes((p & 0x00ff00ffu) * a + (d & 0x00ff00ffu) * inv);
  const std::uint32_t g = Div255(((p >> 8) & 0xff) * a + ((d >> 8) & 0xff) * inv);
  return (d & 0xff000000u) | rb | (g << 8);
}

}  // namespace

void BlendTinted(const std::uint32_t* src, int srcPitch, int w, int h, std::uint8_t* dst, int dstPitch, Color tint) {
  const std::uint32_t ta = tint.a;
  const bool plain = tint.r == 255 && tint.g == 255 && tint.b == 255;
  for (int y = 0; y < h; ++y) {
    const std::uint32_t* s = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
    auto* row = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
    for (int x = 0; x < w; ++x) {
      std::uint32_t p = s[x];
      const std::uint32_t a = Div255((p >> 24) * ta);
      if (a == 0) continue;
      if (!plain) {
        p = (Div255(((p >> 16) & 0xff) * tint.r) << 16) | (Div255(((p >> 8) & 0xff) * tint.g) << 8) |
            Div255((p & 0xff) * tint.b);
      }
      std::uint32_t d;
      std::memcpy(&d, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
      d = Over(p, d, a);
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &d, 4);
    }
  }
}

void BlendFill(std::uint8_t* dst, int dstPitch, int w, int h, int rShift, int gShift, int bShift, Color color) {
  // SDL premultiplies the colour, then keeps (255 - a) / 255 of each channel, both truncated.
  const std::uint32_t a = color.a;
  const std::uint32_t inv = 255 - a;
  const std::uint32_t shifts[3] = {static_cast<std::uint32_t>(rShift), static_cast<std::uint32_t>(gShift),
                                   static_cast<std::uint32_t>(bShift)};
  const std::uint32_t add[3] = {color.r * a / 255, color.g * a / 255, color.b * a / 255};
  for (int y = 0; y < h; ++y) {
    auto* row = dst + static_cast<std::ptrdiff_t>(y) * dstPitch;
    for (int x = 0; x < w; ++x) {
      std::uint32_t d;
      std::memcpy(&d, row + static_cast<std::ptrdiff_t>(x) * 4, 4);
      std::uint32_t out = 0;
      for (int c = 0; c < 3; ++c) out |= ((inv * ((d >> shifts[c]) & 0xffu)) / 255 + add[c]) << shifts[c];
      std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 4, &out, 4);
    }
  }
}

}  // namespace eng
