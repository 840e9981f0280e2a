// [Desktop][Textures] the texture cache is scene-scoped: after a load, what the
// new scene does not draw in its first frame is let go, the survivors' stay;
// large decoded pictures keep only their pre-scaled copies, made as their rows
// are decoded (in a scene's first frame, ahead on the decoding thread), with
// the pixels a copy of the whole decoded picture has.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/TextureCache.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "support/GameHarness.h"

namespace {

using desktoptest::Headless;

const eng::Sprite* S(const char* path) {
  const eng::Sprite* s = eng::Resources::LoadSprite(path);
  EXPECT_NE(s, nullptr) << path;
  return s;
}

TEST(TextureCache, AfterASceneLoadOnlyWhatTheNewSceneDrawsStays) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  GameHarness game;
  game.engine.SetRenderer(h.renderer);
  game.Open("Title");
  // A survivor drawing its own picture, as the managers of the first scene do.
  eng::GameObject* keeper = game.engine.world().CreateObject("Keeper");
  keeper->rect = {0, 0, 200, 200};
  keeper->AddComponent<eng::Image>()->sprite = S("Sprites/btn-elemente-makeup/B-L1-ruj1");
  eng::DontDestroyOnLoad(keeper);
  game.Frames(2);
  eng::TextureCache& cache = h.renderer->textures();
  const eng::Sprite* titleOnly = S("Sprites/personaj makeup/E-L1-ruj3");
  const eng::Sprite* both = S("Sprites/ui/bg-menu");
  const eng::Sprite* survivor = S("Sprites/btn-elemente-makeup/B-L1-ruj1");
  const eng::Sprite* albumOnly = S("Sprites/ui/icon-makeup");
  ASSERT_TRUE(cache.Holds(titleOnly));
  ASSERT_TRUE(cache.Holds(both));
  ASSERT_TRUE(cache.Holds(survivor));

  game.Open("Album");  // loads at once and draws its first frame
  EXPECT_FALSE(cache.Holds(titleOnly)) << "the title's character is not in the album";
  EXPECT_TRUE(cache.Holds(both));
  EXPECT_TRUE(cache.Holds(survivor));
  EXPECT_TRUE(cache.Holds(albumOnly));
  // Sizes say little here: the album's row pictures outweigh the title's girl.

  // Coming back decodes the title's pictures again, and they draw.
  game.Open("Title");
  EXPECT_TRUE(cache.Holds(titleOnly));
  EXPECT_FALSE(cache.Holds(albumOnly));
  game.engine.world().UnloadScene();
  game.engine.SetRenderer(nullptr);
}

TEST(TextureCache, ALargePictureKeepsOnlyItsScaledCopyAndDecodesAgainForANewSize) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* bg = S("Sprites/ui/bg-menu");
  ASSERT_TRUE(bg && !bg->trimmed());  // opaque: the stored pixels are the whole 1080 x 1920
  auto draw = [&](const eng::Rect& r) {
    h.renderer->BeginFrame(eng::Color{0, 0, 0, 255});
    h.renderer->DrawSprite(bg, r, eng::Color::White());
    h.renderer->Present();
    eng::RgbImage img;
    EXPECT_TRUE(h.renderer->ReadPixels(img));
    return img;
  };
  const eng::RgbImage first = draw({0, 0, 1080, 1920});
  // Only the 540 x 960 copy is held, not the 1080 x 1920 decoded pixels.
  EXPECT_EQ(h.renderer->textureBytes(), std::size_t{540} * 960 * 4);
  draw({0, 0, 540, 960});
  EXPECT_EQ(h.renderer->textureBytes(), std::size_t{540} * 960 * 4 + std::size_t{270} * 480 * 4);
  EXPECT_EQ(draw({0, 0, 1080, 1920}).pixels, first.pixels);
}

// How a copy is made: from rows as they are decoded, from the picture decoded
// whole (as during a resize), or from rows on the cache's decoding thread.
enum class Made { Streamed, Whole, Ahead };

