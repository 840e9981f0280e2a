// Shared pieces of the widget tests: a small world on a virtual clock built
// from scene text, pointer gestures through the real EventSystem, and a
// renderer that records what it was asked to draw.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/headless/InputDriver.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/EventSystem.h"

namespace uitest {

struct DrawnText {
  std::string text;
  float x = 0.f;
  float y = 0.f;
  eng::TextStyle style;
};

// Measures like FixedTextMeasure, so layouts match the ones tests compute by hand.
class RecordingRenderer : public eng::Renderer {
 public:
  std::vector<DrawnText> texts;
  std::vector<eng::Rect> rects;
  std::vector<eng::Rect> clips;  // the clip of each clipped sprite
  int sprites = 0;
  int widthCalls = 0;
  int textCalls = 0;  // this frame's DrawText calls
  // Off: only count, so the renderer itself allocates nothing.
  bool keep = true;

  void Clear() {
    texts.clear();
    rects.clear();
    clips.clear();
    sprites = 0;
    textCalls = 0;
  }
  void BeginFrame(eng::Color) override { Clear(); }
  void DrawSprite(const eng::Sprite*, const eng::Rect&, eng::Color) override { ++sprites; }
  void DrawSpriteClipped(const eng::Sprite*, const eng::Rect&, const eng::Rect& clip, eng::Color) override {
    ++sprites;
    if (keep) clips.push_back(clip);
  }
  void DrawRect(const eng::Rect& r, eng::Color) override {
    if (keep) rects.push_back(r);
  }
  void DrawText(std::string_view utf8, float x, float y, const eng::TextStyle& style) override {
    ++textCalls;
    if (keep) texts.push_back({std::string(utf8), x, y, style});
  }
  void DrawTextureScreen(const eng::Sprite*, const eng::Rect&, eng::Color) override {}
  void Present() override {}
  eng::Vec2 ScreenSize() const override { return {1080.f, 1920.f}; }
  bool ReadPixels(eng::RgbImage&) override { return false; }
  eng::Vec2 ScreenToReference(eng::Vec2 p) const override { return p; }
  float Width(std::string_view utf8, const eng::TextStyle& style) override {
    ++widthCalls;
    return fixed_.Width(utf8, style);
  }
  float LineHeight(const eng::TextStyle& style) override { return fixed_.LineHeight(style); }

 private:
  eng::FixedTextMeasure fixed_;
};

class UiWorld : public ::testing::Test {
 protected:
  // Every frame, the first included, is 1/24 s long.
  UiWorld() : engine(std::make_unique<eng::VirtualClock>(), &renderer) {
    eng::Time::SetTargetFrameRate(24);
    eng::EventSystem::Reset();
  }
  ~UiWorld() override {
    engine.world().UnloadScene();
    eng::EventSystem::Reset();
  }

  // Objects of a scene file's text, given as the "objects" list.
  void Load(const std::string& objects) {
    auto scene = eng::SceneLoader::LoadText("{ \"objects\": [" + objects + "] }", "test scene");
    engine.world().AddSceneObjects(std::move(scene.objects));
  }
  eng::GameObject* Find(const std::string& path) { return engine.world().Find(path); }
  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << "no object at " << path;
    return o ? o->GetComponent<T>() : nullptr;
  }

  void Down(eng::Vec2 p) { eng::EventSystem::PointerDown(engine.world(), p); }
  void Move(eng::Vec2 p) { eng::EventSystem::PointerMove(engine.world(), p); }
  void Up(eng::Vec2 p) { eng::EventSystem::PointerUp(engine.world(), p); }
  void Tap(eng::Vec2 p) {
    Down(p);
    Up(p);
  }
  void TapCenter(const std::string& path) {
    eng::GameObject* o = Find(path);
    ASSERT_NE(o, nullptr) << "no object at " << path;
    Tap(o->WorldRect().Center());
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }

  eng::ScopedLogCapture logs;
  RecordingRenderer renderer;
  eng::Engine engine;
  // Whole gestures with their frames; Down, Move and Up above reach the
  // EventSystem at once, between frames.
  eng::InputDriver input{engine};
};

}  // namespace uitest
