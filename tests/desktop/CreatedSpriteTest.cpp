// [Desktop][Sprites] a sprite made from pixels in memory (a read-back frame,
// a generated picture) draws like a packaged one, until it is released.
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/DesktopFixture.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"

namespace {

using desktoptest::At;
using desktoptest::Headless;
using desktoptest::Near;
using desktoptest::Str;

// Four quadrants: red, green / blue, white.
eng::RgbImage Quadrants(int side) {
  eng::RgbImage img;
  img.width = side;
  img.height = side;
  // Three bytes a pixel and no row padding: side 8 gives 8 * 8 * 3 = 192 bytes, and the loops
  // below set every one of them.
  img.pixels.resize(static_cast<std::size_t>(side * side * 3));
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      // With side 8, columns 0 to 3 are left and 4 to 7 are right; rows split the same way.
      const bool right = x >= side / 2;
      const bool bottom = y >= side / 2;
      const eng::Color c = !bottom ? (right ? eng::Color{0, 255, 0, 255} : eng::Color{255, 0, 0, 255})
                                   : (right ? eng::Color{255, 255, 255, 255} : eng::Color{0, 0, 255, 255});
      // Rows lie one after another: x 5, y 2 at side 8 starts at byte (2 * 8 + 5) * 3 = 63.
      const std::size_t i = static_cast<std::size_t>((y * side + x) * 3);
      img.pixels[i] = c.r;
      img.pixels[i + 1] = c.g;
      img.pixels[i + 2] = c.b;
    }
  return img;
}

// Stretches the sprite over the whole reference canvas and reads the frame back after Present. The
// read is checked with EXPECT because ASSERT needs a function that returns void, so a failed read
// is recorded but the caller still gets the image.
eng::RgbImage Draw(eng::SdlRenderer& r, const eng::Sprite* s) {
  r.BeginFrame(eng::Color{0, 0, 0, 255});
  r.DrawSprite(s, {0.f, 0.f, eng::kReferenceWidth, eng::kReferenceHeight}, eng::Color::White());
  r.Present();
  eng::RgbImage out;
  EXPECT_TRUE(r.ReadPixels(out));
  return out;
}

TEST(CreatedSprite, DrawsItsPixelsAndAReadBackFrameMakesOneToo) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* s = eng::Resources::CreateSprite(Quadrants(8));
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->width, 8);
  EXPECT_EQ(s->height, 8);
  EXPECT_TRUE(s->created());
  EXPECT_FALSE(s->trimmed());
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test.
  EXPECT_EQ(s->path.rfind("created/", 0), 0u);
  const eng::RgbImage frame = Draw(*h.renderer, s);
  struct Probe {
    int x, y;
    eng::Color want;
  };
  // The probes sit at the quadrant centres: the 540 x 960 screen splits at x 270 and y 480, giving
  // 135 and 405 across, 240 and 720 down. That is far from the seams, where scaling may mix
  // colours.
  for (const Probe& p : {Probe{135, 240, {255, 0, 0, 255}}, Probe{405, 240, {0, 255, 0, 255}},
                         Probe{135, 720, {0, 0, 255, 255}}, Probe{405, 720, {255, 255, 255, 255}}}) {
    SCOPED_TRACE(std::to_string(p.x) + "," + std::to_string(p.y));
    EXPECT_TRUE(Near(At(frame, p.x, p.y), p.want)) << Str(At(frame, p.x, p.y));
  }
  // The frame just read back, as a sprite of its own, draws the same picture.
  const eng::Sprite* copy = eng::Resources::CreateSprite(frame);
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy->id, s->id);
  EXPECT_EQ(copy->width, 540);
  const eng::RgbImage again = Draw(*h.renderer, copy);
  EXPECT_TRUE(Near(At(again, 405, 240), {0, 255, 0, 255})) << Str(At(again, 405, 240));
  EXPECT_TRUE(Near(At(again, 135, 720), {0, 0, 255, 255})) << Str(At(again, 135, 720));
  eng::Resources::ReleaseSprite(s);
  eng::Resources::ReleaseSprite(copy);
}

TEST(CreatedSprite, AnAlphaPictureKeepsItsAlphaAndAReleasedOneDecodesToNothing) {
  // One transparent and one half-covered red pixel, RGBA.
  const eng::Sprite* s = eng::Resources::CreateSprite(2, 1, {255, 0, 0, 0, 255, 0, 0, 128});
  ASSERT_NE(s, nullptr);
  const std::optional<eng::ArgbImage> decoded = eng::Resources::DecodeSprite(*s);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 2);
  EXPECT_EQ(decoded->height, 1);
  ASSERT_EQ(decoded->pixels.size(), 2u);
  // Decoded pixels are packed as alpha, red, green, blue from the top byte down. Red stays ff
  // under alpha 00 and under alpha 80 (128), so the colour is not multiplied by its alpha.
  EXPECT_EQ(decoded->pixels[0], 0x00ff0000u);
  EXPECT_EQ(decoded->pixels[1], 0x80ff0000u);
  eng::Resources::ReleaseSprite(s);
  EXPECT_EQ(s->rgba, nullptr);  // the Sprite stays, its pixels are gone
  EXPECT_FALSE(eng::Resources::DecodeSprite(*s));
}

TEST(CreatedSprite, AnEmptyOrInconsistentImageIsRefusedWithALogLine) {
  eng::ScopedLogCapture logs;
  eng::RgbImage empty;
  eng::RgbImage shortRows = Quadrants(4);
  // A 4 x 4 image needs 48 bytes; this one now has 47.
  shortRows.pixels.pop_back();
  EXPECT_EQ(eng::Resources::CreateSprite(empty), nullptr);
  EXPECT_EQ(eng::Resources::CreateSprite(shortRows), nullptr);
  // The 16 bytes are what a 2 x 2 RGBA picture needs, so only the negative width is wrong.
  EXPECT_EQ(eng::Resources::CreateSprite(-2, 2, std::vector<std::uint8_t>(16)), nullptr);
  // 2^20 * 2^20 is 2^40 pixels, which wraps to 0 in 32 bits and would then agree with the empty
  // pixel list.
  EXPECT_EQ(eng::Resources::CreateSprite(1 << 20, 1 << 20, {}), nullptr);
  int refused = 0;
  // Only lines that start with this text count, one for each of the four refusals above.
  for (const auto& l : logs.Lines()) refused += l.rfind("Resources: cannot make a sprite of a ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(refused, 4);
}

}  // namespace
