// [UI][Slider] press and drag set the value from the pointer's x; values are
// clamped (and rounded for whole numbers); fill and handle follow.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>

#include "ParamName.h"
#include "UiTestSupport.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace {

// Loads a slider with a fill and a handle from a scene, drives it by pointer or by setter, and
// checks the value, the child rectangles and the reported changes. The listener appends each
// reported value to events, so a test can tell a silent change from a reported one. Pointer tests
// rely on the track's place on the canvas, so moving or resizing it changes their expected values.
// The clamp cases reuse the same scene but set their own range first.
class SliderTest : public uitest::UiWorld {
 protected:
  // The track is 400 px wide from x 100: x = 100 + 400 * value.
  SliderTest() {
    // Fill starts with width 0 and Handle at x 0, so the positions the tests expect can only come
    // from the slider's own layout.
    Load(R"({ "name": "Canvas", "children": [
      { "name": "Music", "rect": [100, 500, 400, 60],
        "components": [ { "type": "Image", "fillWhenEmpty": true },
                        { "type": "Slider", "value": 0.5, "fillRect": "Canvas/Music/Fill", "handleRect": "Canvas/Music/Handle",
                          "onValueChanged": [ { "target": "Canvas/Note", "component": "Text", "method": "SetText", "arg": "moved" } ] } ],
        "children": [
          { "name": "Fill", "rect": [0, 20, 0, 20], "components": [ { "type": "Image", "fillWhenEmpty": true } ] },
          { "name": "Handle", "rect": [0, 0, 40, 60], "components": [ { "type": "Image", "fillWhenEmpty": true } ] } ] },
      { "name": "Note", "rect": [0, 0, 10, 10], "components": [ { "type": "Text" } ] } ] })");
    slider = Get<eng::Slider>("Canvas/Music");
    // Added after Load, so events starts with what happens once the scene stands.
    slider->onValueChanged.AddListener(listening, [this](float v) { events.push_back(v); });
  }
  eng::Slider* slider = nullptr;
  std::vector<float> events;
  // Declared after events, which the listener writes to, so it is destroyed before it.
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(SliderTest, TheSceneValueLaysOutFillAndHandle) {
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  // Half of the 400 px track. The handle is 40 px wide, so its left edge lies 20 px before that
  // point.
  EXPECT_FLOAT_EQ(Find("Canvas/Music/Fill")->rect.w, 200.f);
  EXPECT_FLOAT_EQ(Find("Canvas/Music/Handle")->rect.x, 180.f);  // centred on 200
}

TEST_F(SliderTest, PressAndDragFollowThePointerAndClampAtTheEnds) {
  // (200 - 100) / 400 = 0.25, and y 530 is inside the track's 500..560.
  Down({200.f, 530.f});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Move({400.f, 700.f});  // dragging off the slider vertically keeps control
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // (900 - 100) / 400 would be 2, and x -50 below would give -0.375; both are held to the range.
  Move({900.f, 530.f});
  EXPECT_FLOAT_EQ(slider->value(), 1.f);
  Move({-50.f, 530.f});
  EXPECT_FLOAT_EQ(slider->value(), 0.f);
  Up({-50.f, 530.f});
  // Four entries for one press and three moves: the release at the last position adds none.
  EXPECT_EQ(events, (std::vector<float>{0.25f, 0.75f, 1.f, 0.f}));
  EXPECT_FLOAT_EQ(Find("Canvas/Music/Fill")->rect.w, 0.f);
  EXPECT_EQ(Get<eng::Text>("Canvas/Note")->text, "moved");  // the scene's call ran too
}

TEST_F(SliderTest, APressOnTheHandleStillSetsTheValue) {
  // The handle is a child graphic on top; the press reaches the slider.
  Down(Find("Canvas/Music/Handle")->WorldRect().Center());
  // The handle's centre is at x 100 + 180 + 20 = 300, which is exactly the value the slider
  // already has.
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  EXPECT_TRUE(events.empty());  // no change, no event
}

TEST_F(SliderTest, NotInteractableIgnoresPressesAndStopsADrag) {
  Down({200.f, 530.f});
  // Switched off in the middle of a drag: the move to 400 would otherwise give 0.75. The later
  // press at 450 checks that a new one is ignored as well.
  slider->SetInteractable(false);
  Move({400.f, 530.f});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
  Up({400.f, 530.f});
  Down({450.f, 530.f});
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(SliderTest, WithoutNotifyMovesTheHandleSilently) {
  slider->SetValueWithoutNotify(1.f);
  // The handle is centred on the track's end at 400, so half of it sticks out: 400 - 20 = 380.
  EXPECT_FLOAT_EQ(Find("Canvas/Music/Handle")->rect.x, 380.f);
  EXPECT_TRUE(events.empty());
}

struct ClampCase {
  float min, max;
  bool whole;
  float in, expected;
};

// Serves both GoogleTest's failure messages and the test names built below.
void PrintTo(const ClampCase& c, std::ostream* os) {
  *os << c.in << " in [" << c.min << ", " << c.max << "]" << (c.whole ? " whole" : "") << " -> " << c.expected;
}

class SliderClamp : public SliderTest, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderClamp, KeepsTheValueInRange) {
  const ClampCase& c = GetParam();
  // The value goes in last, so that it meets the final range and rounding; set first, 3.6 would be
  // cut to the scene's upper end of 1.
  slider->SetRange(c.min, c.max);
  slider->SetWholeNumbers(c.whole);
  slider->SetValue(c.in);
  EXPECT_FLOAT_EQ(slider->value(), c.expected);
}

// Rounding and range work together: 10.4 gives 10, while 0.2..0.8 holds no whole number, so the
// lower end is kept although it is not whole. NaN ends at 0, the lower end of its range, and a
// range of one point gives that point for any input.
INSTANTIATE_TEST_SUITE_P(Values, SliderClamp,
                         ::testing::Values(ClampCase{0.f, 1.f, false, 2.f, 1.f}, ClampCase{0.f, 1.f, false, -1.f, 0.f},
                                           ClampCase{0.f, 1.f, false, std::numeric_limits<float>::quiet_NaN(), 0.f},
                                           ClampCase{0.f, 10.f, true, 3.6f, 4.f},
                                           ClampCase{0.f, 10.f, true, 10.4f, 10.f},
                                           ClampCase{5.f, 1.f, false, 3.f, 3.f},  // range given upside down
                                           ClampCase{0.2f, 0.8f, true, 0.5f, 0.2f},  // no whole number inside
                                           ClampCase{2.f, 2.f, false, 7.f, 2.f}),
                         [](const ::testing::TestParamInfo<ClampCase>& p) {
                           std::ostringstream d;
                           PrintTo(p.param, &d);
                           return uitest::ParamName(p.index, d.str());
                         });

TEST_F(SliderTest, WholeNumbersSnapThePointer) {
  slider->SetRange(0.f, 10.f);
  slider->SetWholeNumbers(true);
  // Drops anything the two setters reported, so only the pointer's events are counted.
  events.clear();
  // 0.34 of the track is 3.4 in the range 0..10, which rounds to 3.
  Down({100.f + 400.f * 0.34f, 530.f});
  Move({100.f + 400.f * 0.32f, 530.f});  // still rounds to 3: no second event
  Up({100.f + 400.f * 0.32f, 530.f});
  EXPECT_FLOAT_EQ(slider->value(), 3.f);
  EXPECT_EQ(events, (std::vector<float>{3.f}));
}

}  // namespace
