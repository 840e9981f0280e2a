// [Shell][Carousel] a row of pages that slides per arrow click, and a list of
// items that scrolls for a fixed time per click and stops at both ends.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/core/Math.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "settings/SettingsTestSupport.h"
#include "shell/MenuMovement.h"
#include "shell/NewScrollMenu.h"
#include "support/Gestures.h"

namespace {

class CarouselTest : public settingstest::World {
 protected:
  bool Usable(const std::string& path) { return Find(path)->GetComponent<eng::Button>()->interactable; }
  // x is `from` moved left by 12 or 13 steps.
  static bool SlidBy(float x, float from, float step) {
    const float steps = (from - x) / step;
    return std::abs(steps - 12.f) < 1e-3f || std::abs(steps - 13.f) < 1e-3f;
  }
};

// Three pages of one canvas width each; Distances make one page per slide at
// 24 frames a second (12 steps of d / 100 of two widths: d = 100 / 24).
const char* kRow = R"(
{ "name": "Menu", "rect": [0, 0, 1080, 1920], "children": [
  { "name": "Pages", "rect": [0, 0, 3240, 1600],
    "components": [ { "type": "MenuMovement", "NrObiecte": 3, "Distances": [0, 4.1666667, 2.0833333],
                      "Next": "Menu/Next", "Prev": "Menu/Prev" } ],
    "children": [ { "name": "P0", "rect": [0, 0, 1080, 1600] }, { "name": "P1", "rect": [1080, 0, 1080, 1600] },
                  { "name": "P2", "rect": [2160, 0, 1080, 1600] } ] },
  { "name": "Prev", "rect": [20, 1700, 150, 150], "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-prev" }, { "type": "Button" } ] },
  { "name": "Next", "rect": [910, 1700, 150, 150], "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-next" }, { "type": "Button" } ] } ] })";

TEST_F(CarouselTest, APageSlideTakesHalfASecondOfFixedSteps) {
  Load(kRow);
  eng::Time::SetTargetFrameRate(24);
  auto* row = Get<MenuMovement>("Menu/Pages");
  EXPECT_EQ(row->obiecte.size(), 3u);
  Click("Menu/Next");
  EXPECT_EQ(row->ObiectCurent, 1);
  Frames(24);
  // Steps of 4.1666667 / 100 * 1080 * 2 = 90 px while 0.5 s runs down by the
  // frame time: twelve, or thirteen when the float sum of twelve frame times
  // falls just short of 0.5.
  const float first = Find("Menu/Pages")->rect.x;
  EXPECT_TRUE(SlidBy(first, 0.f, 90.f)) << first;
  Frames(24);
  EXPECT_FLOAT_EQ(Find("Menu/Pages")->rect.x, first);
  Click("Menu/Next");
  Frames(24);
  EXPECT_TRUE(SlidBy(Find("Menu/Pages")->rect.x, first, 45.f)) << Find("Menu/Pages")->rect.x;
  EXPECT_EQ(row->ObiectCurent, 2);
}

TEST_F(CarouselTest, OnTheLastPageNextMovesNothingAndBecomesUnusable) {
  Load(kRow);
  auto* row = Get<MenuMovement>("Menu/Pages");
  Click("Menu/Next");
  Click("Menu/Next");
  Frames(24);
  const float x = Find("Menu/Pages")->rect.x;
  Click("Menu/Next");
  Frames(24);
  EXPECT_EQ(row->ObiectCurent, 2);
  EXPECT_FLOAT_EQ(Find("Menu/Pages")->rect.x, x);
  EXPECT_FALSE(Usable("Menu/Next"));

  // Prev makes both usable again and slides back by the gap of the page left.
  Click("Menu/Prev");
  EXPECT_TRUE(Usable("Menu/Next"));
  EXPECT_TRUE(Usable("Menu/Prev"));
  Frames(24);
  EXPECT_EQ(row->ObiectCurent, 1);
  EXPECT_TRUE(SlidBy(x, Find("Menu/Pages")->rect.x, 45.f)) << Find("Menu/Pages")->rect.x;
}

TEST_F(CarouselTest, OnPageZeroPrevBecomesUnusable) {
  Load(kRow);
  Click("Menu/Prev");
  EXPECT_FALSE(Usable("Menu/Prev"));
  EXPECT_EQ(Get<MenuMovement>("Menu/Pages")->ObiectCurent, 0);
  EXPECT_FLOAT_EQ(Find("Menu/Pages")->rect.x, 0.f);
}

