// [Desktop][Renderer] a clipped sprite on the headless SDL renderer: only the
// pixels inside the clip change, in full and in partial frames, plain and tinted.
#include <gtest/gtest.h>

#include <vector>

#include "desktop/DesktopFixture.h"
#include "platform/resources/Resources.h"

namespace {

using desktoptest::At;
using desktoptest::Headless;
using desktoptest::Str;

const eng::Color kBlack{0, 0, 0, 255};
const eng::Color kWhite{255, 255, 255, 255};
const eng::Color kRed{255, 0, 0, 255};

// A 540 x 960 screen: half a reference pixel a screen pixel.
TEST(ClippedSprite, OnlyThePartInsideTheClipIsDrawnAndAChangedClipRedraws) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* white = eng::Resources::CreateSprite(16, 16, std::vector<std::uint8_t>(16 * 16 * 4, 255));
  ASSERT_NE(white, nullptr);
  const eng::Rect picture{100, 100, 400, 400};  // screen 50..250
  struct Step {
    const char* what;
    eng::Rect clip;
    eng::Color color;
    bool insideLit, rightLit;  // at screen (150, 150), and (225, 150)
  };
  const Step steps[] = {
      {"clipped at x 400", {0, 0, 400, 1920}, eng::Color::White(), true, false},
      {"the clip grows: the same call redraws", {0, 0, 1080, 1920}, eng::Color::White(), true, true},
      {"back: the strip it uncovers goes", {0, 0, 400, 1920}, eng::Color::White(), true, false},
      {"tinted", {0, 0, 400, 1920}, kRed, true, false},
      {"wholly outside: nothing", {600, 0, 100, 100}, eng::Color::White(), false, false},
  };
  eng::RgbImage img;
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    h.renderer->BeginFrame(kBlack);
    h.renderer->DrawRect({0, 1000, 100, 100}, kWhite);  // a still call, so later frames can be partial
    h.renderer->DrawSpriteClipped(white, picture, s.clip, s.color);
    h.renderer->Present();
    ASSERT_TRUE(h.renderer->ReadPixels(img));
    const eng::Color lit = s.color == kRed ? kRed : kWhite;
    EXPECT_EQ(At(img, 150, 150), s.insideLit ? lit : kBlack) << Str(At(img, 150, 150));
    EXPECT_EQ(At(img, 225, 150), s.rightLit ? lit : kBlack) << Str(At(img, 225, 150));
    // The clip's edge is a whole pixel: x 200 is the first one left dark.
    if (!s.rightLit && s.insideLit) {
      EXPECT_EQ(At(img, 199, 150), lit);
      EXPECT_EQ(At(img, 200, 150), kBlack);
    }
    EXPECT_EQ(At(img, 25, 25), kBlack) << "outside the picture";
  }
  EXPECT_GE(h.renderer->partialFrames(), 2u) << "the changes were patched, not drawn in full";

  // A small tinted picture keeps its scaled pixels and is blended by our own
  // code rather than SDL's: the clip holds there too, in a full frame (a new
  // clear colour) where no damage rectangle clips it as well.
  const eng::Color navy{0, 0, 40, 255};
  for (int frame = 0; frame < 2; ++frame) {
    SCOPED_TRACE(frame);
    h.renderer->BeginFrame(navy);
    h.renderer->DrawSpriteClipped(white, {300, 300, 100, 100}, {0, 0, 350, 1920}, kRed);  // screen 150..200
    h.renderer->Present();
    ASSERT_TRUE(h.renderer->ReadPixels(img));
    EXPECT_EQ(At(img, 160, 175), kRed) << Str(At(img, 160, 175));
    EXPECT_EQ(At(img, 174, 175), kRed) << Str(At(img, 174, 175));
    EXPECT_EQ(At(img, 175, 175), navy) << Str(At(img, 175, 175));
    EXPECT_EQ(At(img, 190, 175), navy) << Str(At(img, 190, 175));
  }
}

}  // namespace
