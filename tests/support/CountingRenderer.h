// CountingRenderer: a renderer that draws nothing and counts what it was asked
// to draw, for tests of the draw walk without SDL.
#pragma once

#include "platform/render/Renderer.h"

namespace testsupport {

class CountingRenderer : public eng::Renderer {
 public:
  int sprites = 0, rects = 0, texts = 0, screenTextures = 0, frames = 0;

  float Width(std::string_view utf8, const eng::TextStyle& style) override { return fixed_.Width(utf8, style); }
  float LineHeight(const eng::TextStyle& style) override { return fixed_.LineHeight(style); }
  void BeginFrame(eng::Color) override { ++frames; }
  void DrawSprite(const eng::Sprite*, const eng::Rect&, eng::Color) override { ++sprites; }
  void DrawRect(const eng::Rect&, eng::Color) override { ++rects; }
  void DrawText(std::string_view, float, float, const eng::TextStyle&) override { ++texts; }
  void DrawTextureScreen(const eng::Sprite*, const eng::Rect&, eng::Color) override { ++screenTextures; }
  void Present() override {}
  eng::Vec2 ScreenSize() const override { return {540, 960}; }
  bool ReadPixels(eng::RgbImage&) override { return false; }
  eng::Vec2 ScreenToReference(eng::Vec2 p) const override { return {p.x * 2, p.y * 2}; }

 private:
  eng::FixedTextMeasure fixed_;
};

}  // namespace testsupport
