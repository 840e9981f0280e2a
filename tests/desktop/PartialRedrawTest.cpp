// [Desktop][Drawing] a frame whose only change is a small effect redraws just
// the rectangles that changed, and shows exactly what a full redraw shows;
// the steady animation allocates nothing, in our code or inside SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <memory>
#include <string>

#include "desktop/DesktopFixture.h"
#include "platform/resources/Resources.h"
#include "support/CountingAllocator.h"
#include "support/GameHarness.h"

namespace {

using desktoptest::Headless;

// Counts SDL's own allocations while installed (SDL_image and SDL_ttf use them too).
struct SdlAllocations {
  static inline std::atomic<long> count{0};
  static inline SDL_malloc_func realMalloc = nullptr;
  static inline SDL_calloc_func realCalloc = nullptr;
  static inline SDL_realloc_func realRealloc = nullptr;
  static inline SDL_free_func realFree = nullptr;
  static void* Malloc(size_t n) { ++count; return realMalloc(n); }
  static void* Calloc(size_t n, size_t s) { ++count; return realCalloc(n, s); }
  static void* Realloc(void* p, size_t n) { ++count; return realRealloc(p, n); }
  SdlAllocations() {
    SDL_GetMemoryFunctions(&realMalloc, &realCalloc, &realRealloc, &realFree);
    count = 0;
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, realFree);
  }
  ~SdlAllocations() { SDL_SetMemoryFunctions(realMalloc, realCalloc, realRealloc, realFree); }
  SdlAllocations(const SdlAllocations&) = delete;
  SdlAllocations& operator=(const SdlAllocations&) = delete;
};

// The title: a still girl and logo under a looping sparkle.
struct Title {
  Headless h{540, 960};
  GameHarness game;
  Title() {
    game.engine.SetRenderer(h.renderer);
    game.Open("Title");
  }
  ~Title() {
    game.engine.world().UnloadScene();
    game.engine.SetRenderer(nullptr);
  }
  Title(const Title&) = delete;
  Title& operator=(const Title&) = delete;
};

// A second renderer on its own surface that draws every frame in full.
struct FullRenderer {
  SDL_Surface* surface;
  SDL_Renderer* sdl;
  std::unique_ptr<eng::SdlRenderer> renderer;
  // XRGB8888 as on the desktop; the browser's window surface is XBGR8888.
  explicit FullRenderer(Uint32 format = SDL_PIXELFORMAT_RGB888)
      : surface(SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, format)),
        sdl(surface ? SDL_CreateSoftwareRenderer(surface) : nullptr) {
    if (!sdl) return;
    renderer = std::make_unique<eng::SdlRenderer>(sdl, 540, 960, std::string(GS_TEST_ASSET_DIR) + "/fonts",
                                                  eng::SdlRenderer::Screen::Surface, surface);
    renderer->SetSkipUnchangedFrames(false);
  }
  ~FullRenderer() {
    renderer.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    if (surface) SDL_FreeSurface(surface);
  }
  FullRenderer(const FullRenderer&) = delete;
  FullRenderer& operator=(const FullRenderer&) = delete;
};

TEST(PartialRedraw, TheTitlesSparkleRedrawsOnlyItsRectanglesAndLooksLikeAFullRedraw) {
  Title partial;
  ASSERT_TRUE(partial.h.renderer);
  FullRenderer full;
  ASSERT_TRUE(full.renderer);
  eng::RgbImage a, b;
  std::uint64_t partialFrames = 0;
  long long damagedPixels = 0;
  for (int frame = 0; frame < 72; ++frame) {  // three seconds: several bursts
    SCOPED_TRACE("frame " + std::to_string(frame));
    const std::uint64_t before = partial.h.renderer->partialFrames();
    partial.game.Frames(1);
    if (partial.h.renderer->partialFrames() > before) {
      ++partialFrames;
      for (const SDL_Rect& r : partial.h.renderer->lastDamage()) damagedPixels += static_cast<long long>(r.w) * r.h;
    }
    // The same world drawn again, from scratch.
    full.renderer->BeginFrame(eng::Color{0, 0, 0, 255});
    partial.game.engine.world().Draw(*full.renderer);
    full.renderer->Present();
    ASSERT_TRUE(partial.h.renderer->ReadPixels(a));
    ASSERT_TRUE(full.renderer->ReadPixels(b));
    ASSERT_EQ(a.pixels, b.pixels);
  }
  EXPECT_GE(partialFrames, 60u);
  // The sparkle covers a small part of the 540 x 960 screen.
  EXPECT_LT(damagedPixels / static_cast<long long>(std::max<std::uint64_t>(partialFrames, 1)), 540LL * 960 / 4);
}

