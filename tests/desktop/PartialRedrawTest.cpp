// [Desktop][Drawing] a frame whose only change is a small effect redraws just
// the rectangles that changed, and shows exactly what a full redraw shows;
// the steady animation allocates nothing, in our code or inside SDL.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>

#include "desktop/DesktopFixture.h"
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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGB888);
  SDL_Renderer* sdl = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::unique_ptr<eng::SdlRenderer> renderer;
  FullRenderer() {
    if (!sdl) return;
    renderer = std::make_unique<eng::SdlRenderer>(sdl, 540, 960, std::string(GS_TEST_ASSET_DIR) + "/fonts",
                                                  eng::SdlRenderer::Screen::Surface);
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
