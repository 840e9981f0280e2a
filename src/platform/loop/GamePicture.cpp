/*
 * Turns the last drawn frame into an RGB picture of the canvas alone. Prepare sets a one-shot flag
 * on the current engine, and the next frame drawn uses it up. Read then takes the renderer's
 * pixels and cuts them with Crop, so the order is Prepare, a frame, Read.
 */
#include "platform/loop/GamePicture.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/loop/Engine.h"
#include "platform/render/Renderer.h"

namespace eng::GamePicture {

void Prepare() {
  if (Engine* engine = Engine::Current()) engine->DrawNextFrameWithoutAds();
}

bool Read(RgbImage& out, std::optional<Rect> area) {
  Engine* engine = Engine::Current();
  Renderer* renderer = engine ? engine->renderer() : nullptr;
  RgbImage whole;
  if (!renderer || !renderer->ReadPixels(whole)) return false;
  const Rect canvas = renderer->CanvasOnScreen();
  Rect keep = canvas;
  if (area) {
    // Never past the canvas: around it are only bars.
    const Rect a = renderer->ReferenceToScreen(*area);
    const float x0 = std::max(a.x, canvas.x), y0 = std::max(a.y, canvas.y);
    const float x1 = std::min(a.x + a.w, canvas.x + canvas.w), y1 = std::min(a.y + a.h, canvas.y + canvas.h);
    // An area wholly beside the canvas gets size zero, not a negative one; Crop then returns an
    // empty image and Read false.
    keep = Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
  }
  out = Crop(whole, keep);
  return out.width > 0 && out.height > 0;
}

RgbImage Crop(const RgbImage& image, const Rect& rect) {
  const int x0 = std::clamp(static_cast<int>(std::lround(rect.x)), 0, image.width);
  const int y0 = std::clamp(static_cast<int>(std::lround(rect.y)), 0, image.height);
  // Edges are rounded, not sizes: x 10.4 and w 5.2 give edges 10 and 16, so 6 columns. The lower
  // bound x0 keeps the width from going negative.
  const int x1 = std::clamp(static_cast<int>(std::lround(rect.x + rect.w)), x0, image.width);
  const int y1 = std::clamp(static_cast<int>(std::lround(rect.y + rect.h)), y0, image.height);
  RgbImage out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  const auto w = static_cast<std::size_t>(out.width);
  out.pixels.resize(w * static_cast<std::size_t>(out.height) * 3);
  for (int y = 0; y < out.height; ++y) {
    const auto row = static_cast<std::size_t>(y0 + y) * static_cast<std::size_t>(image.width);
    const auto* from = image.pixels.data() + (row + static_cast<std::size_t>(x0)) * 3;
    std::copy(from, from + w * 3, out.pixels.data() + static_cast<std::size_t>(y) * w * 3);
  }
  return out;
}

}  // namespace eng::GamePicture
