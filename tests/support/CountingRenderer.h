// CountingRenderer: a renderer that draws nothing and counts what it was asked
// to draw (and which pictures, in the last frame), for tests of the draw walk
// without SDL. The screen is 540 x 960 unless a test asks for another size.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"

namespace testsupport {

class CountingRenderer : public eng::Renderer {
 public:
  explicit CountingRenderer(eng::Vec2 size = {540, 960}) : size_(size) {}

  int sprites = 0, rects = 0, texts = 0, screenTextures = 0, frames = 0;
  // The pictures of the frame being drawn (or last drawn), in order.
  std::vector<std::string> spritePaths;

  // Pictures of this frame whose path starts with prefix.
  int Drawn(const std::string& prefix) const {
    int n = 0;
    for (const std::string& s : spritePaths) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
    return n;
  }

  float Width(std::string_view utf8, const eng::TextStyle& style) override { return fixed_.Width(utf8, style); }
  float LineHeight(const eng::TextStyle& style) override { return fixed_.LineHeight(style); }
  void BeginFrame(eng::Color) override {
    ++frames;
    spritePaths.clear();
  }
  void DrawSprite(const eng::Sprite* s, const eng::Rect&, eng::Color) override {
    ++sprites;
    if (s) spritePaths.push_back(s->path);
  }
  void DrawSpriteClipped(const eng::Sprite* s, const eng::Rect& r, const eng::Rect&, eng::Color c) override {
    DrawSprite(s, r, c);
  }
  void DrawRect(const eng::Rect&, eng::Color) override { ++rects; }
  void DrawText(std::string_view, float, float, const eng::TextStyle&) override { ++texts; }
  void DrawTextureScreen(const eng::Sprite*, const eng::Rect&, eng::Color) override { ++screenTextures; }
  void Present() override {}
  eng::Vec2 ScreenSize() const override { return size_; }
  bool ReadPixels(eng::RgbImage&) override { return false; }
  eng::Vec2 ScreenToReference(eng::Vec2 p) const override {
    const float s = 1080.f / size_.x;
    return {p.x * s, p.y * s};
  }

 private:
  eng::Vec2 size_;
  eng::FixedTextMeasure fixed_;
};

}  // namespace testsupport