// The age question's dimmed backdrop is a translucent fill, which the
// renderer does itself on the browser's byte order: the frames are the same
// but for the tinted blend's rounding.
TEST(PartialRedraw, TheBrowsersScreenLayoutDrawsTheSameFrames) {
  GameHarness game;
  game.Open("Loading");
  FullRenderer desktop;
  FullRenderer browser(SDL_PIXELFORMAT_BGR888);
  ASSERT_TRUE(desktop.renderer && browser.renderer);
  eng::RgbImage a, b;
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    game.Frames(1);
    for (FullRenderer* r : {&desktop, &browser}) {
      r->renderer->BeginFrame(eng::Color{0, 0, 0, 255});
      game.engine.world().Draw(*r->renderer);
      r->renderer->Present();
    }
    ASSERT_TRUE(desktop.renderer->ReadPixels(a));
    ASSERT_TRUE(browser.renderer->ReadPixels(b));
    // Tinted and faded pictures go through our rounding blend on the
    // desktop's layout and SDL's truncating one on the browser's: up to 3
    // levels apart. The dimmed backdrop covers the whole canvas, so a fill
    // off by a single level would show in nearly every pixel.
    int worst = 0;
    std::size_t differing = 0;
    for (std::size_t i = 0; i < a.pixels.size(); ++i) {
      const int d = std::abs(int{a.pixels[i]} - int{b.pixels[i]});
      worst = std::max(worst, d);
      if (d != 0) ++differing;
    }
    EXPECT_LE(worst, 3);
    EXPECT_LT(differing, a.pixels.size() / 10);
  }
  game.engine.world().UnloadScene();
}

TEST(PartialRedraw, ASteadySparkleFrameAllocatesNothingAnywhere) {
  Title title;
  ASSERT_TRUE(title.h.renderer);
  title.game.Wait(6);  // every particle size has been pre-scaled once
  const std::uint64_t copies = title.h.renderer->textures().scaledCopies();
  SdlAllocations sdl;
  testsupport::AllocationCount ours;
  title.game.Wait(3);
  EXPECT_EQ(ours.Stop(), 0);
  EXPECT_EQ(SdlAllocations::count.load(), 0);
  EXPECT_EQ(title.h.renderer->textures().scaledCopies(), copies);
}

}  // namespace

