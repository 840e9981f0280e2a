// [UI][ScrollView] dragging moves the content inside its bounds, a flick
// glides on, and content outside the viewport is neither hit nor drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"

namespace {

// A 400 x 500 viewport at (100, 100) over fifteen 100 px rows: the content
// can move up by 1000 px.
class ScrollViewTest : public uitest::UiWorld {
 protected:
  ScrollViewTest() {
    std::string rows;
    for (int i = 0; i < 15; ++i) {
      if (i) rows += ",";
      rows += R"({ "name": "Row)" + std::to_string(i) + R"(", "rect": [0, )" + std::to_string(i * 100) +
              R"(, 400, 100], "components": [ { "type": "Image", "fillWhenEmpty": true }, { "type": "Button" } ] })";
    }
    Load(R"({ "name": "Canvas", "children": [
      { "name": "List", "rect": [100, 100, 400, 500],
        "components": [ { "type": "ScrollView", "content": "Canvas/List/Content" } ],
        "children": [ { "name": "Content", "rect": [0, 0, 400, 1500], "children": [ )" + rows + R"( ] } ] } ] })");
    view = Get<eng::ScrollView>("Canvas/List");
    content = Find("Canvas/List/Content");
    for (int i = 0; i < 15; ++i)
      engine.world().Find("Canvas/List/Content/Row" + std::to_string(i))->GetComponent<eng::Button>()->onClick.AddListener(listening,
          [this, i] { clicks.push_back(i); });
  }
  // A drag from one point to another in a few pointer moves, one frame each.
  void Drag(eng::Vec2 from, eng::Vec2 to, int steps, bool release = true) {
    Down(from);
    for (int k = 1; k <= steps; ++k) {
      const float f = static_cast<float>(k) / static_cast<float>(steps);
      Move({from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
      Frames(1);
    }
    if (release) Up(to);
  }
  eng::ScrollView* view = nullptr;
  eng::GameObject* content = nullptr;
  std::vector<int> clicks;
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(ScrollViewTest, DraggingUpShowsLaterRowsAndTheTapDoesNotClick) {
  view->inertia = false;
  Drag({300.f, 450.f}, {300.f, 150.f}, 3);
  EXPECT_FLOAT_EQ(content->rect.y, -300.f);
  EXPECT_FLOAT_EQ(content->rect.x, 0.f);
  EXPECT_NEAR(view->verticalNormalizedPosition(), 0.3f, 1e-6f);
  EXPECT_TRUE(clicks.empty());  // the press began on a row, but it became a scroll
}

TEST_F(ScrollViewTest, ATapWithoutMovingClicksTheRow) {
  Tap({300.f, 250.f});
  EXPECT_EQ(clicks, (std::vector<int>{1}));
}

TEST_F(ScrollViewTest, DraggingStopsAtBothEndsAndOnlyOnScrollingAxes) {
  view->inertia = false;
  Drag({300.f, 550.f}, {900.f, -2000.f}, 2);
  EXPECT_FLOAT_EQ(content->rect.y, -1000.f);
  EXPECT_FLOAT_EQ(content->rect.x, 0.f);  // not horizontal
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 1.f);
  Drag({300.f, 150.f}, {300.f, 1900.f}, 2);
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);
}

TEST_F(ScrollViewTest, RowsOutsideTheViewportCannotBeHit) {
  // Row 6 lies at y 700..800 on the canvas, below the viewport's bottom (600).
  Tap({300.f, 750.f});
  EXPECT_TRUE(clicks.empty());
  view->SetVerticalNormalizedPosition(0.3f);  // now it is at 400..500
  Tap({300.f, 450.f});
  EXPECT_EQ(clicks, (std::vector<int>{6}));
}

TEST_F(ScrollViewTest, OnlyRowsInsideTheViewportAreDrawn) {
  Frames(1);
  EXPECT_EQ(renderer.rects.size(), 5u);
  view->SetVerticalNormalizedPosition(0.05f);  // 50 px: rows 0 to 5 show, two of them in part
  Frames(1);
  EXPECT_EQ(renderer.rects.size(), 6u);
}

TEST_F(ScrollViewTest, AFlickGlidesOnSlowsDownAndStaysInBounds) {
  Drag({300.f, 500.f}, {300.f, 300.f}, 2);  // 100 px a frame: 2400 px/s
  const float released = content->rect.y;
  EXPECT_LT(view->velocity().y, -100.f);
  Frames(1);
  const float afterOne = content->rect.y;
  EXPECT_LT(afterOne, released);
  const float speedAfterOne = std::fabs(view->velocity().y);
  Frames(4);
  EXPECT_LT(std::fabs(view->velocity().y), speedAfterOne);
  Frames(200);
  EXPECT_GE(content->rect.y, -1000.f);
  EXPECT_FLOAT_EQ(view->velocity().y, 0.f);
}

