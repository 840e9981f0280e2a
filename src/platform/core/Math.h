// Small value types shared by the whole engine: points, rectangles, colours.
#pragma once

#include <cstdint>

namespace eng {

struct Vec2 {
  float x = 0.f;
  float y = 0.f;
};

// A rectangle in reference pixels (portrait 1080 x 1920), top-left origin, y down.
struct Rect {
  float x = 0.f;
  float y = 0.f;
  float w = 0.f;
  float h = 0.f;

  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

struct Color {
  std::uint8_t r = 255;
  std::uint8_t g = 255;
  std::uint8_t b = 255;
  std::uint8_t a = 255;

  static constexpr Color White() { return {255, 255, 255, 255}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  friend bool operator==(const Color&, const Color&) = default;

  // Channel-wise product, as a tint applied over a colour.
  Color operator*(const Color& o) const {
    return {static_cast<std::uint8_t>(r * o.r / 255), static_cast<std::uint8_t>(g * o.g / 255),
            static_cast<std::uint8_t>(b * o.b / 255), static_cast<std::uint8_t>(a * o.a / 255)};
  }
};

// The portrait canvas every scene is laid out on.
inline constexpr float kReferenceWidth = 1080.f;
inline constexpr float kReferenceHeight = 1920.f;

}  // namespace eng
