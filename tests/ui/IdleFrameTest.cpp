// [UI][Performance] an idle screen of widgets draws frame after frame without
// allocating: layouts, clip and fade lookups are all kept between frames.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "UiTestSupport.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Text.h"

namespace {
std::atomic<long> g_allocations{0};
}  // namespace

// Counts every allocation of this test program; malloc/free underneath, so
// GCC cannot see that the pairs match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

class IdleFrame : public uitest::UiWorld {};

TEST_F(IdleFrame, AnIdleScreenOfWidgetsAllocatesNothing) {
  std::string rows;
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
  ASSERT_GT(renderer.textCalls, 5);

  const long before = g_allocations.load();
  Frames(30);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
