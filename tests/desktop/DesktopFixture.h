// A headless desktop for the desktop tests, and pixel helpers.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/render/Renderer.h"

namespace desktoptest {

// The renderer pointer is borrowed from the desktop and must not be used once that is reset. It
// stays null when creation fails or the renderer is of another type, so tests check it first.
struct Headless {
  std::unique_ptr<eng::Desktop> desktop;
  eng::SdlRenderer* renderer = nullptr;

  explicit Headless(int width = 540, int height = 960, bool audio = false) {
    eng::DesktopOptions o;
    o.headless = true;
    o.width = width;
    o.height = height;
    o.audio = audio;
    o.assetDir = GS_TEST_ASSET_DIR;
    std::string error;
    desktop = eng::Desktop::Create(o, error);
    EXPECT_TRUE(desktop) << error;
    if (desktop) renderer = dynamic_cast<eng::SdlRenderer*>(desktop->renderer());
  }
};

// There is no bounds check, so x and y must lie inside the image. RGB carries no alpha; 255 is
// filled in so the result can equal an opaque colour.
inline eng::Color At(const eng::RgbImage& img, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(img.width) + static_cast<std::size_t>(x)) * 3;
  return {img.pixels[i], img.pixels[i + 1], img.pixels[i + 2], 255};
}

inline std::string Str(eng::Color c) {
  return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

// Within `tol` on every channel: scaling and blending round differently per backend.
inline bool Near(eng::Color a, eng::Color b, int tol = 2) {
  auto d = [](int x, int y) { return x > y ? x - y : y - x; };
  // Alpha is left out of the comparison.
  return d(a.r, b.r) <= tol && d(a.g, b.g) <= tol && d(a.b, b.b) <= tol;
}

}  // namespace desktoptest