namespace {

// Four stripes, a square moving down over them and a half-clear bar above it,
// drawn straight through the renderer so every call and the clear colour are ours.
struct Stripes {
  eng::Color clear{20, 20, 20, 255};
  eng::Color stripe[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  bool shown[4] = {true, true, true, true};
  eng::Color bar{255, 255, 0, 128};
  float squareY = 100.f;

  void Draw(eng::Renderer& r) const {
    r.BeginFrame(clear);
    for (int i = 0; i < 4; ++i)
      if (shown[i]) r.DrawRect({0.f, 480.f * static_cast<float>(i), 1080.f, 400.f}, stripe[i]);
    r.DrawRect({100.f, squareY, 200.f, 200.f}, {0, 0, 0, 255});
    r.DrawRect({150.f, 0.f, 60.f, 1920.f}, bar);
    r.Present();
  }
};

TEST(PartialRedraw, AChangeUnderTheKeptBackdropSpoilsItAndAChangeAboveDoesNot) {
  struct Case {
    const char* name;
    void (*change)(Stripes&);
    bool spoils;
  } cases[] = {
      {"a still layer under the square changes colour", [](Stripes& s) { s.stripe[0] = {255, 0, 255, 255}; }, true},
      {"a still layer under the square is hidden", [](Stripes& s) { s.shown[1] = false; }, true},
      {"the clear colour changes", [](Stripes& s) { s.clear = {90, 0, 0, 255}; }, true},
      {"the layer above the square changes", [](Stripes& s) { s.bar = {0, 255, 255, 200}; }, false},
      {"nothing but the square moves", [](Stripes&) {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Headless h(540, 960);
    ASSERT_TRUE(h.renderer);
    FullRenderer full;
    ASSERT_TRUE(full.renderer);
    Stripes scene;
    eng::RgbImage a, b;
    auto frame = [&] {
      scene.Draw(*h.renderer);
      scene.Draw(*full.renderer);
      ASSERT_TRUE(h.renderer->ReadPixels(a));
      ASSERT_TRUE(full.renderer->ReadPixels(b));
      ASSERT_TRUE(a.pixels == b.pixels) << "differs from a full redraw at square y " << scene.squareY;
    };
    for (int i = 0; i < 4; ++i) {
      scene.squareY += 30.f;
      frame();
    }
    // The stripes lie under the first changed call: they are kept.
    ASSERT_EQ(h.renderer->backdropsTaken(), 1u);
    ASSERT_EQ(h.renderer->backdropCalls(), 4u);
    c.change(scene);
    for (int i = 0; i < 6; ++i) {
      scene.squareY += 30.f;
      frame();
    }
    // A spoilt backdrop is taken again once the square moves alone again.
    EXPECT_EQ(h.renderer->backdropsTaken(), c.spoils ? 2u : 1u);
    EXPECT_GE(h.renderer->partialFrames(), 6u);
  }
}

TEST(PartialRedraw, ACallWhollyOffTheCanvasIsNeitherRecordedNorDecoded) {
  Headless h(800, 960);  // bars at the sides: off the canvas is not off the screen
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* left = eng::Resources::LoadSprite("Sprites/ui/bg-menu");
  const eng::Sprite* right = eng::Resources::LoadSprite("Sprites/ui/bg-makeup");
  const eng::Sprite* edge = eng::Resources::LoadSprite("Sprites/ui/logo");
  ASSERT_TRUE(left && right && edge);
  eng::TextStyle style;
  style.size = 60.f;
  h.renderer->BeginFrame(eng::Color{0, 0, 0, 255});
  h.renderer->DrawSprite(left, {-1080.f, 0.f, 1080.f, 1920.f}, eng::Color::White());   // the page to the left
  h.renderer->DrawSprite(right, {1080.f, 0.f, 1080.f, 1920.f}, eng::Color::White());   // the page to the right
  h.renderer->DrawSprite(edge, {1000.f, 100.f, 900.f, 360.f}, eng::Color::White());    // reaching in
  h.renderer->DrawText("off to the right", 1100.f, 500.f, style);
  h.renderer->DrawText("below", 100.f, 1930.f, style);
  h.renderer->DrawRect({0.f, -300.f, 1080.f, 300.f}, eng::Color{255, 0, 0, 255});      // above
  h.renderer->Present();
  EXPECT_FALSE(h.renderer->textures().Holds(left));
  EXPECT_FALSE(h.renderer->textures().Holds(right));
  EXPECT_TRUE(h.renderer->textures().Holds(edge));
  EXPECT_EQ(h.renderer->text().renderCount(), 0u);  // off-canvas lines are not even rendered
  eng::RgbImage img;
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  // The bars stay dark where the pages would be.
  EXPECT_EQ(desktoptest::At(img, 20, 480), eng::SdlRenderer::kBarColor);
  EXPECT_EQ(desktoptest::At(img, 790, 480), eng::SdlRenderer::kBarColor);
  EXPECT_EQ(desktoptest::At(img, 400, 0), (eng::Color{0, 0, 0, 255}));
  // Sliding a page in is a change like any other: it is drawn.
  h.renderer->BeginFrame(eng::Color{0, 0, 0, 255});
  h.renderer->DrawSprite(right, {0.f, 0.f, 1080.f, 1920.f}, eng::Color::White());
  h.renderer->Present();
  EXPECT_TRUE(h.renderer->textures().Holds(right));
}

}  // namespace
