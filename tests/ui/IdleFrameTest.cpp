// [UI][Performance] an idle screen of widgets draws frame after frame without
// allocating: layouts, clip and fade lookups are all kept between frames.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "support/CountingAllocator.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"


namespace {

// The single test here fills a screen with text, a toggle, a slider, a dropdown and a scrolling
// list, lets it settle, then counts allocations over 30 further frames and expects none. The order
// matters: building the scene and the first frames may allocate, so the counter is created after
// them.
class IdleFrame : public uitest::UiWorld {};

TEST_F(IdleFrame, AnIdleScreenOfWidgetsAllocatesNothing) {
  std::string rows;
  // Twelve rows of height 100 fill the 1200-high content, while the list shows 500, so clipping is
  // at work too. The bold tags make the labels rich text.
  for (int i = 0; i < 12; ++i)
    rows += std::string(i ? "," : "") + R"({ "name": "Row)" + std::to_string(i) + R"(", "rect": [0, )" +
            std::to_string(i * 100) + R"(, 600, 100], "components": [ { "type": "Image", "fillWhenEmpty": true },
              { "type": "Button" } ], "children": [ { "name": "Label", "components": [ { "type": "Text", "text": "Row <b>)" +
            std::to_string(i) + R"(</b> with some words", "fontSize": 30 } ] } ] })";
  Load(R"({ "name": "Canvas", "components": [ { "type": "Animator", "defaultState": "Open",
      "states": { "Open": { "duration": 0.1, "keys": [ { "t": 0, "alpha": 0 }, { "t": 1, "alpha": 1 } ] } } } ],
    "children": [
      { "name": "Title", "rect": [0, 0, 1080, 200], "components": [ { "type": "Text", "text": "A <color=#ff00ff>title</color> that wraps over lines", "alignment": "MiddleCenter" } ] },
      { "name": "Toggle", "rect": [0, 200, 100, 100], "components": [ { "type": "Image", "fillWhenEmpty": true }, { "type": "Toggle", "isOn": true } ] },
      { "name": "Slider", "rect": [0, 300, 600, 50], "components": [ { "type": "Image", "fillWhenEmpty": true }, { "type": "Slider", "value": 0.3 } ] },
      { "name": "Drop", "rect": [0, 400, 600, 100], "components": [ { "type": "Image", "fillWhenEmpty": true },
          { "type": "Dropdown", "options": ["a", "b"], "captionText": "Canvas/Drop/Caption" } ],
        "children": [ { "name": "Caption", "components": [ { "type": "Text" } ] } ] },
      { "name": "List", "rect": [0, 600, 600, 500], "components": [ { "type": "ScrollView", "content": "Canvas/List/Content" } ],
        "children": [ { "name": "Content", "rect": [0, 0, 600, 1200], "children": [ )" + rows + R"( ] } ] } ] })");
  renderer.keep = false;
  Frames(10);  // the fade-in is over and every layout is made
  // Guards against an empty pass: a screen that drew no text would allocate nothing either.
  ASSERT_GT(renderer.textCalls, 5);

  // Counting starts with this object, after the row strings, the scene and the warm-up, and ends
  // at Stop.
  testsupport::AllocationCount count;
  Frames(30);
  EXPECT_EQ(count.Stop(), 0);
}

}  // namespace
