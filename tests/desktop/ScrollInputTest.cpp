// [Desktop][Input] the mouse wheel and a finger dragged on the window scroll
// a scroll view, and the drag's end reaches it.
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/DesktopFixture.h"
#include "platform/loop/Engine.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/ScrollView.h"

namespace {

using desktoptest::Headless;

// A list over the whole canvas, its content four screens tall.
const char* kList = R"({ "objects": [ { "name": "List", "components": [
    { "type": "Image", "fillWhenEmpty": true },
    { "type": "ScrollView", "content": "List/Content", "inertia": false } ],
  "children": [ { "name": "Content", "rect": [0, 0, 1080, 7680], "components": [ { "type": "Image" } ] } ] } ] })";

class ScrollInput : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.renderer);
    engine.SetEventSource([this](eng::Engine& e) { h.desktop->PollEvents(e); });
    engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kList, "list.json").objects);
    view = engine.world().Find("List")->GetComponent<eng::ScrollView>();
    content = engine.world().Find("List/Content");
    view->onEndDrag.AddListener(listening, [this](eng::Vec2) { ++ends; });
    engine.Frame();
  }
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  static SDL_Event Finger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 3;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }

  Headless h{540, 960};
  eng::Engine engine{std::make_unique<eng::VirtualClock>(), h.renderer};
  eng::ScrollView* view = nullptr;
  eng::GameObject* content = nullptr;
  int ends = 0;
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(ScrollInput, TheWheelScrollsTheListUnderThePointer) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.y = -2;  // two notches towards the player
  wheel.wheel.preciseY = -2.f;
  Push(wheel);
  engine.Frame();
  EXPECT_FLOAT_EQ(content->rect.y, -2.f * view->scrollSensitivity);
  // A flipped wheel (natural scrolling) reports the other sign for the same gesture.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  wheel.wheel.y = 1;
  wheel.wheel.preciseY = 1.f;
  Push(wheel);
  engine.Frame();
  EXPECT_FLOAT_EQ(content->rect.y, -3.f * view->scrollSensitivity);
  EXPECT_EQ(ends, 0);
}

TEST_F(ScrollInput, AFingerDraggedUpTheWindowScrollsAndEndsTheDrag) {
  Push(Finger(SDL_FINGERDOWN, 0.5f, 0.6f));
  engine.Frame();
  for (float y : {0.5f, 0.4f, 0.3f}) {
    Push(Finger(SDL_FINGERMOTION, 0.5f, y));
    engine.Frame();
  }
  Push(Finger(SDL_FINGERUP, 0.5f, 0.3f));
  engine.Frame();
  // Three tenths of the 1920 px canvas.
  EXPECT_NEAR(content->rect.y, -576.f, 0.5f);
  EXPECT_EQ(ends, 1);
}

}  // namespace