TEST_F(CarouselTest, AMissingDistanceSkipsTheSlideWithALogLine) {
  Load(kRow);
  auto* row = Get<MenuMovement>("Menu/Pages");
  row->Distances.resize(2);
  Click("Menu/Next");
  Frames(24);
  Click("Menu/Next");
  Frames(24);
  EXPECT_EQ(row->ObiectCurent, 2);
  EXPECT_TRUE(SlidBy(Find("Menu/Pages")->rect.x, 0.f, 90.f));
  EXPECT_TRUE(eng::Logger::Contains("MenuMovement on 'Menu/Pages': no distance for page 2"));
}

TEST_F(CarouselTest, ASlideTurnedRoundMidWayLandsOnItsPage) {
  Load(kRow);
  auto* row = Get<MenuMovement>("Menu/Pages");
  // Next, Next and Prev within one slide: the row, a few steps left of page
  // 0, goes on left to page 1 rather than back the way Left would say.
  Click("Menu/Next");
  Frames(3);
  Click("Menu/Next");
  Frames(2);
  Click("Menu/Prev");
  EXPECT_TRUE(row->Left);
  Frames(24);
  EXPECT_EQ(row->ObiectCurent, 1);
  EXPECT_NEAR(Find("Menu/Pages")->rect.x, -1080.f, 0.01f);
  EXPECT_FLOAT_EQ(row->PagePlace(1), Find("Menu/Pages")->rect.x);
}

// The fixed step relies on 24 frames a second; a slower or faster frame rate
// must still end each slide on its page, not a few steps short or past it.
TEST(CarouselLanding, EverySlideEndsOnItsPageWhateverTheFrameRate) {
  for (const double fps : {15.0, 20.0, 24.0, 30.0, 60.0}) {
    SCOPED_TRACE(std::to_string(fps) + " fps");
    eng::EventSystem::Reset();
    eng::Engine engine(std::make_unique<eng::VirtualClock>(1.0 / fps));
    auto scene = eng::SceneLoader::LoadText(std::string("{ \"objects\": [") + kRow + "] }", "test scene");
    engine.world().AddSceneObjects(std::move(scene.objects));
    engine.Frame();
    eng::InputDriver input(engine);
    auto click = [&](const char* path) { testsupport::Click(input, path); };
    auto second = [&] {
      for (int i = 0; i < static_cast<int>(fps); ++i) engine.Frame();
    };
    eng::GameObject* row = engine.world().Find("Menu/Pages");
    // Page 1 one canvas width left, page 2 another twelve steps of 45 px.
    const float places[] = {0.f, -1080.f, -1620.f};
    const char* clicks[] = {"Menu/Next", "Menu/Next", "Menu/Prev", "Menu/Next", "Menu/Prev", "Menu/Prev"};
    const int pages[] = {1, 2, 1, 2, 1, 0};
    for (int i = 0; i < 6; ++i) {
      click(clicks[i]);
      second();
      EXPECT_EQ(row->GetComponent<MenuMovement>()->ObiectCurent, pages[i]);
      EXPECT_NEAR(row->rect.x, places[pages[i]], 0.01f) << "after click " << i;
    }
    engine.world().UnloadScene();
    eng::EventSystem::Reset();
  }
}

// A list of 10 items of 200 px in an area 600 px tall (with a backdrop a
// finger can press); the length rectangle says the list is 2000 px long.
// procMove 2 items a second, 0.5 s a click.
std::string List(int lengthPx) {
  return R"(
{ "name": "List", "rect": [0, 0, 1080, 1920],
  "components": [ { "type": "NewScrollMenu", "procMove": 2, "TimerStart": 0.5, "Vertical": true,
                    "ButtonNext": "Down", "ButtonPrev": "Up" } ],
  "children": [
    { "name": "Area", "rect": [0, 200, 1080, 600],
      "components": [ { "type": "Image", "fillWhenEmpty": true }, { "type": "ScrollView", "content": "List/Area/Content" } ],
      "children": [
        { "name": "Content", "rect": [0, 0, 1080, 2000], "children": [ { "name": "Cell", "rect": [0, 0, 1080, 200] } ] },
        { "name": "Length", "rect": [0, 0, 10, )" + std::to_string(lengthPx) + R"(] } ] } ] },
{ "name": "Up", "rect": [20, 1700, 150, 150], "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-up" }, { "type": "Button" } ] },
{ "name": "Down", "rect": [910, 1700, 150, 150], "components": [ { "type": "Image", "sprite": "Sprites/ui/icon-down" }, { "type": "Button" } ] })";
}

float ListY(settingstest::World&, eng::GameObject* content) { return -content->rect.y; }

