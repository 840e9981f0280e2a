#include "platform/render/Renderer.h"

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

}  // namespace eng