// What one pre-scaled copy of `sprite` drawn over `whole` puts on a clear
// software canvas.
std::vector<std::uint32_t> DrawnCopy(const eng::Sprite* sprite, const SDL_FRect& whole, Made made) {
  SDL_Surface* canvas = SDL_CreateRGBSurfaceWithFormat(0, 700, 1300, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = canvas ? SDL_CreateSoftwareRenderer(canvas) : nullptr;
  EXPECT_TRUE(renderer) << SDL_GetError();
  std::vector<std::uint32_t> pixels;
  if (renderer) {
    {
      eng::TextureCache cache(renderer, true);
      if (made == Made::Whole) cache.ReleaseScaledCopies(5);
      if (made == Made::Ahead) cache.MakeAhead(sprite, whole);
      SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
      SDL_RenderClear(renderer);
      eng::TextureCache::Draw draw;
      EXPECT_TRUE(cache.Prepare(sprite, whole, draw));
      EXPECT_EQ(cache.Holds(sprite), true);
      EXPECT_EQ(cache.madeAhead(), made == Made::Ahead ? 1u : 0u);
      EXPECT_EQ(cache.takenAhead(), cache.madeAhead());
      if (draw.texture) {
        SDL_SetTextureBlendMode(draw.texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(renderer, draw.texture, nullptr, &draw.dst);
      }
      SDL_RenderFlush(renderer);
      const auto* p = static_cast<const std::uint32_t*>(canvas->pixels);
      pixels.assign(p, p + static_cast<std::size_t>(canvas->pitch / 4) * static_cast<std::size_t>(canvas->h));
    }
    SDL_DestroyRenderer(renderer);
  }
  if (canvas) SDL_FreeSurface(canvas);
  return pixels;
}

TEST(TextureCache, ACopyScaledAsItsRowsAreDecodedHasTheWholePicturesPixels) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  struct Case {
    const char* sprite;
    SDL_FRect whole;
  };
  // Opaque and trimmed pictures; halved, shrunk by odd fractions, enlarged.
  const Case cases[] = {
      {"Sprites/ui/bg-menu", {0, 0, 540, 960}},
      {"Sprites/ui/bg-menu", {3, 2, 611, 1037}},
      {"Sprites/ui/panel-dialog", {10, 20, 450, 375.5f}},
      {"Sprites/ui/panel-dialog", {0, 0, 643, 536}},
      {"Sprites/ui/logo", {5, 5, 393, 177}},
      {"Sprites/ui/logo", {0, 0, 690, 1100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sprite) + " at " + std::to_string(c.whole.w) + "x" + std::to_string(c.whole.h));
    const eng::Sprite* sprite = S(c.sprite);
    ASSERT_TRUE(sprite);
    const std::vector<std::uint32_t> streamed = DrawnCopy(sprite, c.whole, Made::Streamed);
    const std::vector<std::uint32_t> whole = DrawnCopy(sprite, c.whole, Made::Whole);
    const std::vector<std::uint32_t> ahead = DrawnCopy(sprite, c.whole, Made::Ahead);
    ASSERT_FALSE(streamed.empty());
    std::size_t drawn = 0;
    for (std::uint32_t px : whole) drawn += px != 0;
    EXPECT_GT(drawn, std::size_t{10000});
    EXPECT_TRUE(streamed == whole);
    EXPECT_TRUE(ahead == whole);
  }
}

// A scene's first frame hands its large pictures to the decoding thread as
// their draws are recorded, one at a time, and takes each copy where it is
// drawn; later frames make none ahead. A copy made ahead that no draw takes
// goes at the end of the frame.
TEST(TextureCache, AScenesFirstFrameMakesItsLargeCopiesAheadAndDrawsThem) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::TextureCache& cache = h.renderer->textures();
  GameHarness game;
  game.engine.SetRenderer(h.renderer);
  game.Open("Loading");
  EXPECT_GE(cache.madeAhead(), 1u) << "the background at least";
  EXPECT_EQ(cache.takenAhead(), cache.madeAhead()) << "every copy made ahead was drawn";
  const std::uint64_t made = cache.madeAhead();
  game.Frames(3);
  EXPECT_EQ(cache.madeAhead(), made);
  game.engine.world().UnloadScene();
  game.engine.SetRenderer(nullptr);

  const eng::Sprite* bg = S("Sprites/ui/bg-menu");
  ASSERT_TRUE(bg);
  cache.ReleaseAll();
  const std::size_t before = cache.bytes();
  cache.MakeAhead(bg, {0, 0, 300, 500});
  cache.MakeAhead(bg, {0, 0, 300, 500});  // the same copy is made once
  EXPECT_EQ(cache.madeAhead(), made + 1);
  cache.EndFrame();
  EXPECT_EQ(cache.takenAhead(), made);
  EXPECT_EQ(cache.bytes(), before);
  EXPECT_FALSE(cache.Holds(bg));
}

}  // namespace