TEST_F(CarouselTest, AScrollCoversSpeedTimesTimeItemHeights) {
  Load(List(2000));
  auto* menu = Get<NewScrollMenu>("List");
  EXPECT_FLOAT_EQ(menu->ChenarH, 200.f);
  EXPECT_FLOAT_EQ(menu->procMove, 400.f);
  // At the top the back arrow goes unusable in the first frame.
  EXPECT_FALSE(Usable("Up"));
  EXPECT_TRUE(Usable("Down"));

  Click("Down");
  Frames(24);
  eng::GameObject* content = Find("List/Area/Content");
  // 0.5 s at 400 px/s, in steps of 400/24: twelve steps (the thirteenth frame stops).
  EXPECT_NEAR(ListY(*this, content), 200.f, 400.f / 24.f + 0.1f);
  EXPECT_TRUE(Usable("Up"));
  EXPECT_FALSE(menu->Move);
}

TEST_F(CarouselTest, ASecondClickDuringAScrollChangesNothing) {
  Load(List(2000));
  auto* menu = Get<NewScrollMenu>("List");
  Click("Down");
  const float timer = menu->Timer;
  Click("Down");
  EXPECT_LT(menu->Timer, timer);
  EXPECT_FALSE(menu->Up);
}

TEST_F(CarouselTest, ScrollingBackStopsBeforeTheTopAndNeverPassesIt) {
  Load(List(2000));
  Click("Down");
  Frames(24);
  Click("Up");
  Click("Up");
  Frames(48);
  Click("Up");
  Frames(48);
  const float y = -Find("List/Area/Content")->rect.y;
  EXPECT_GE(y, 0.f);
  EXPECT_LT(y, 400.f / 24.f);
  EXPECT_FALSE(Usable("Up"));
}

TEST_F(CarouselTest, ScrollingOnStopsAtTheEndOfTheList) {
  Load(List(2000));
  for (int i = 0; i < 10; ++i) {
    if (Usable("Down")) Click("Down");
    Frames(24);
  }
  const float y = -Find("List/Area/Content")->rect.y;
  // The end shows once y reaches 2000 - 600; one frame's step may pass it.
  EXPECT_GE(y, 1400.f);
  EXPECT_LE(y, 1400.f + 400.f / 24.f + 0.1f);
  EXPECT_FALSE(Usable("Down"));
}

TEST_F(CarouselTest, AListShorterThanItsAreaNeverLetsNextBeUsed) {
  Load(List(400));
  Frames(2);
  EXPECT_FALSE(Usable("Down"));
}

TEST_F(CarouselTest, AListThatEndsAtTheBottomEdgeOffersNoNext) {
  for (int length : {599, 600}) {
    SCOPED_TRACE(length);
    engine.world().UnloadScene();
    Load(List(length));
    Frames(2);
    EXPECT_FALSE(Usable("Down"));
  }
  engine.world().UnloadScene();
  Load(List(601));
  Frames(2);
  EXPECT_TRUE(Usable("Down"));
}

TEST_F(CarouselTest, AFingerOnTheListEndsAnArrowScroll) {
  Load(List(2000));
  auto* menu = Get<NewScrollMenu>("List");
  Click("Down");
  Frames(3);
  ASSERT_TRUE(menu->Move);
  const eng::Vec2 at = Find("List/Area")->WorldRect().Center();
  input.Press(at);
  EXPECT_FALSE(menu->Move);
  EXPECT_LE(menu->Timer, 0.f);
  const float held = -Find("List/Area/Content")->rect.y;
  Frames(6);  // held still: only the finger moves the list, and it does not move
  EXPECT_FLOAT_EQ(-Find("List/Area/Content")->rect.y, held);
  input.Release(at);
}

TEST_F(CarouselTest, AnArrowScrollStopsTheGlideOfAFlick) {
  Load(List(2000));
  auto* scroll = Get<eng::ScrollView>("List/Area");
  const eng::Vec2 at = Find("List/Area")->WorldRect().Center();
  input.Drag(at, {0.f, -180.f}, 3);
  ASSERT_NE(scroll->velocity().y, 0.f);  // gliding on
  Click("Down");
  EXPECT_EQ(scroll->velocity().y, 0.f);
  const float from = -Find("List/Area/Content")->rect.y;
  Frames(24);
  // Only the arrow's scroll: half a second at 400 px/s, give or take one step.
  EXPECT_NEAR(-Find("List/Area/Content")->rect.y - from, 200.f, 400.f / 24.f + 0.1f);
}

TEST_F(CarouselTest, ResetStopsTheAreaAndReturnsToTheTopOnlyWhenVertical) {
  for (bool vertical : {true, false}) {
    SCOPED_TRACE(vertical ? "vertical" : "not vertical");
    engine.world().UnloadScene();
    Load(List(2000));
    auto* menu = Get<NewScrollMenu>("List");
    menu->Vertical = vertical;
    Click("Down");
    Frames(24);
    menu->ResetPozition();
    EXPECT_FALSE(Usable("Up"));
    const float y = -Find("List/Area/Content")->rect.y;
    if (vertical) EXPECT_FLOAT_EQ(y, 0.f);
    else EXPECT_GT(y, 100.f);
  }
}

}  // namespace
