#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Statics.h"

namespace eng {

Renderer* Gui::renderer = nullptr;

namespace {
FixedTextMeasure g_fixed;
TextMeasure* g_measure = nullptr;
}  // namespace

// Layout and OnGUI run between frames too (Awake, clicks); they must not
// reach a renderer or measure that has been destroyed.
TextMeasure::~TextMeasure() {
  if (g_measure == this) g_measure = nullptr;
}

Renderer::~Renderer() {
  if (Gui::renderer == this) Gui::renderer = nullptr;
}

float FixedTextMeasure::Width(std::string_view utf8, const TextStyle& style) {
  // Count code points, not bytes, so accented text measures the same.
  int n = 0;
  for (const char ch : utf8)
    if ((static_cast<unsigned char>(ch) & 0xC0) != 0x80) ++n;
  return static_cast<float>(n) * style.size * (style.bold ? 0.6f : 0.55f);
}

TextMeasure& Gui::Measure() {
  if (g_measure) return *g_measure;
  if (renderer) return *renderer;
  return g_fixed;
}

void Gui::SetMeasure(TextMeasure* measure) { g_measure = measure; }

void Gui::DrawTexture(const Rect& screenRect, const Sprite* sprite, Color color) {
  if (renderer) renderer->DrawTextureScreen(sprite, screenRect, color);
}

Vec2 Gui::ScreenSize() { return renderer ? renderer->ScreenSize() : Vec2{540.f, 960.f}; }

namespace {
float g_reservedBottom = 0.f;
[[maybe_unused]] const Statics::List& kStatics = Statics::Declare("Gui").OnRestore([] { g_reservedBottom = 0.f; });
}  // namespace

void Gui::SetReservedBottom(float pixels) { g_reservedBottom = std::isfinite(pixels) ? std::max(0.f, pixels) : 0.f; }
float Gui::ReservedBottom() { return g_reservedBottom; }

Rect LetterboxCanvas(Vec2 screen, float reservedBottom) {
  // Never so much that nothing of the canvas is left.
  const float keep = std::clamp(reservedBottom, 0.f, screen.y * 0.5f);
  const float scale = std::max(0.f, std::min(screen.x / kReferenceWidth, (screen.y - keep) / kReferenceHeight));
  const float w = kReferenceWidth * scale;
  const float h = kReferenceHeight * scale;
  const float y = std::min((screen.y - h) * 0.5f, screen.y - keep - h);
  return Rect{(screen.x - w) * 0.5f, std::max(0.f, y), w, h};
}

Rect Renderer::CanvasOnScreen() const { return LetterboxCanvas(ScreenSize(), Gui::ReservedBottom()); }

Rect Renderer::ReferenceToScreen(const Rect& r) const {
  const Rect c = CanvasOnScreen();
  const float s = c.w / kReferenceWidth;
  return Rect{c.x + r.x * s, c.y + r.y * s, r.w * s, r.h * s};
}

}  // namespace eng