TEST_F(ScrollViewTest, StopMovementEndsTheGlideAtOnce) {
  Drag({300.f, 500.f}, {300.f, 300.f}, 2);
  view->StopMovement();
  const float stopped = content->rect.y;
  Frames(10);
  EXPECT_FLOAT_EQ(content->rect.y, stopped);
  EXPECT_FLOAT_EQ(view->velocity().y, 0.f);
}

TEST_F(ScrollViewTest, NormalizedPositionIsClampedAndNaNMeansTheStart) {
  view->SetVerticalNormalizedPosition(0.5f);
  EXPECT_FLOAT_EQ(content->rect.y, -500.f);
  view->SetVerticalNormalizedPosition(7.f);
  EXPECT_FLOAT_EQ(content->rect.y, -1000.f);
  view->SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);
}

TEST_F(ScrollViewTest, ContentThatFitsDoesNotMove) {
  content->rect.h = 300.f;
  Drag({300.f, 450.f}, {300.f, 150.f}, 3);
  Frames(5);
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);
  EXPECT_FLOAT_EQ(view->verticalNormalizedPosition(), 0.f);
}

TEST_F(ScrollViewTest, CodeThatMovesTheContentIsLeftAlone) {
  content->rect.y = 40.f;  // past the start, as a menu's own scrolling may leave it
  Frames(3);
  EXPECT_FLOAT_EQ(content->rect.y, 40.f);
}

TEST_F(ScrollViewTest, ASliderInTheListKeepsItsOwnDrag) {
  eng::GameObject* row = Find("Canvas/List/Content/Row1");
  eng::GameObject* track = row->CreateChild("Volume");
  track->rect = {0.f, 0.f, 400.f, 100.f};
  track->AddComponent<eng::Image>()->fillWhenEmpty = true;
  auto* slider = track->AddComponent<eng::Slider>();
  Drag({120.f, 250.f}, {300.f, 100.f}, 3);
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
}

}  // namespace

namespace {

TEST_F(ScrollViewTest, TheWheelOverARowScrollsTheListWithinItsEnds) {
  const eng::Vec2 overRow{300.f, 300.f};
  struct Case {
    float notches;
    float expectedY;
  };
  // Towards the player (negative) shows later rows; away goes back; both stop at the ends.
  const Case cases[] = {{-1.f, -120.f}, {-2.f, -360.f}, {1.f, -240.f}, {-100.f, -1000.f}, {100.f, 0.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.notches);
    engine.PushEvent({eng::InputEvent::Type::Scroll, overRow, {0.f, c.notches}});
    Frames(1);
    EXPECT_FLOAT_EQ(content->rect.y, c.expectedY);
    EXPECT_FLOAT_EQ(content->rect.x, 0.f);
  }
  EXPECT_TRUE(clicks.empty());
  // Outside the viewport the wheel reaches nothing.
  engine.PushEvent({eng::InputEvent::Type::Scroll, {800.f, 300.f}, {0.f, -1.f}});
  Frames(1);
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);
}

TEST_F(ScrollViewTest, ASidewaysListTakesTheVerticalWheelAndSensitivityScalesIt) {
  view->vertical = false;
  view->horizontal = true;
  content->rect.w = 1400.f;
  view->scrollSensitivity = 50.f;
  view->OnScroll({0.f, -2.f});
  EXPECT_FLOAT_EQ(content->rect.x, -100.f);
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);
  view->OnScroll({1.f, 0.f});  // a sideways wheel, to the right
  EXPECT_FLOAT_EQ(content->rect.x, -150.f);
}

TEST_F(ScrollViewTest, EndOfADragIsAnEventButATapIsNot) {
  view->inertia = false;
  std::vector<eng::Vec2> ends;
  view->onEndDrag.AddListener(listening, [&ends](eng::Vec2 at) { ends.push_back(at); });
  TapCenter("Canvas/List/Content/Row1");
  EXPECT_TRUE(ends.empty());
  EXPECT_EQ(clicks, (std::vector<int>{1}));
  // A drag that starts on a row is handed to the list, which ends it.
  Drag({300.f, 450.f}, {300.f, 150.f}, 3);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_NEAR(ends[0].y, 0.3f, 1e-6f);
  // A small wobble under the drag threshold is still a tap.
  Drag({300.f, 450.f}, {300.f, 440.f}, 2);
  EXPECT_EQ(ends.size(), 1u);
}

}  // namespace
