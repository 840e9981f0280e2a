// [UI][RectMask] a mask clips the images below it to its rectangle, and a
// press outside it reaches none of them.
#include <gtest/gtest.h>

#include "UiTestSupport.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"

namespace {

// A 400 x 400 mask at (100, 100) over three pictures: one inside it, one
// across its bottom-right edge, one wholly outside; and a plain fill across
// its left edge.
class RectMaskTest : public uitest::UiWorld {
 protected:
  RectMaskTest() {
    Load(R"({ "name": "Canvas", "children": [
      { "name": "Frame", "rect": [100, 100, 400, 400], "components": [ { "type": "RectMask" } ],
        "children": [
          { "name": "Inside", "rect": [10, 10, 50, 50], "components": [ { "type": "Image", "sprite": "Sprites/ui/bg-menu" } ] },
          { "name": "Across", "rect": [300, 300, 200, 200],
            "components": [ { "type": "Image", "sprite": "Sprites/ui/bg-menu" }, { "type": "Button" } ] },
          { "name": "Outside", "rect": [500, 0, 50, 50], "components": [ { "type": "Image", "sprite": "Sprites/ui/bg-menu" } ] },
          { "name": "Fill", "rect": [-50, 200, 100, 50], "components": [ { "type": "Image", "fillWhenEmpty": true } ] }
        ] } ] })");
    Frames(1);
  }
};

TEST_F(RectMaskTest, ImagesDrawOnlyInsideTheMask) {
  // Inside whole, across clipped, outside not at all.
  EXPECT_EQ(renderer.sprites, 2);
  ASSERT_EQ(renderer.clips.size(), 1u);
  const eng::Rect clip = renderer.clips[0];
  EXPECT_FLOAT_EQ(clip.x, 100.f);
  EXPECT_FLOAT_EQ(clip.y, 100.f);
  EXPECT_FLOAT_EQ(clip.w, 400.f);
  EXPECT_FLOAT_EQ(clip.h, 400.f);
  // A fill is cut to the part inside.
  ASSERT_EQ(renderer.rects.size(), 1u);
  EXPECT_FLOAT_EQ(renderer.rects[0].x, 100.f);
  EXPECT_FLOAT_EQ(renderer.rects[0].w, 50.f);
  // Switched off, the mask clips nothing.
  Find("Canvas/Frame")->GetComponent<eng::RectMask>()->SetEnabled(false);
  Frames(1);
  EXPECT_EQ(renderer.sprites, 3);
  EXPECT_TRUE(renderer.clips.empty());
}

TEST_F(RectMaskTest, APressOutsideTheMaskReachesNothingItCuts) {
  // (450, 450) is inside both the mask and the picture; (550, 550) only inside the picture.
  EXPECT_EQ(eng::EventSystem::HitTest(engine.world(), {450, 450}), Find("Canvas/Frame/Across"));
  EXPECT_EQ(eng::EventSystem::HitTest(engine.world(), {550, 550}), nullptr);
  int clicks = 0;
  eng::Button* button = Get<eng::Button>("Canvas/Frame/Across");
  const eng::Subscription heard = button->onClick.Subscribe([&] { ++clicks; });
  input.Tap({550, 550});
  EXPECT_EQ(clicks, 0);
  input.Tap({450, 450});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
