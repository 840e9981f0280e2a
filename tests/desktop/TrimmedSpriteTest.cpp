// [Desktop][Sprites] pictures stored trimmed to their visible box draw exactly
// the pixels of the untrimmed originals (artgen --whole draws those for the
// tests), in real scenes played with real clicks.
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/SdlImageDecoder.h"
#include "platform/resources/Resources.h"
#include "support/GameHarness.h"

namespace {

using desktoptest::Headless;

const std::string kTrimmed = GS_TEST_ASSET_DIR;

// The build's assets with the untrimmed pictures in place of the trimmed ones.
struct TempAssets {
  std::string dir;
  ~TempAssets() {
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);  // links only: the targets stay
  }
};

std::string WholeAssets() {
  static const TempAssets made{[] {
    namespace fs = std::filesystem;
    const fs::path d = fs::path(::testing::TempDir()) / ("gs_whole_assets_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d);
    for (const auto& e : fs::directory_iterator(kTrimmed))
      if (e.path().filename() != "Sprites") fs::create_directory_symlink(e.path(), d / e.path().filename());
    fs::create_directory_symlink(fs::path(GS_TEST_WHOLE_ART_DIR) / "Sprites", d / "Sprites");
    return d.string();
  }()};
  return made.dir;
}

// Points the resources at an asset folder for one test, and back.
struct ScopedRoot {
  explicit ScopedRoot(const std::string& dir) { eng::Resources::SetRoot(dir); }
  ~ScopedRoot() { eng::Resources::SetRoot(kTrimmed); }
  ScopedRoot(const ScopedRoot&) = delete;
  ScopedRoot& operator=(const ScopedRoot&) = delete;
};

TEST(TrimmedSprites, ASpriteKeepsItsWholeSizeAndKnowsWhereItsPixelsSit) {
  const std::string path = "Sprites/personaj makeup/E-L1-ruj5";
  eng::Sprite trimmed, whole;
  {
    ScopedRoot root(kTrimmed);
    ASSERT_NE(eng::Resources::LoadSprite(path), nullptr);
    trimmed = *eng::Resources::LoadSprite(path);
  }
  {
    ScopedRoot root(WholeAssets());
    ASSERT_NE(eng::Resources::LoadSprite(path), nullptr);
    whole = *eng::Resources::LoadSprite(path);
  }
  EXPECT_FALSE(whole.trimmed());
  EXPECT_TRUE(trimmed.trimmed());
  EXPECT_EQ(trimmed.width, whole.width);
  EXPECT_EQ(trimmed.height, whole.height);
  // Lips are a small part of the close-up canvas.
  EXPECT_LT(static_cast<long>(trimmed.trimW) * trimmed.trimH * 10, static_cast<long>(whole.width) * whole.height);
  EXPECT_GE(trimmed.trimX, 0);
  EXPECT_LE(trimmed.trimX + trimmed.trimW, trimmed.width);
  EXPECT_LE(trimmed.trimY + trimmed.trimH, trimmed.height);

  // The stored file holds exactly the box, and the box's pixels are the original's.
  eng::SdlImageDecoder::Install();
  const std::optional<eng::ArgbImage> a = eng::Resources::DecodeSprite(trimmed);
  const std::optional<eng::ArgbImage> b = eng::Resources::DecodeSprite(whole);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->width, trimmed.trimW);
  EXPECT_EQ(a->height, trimmed.trimH);
  long differing = 0;
  long visibleOutside = 0;
  for (int y = 0; y < b->height; ++y) {
    const std::uint32_t* rowB = b->pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(b->width);
    for (int x = 0; x < b->width; ++x) {
      const int lx = x - trimmed.trimX;
      const int ly = y - trimmed.trimY;
      if (lx >= 0 && ly >= 0 && lx < a->width && ly < a->height) {
        const std::uint32_t* rowA = a->pixels.data() + static_cast<std::size_t>(ly) * static_cast<std::size_t>(a->width);
        differing += rowA[lx] != rowB[x];
      } else {
        visibleOutside += (rowB[x] >> 24) != 0;
      }
    }
  }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(visibleOutside, 0);
}

TEST(TrimmedSprites, AManifestEntryThatDoesNotFitItsFileIsIgnoredAndLogged) {
  // A copy of one picture with a manifest whose box is not the file's size.
  const std::string dir = ::testing::TempDir() + "gs_trim_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/Sprites/ui");
  std::filesystem::copy_file(kTrimmed + "/Sprites/ui/logo.png", dir + "/Sprites/ui/logo.png",
                             std::filesystem::copy_options::overwrite_existing);
  {
    std::FILE* f = std::fopen((dir + "/Sprites/manifest.json").c_str(), "w");
    ASSERT_NE(f, nullptr);
    std::fputs(R"({"frames": {"ui/logo.png": {"frame": {"x":0,"y":0,"w":3,"h":3}, "rotated": false, "trimmed": true,
      "spriteSourceSize": {"x":5,"y":5,"w":3,"h":3}, "sourceSize": {"w":100,"h":100}}}})", f);
    std::fclose(f);
  }
  eng::ScopedLogCapture logs;
  ScopedRoot root(dir);
  const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/ui/logo");
  ASSERT_NE(s, nullptr);
  EXPECT_FALSE(s->trimmed());
  EXPECT_NE(s->width, 100);
  bool logged = false;
  for (const std::string& line : logs.Lines()) logged |= line.find("does not fit the file") != std::string::npos;
  EXPECT_TRUE(logged);
  std::filesystem::remove_all(dir);
}

// A scene played by clicks and drawn headless; the frame read back.
struct Played {
  eng::RgbImage image;
  std::size_t textureBytes = 0;
};

Played Play(const std::string& assets, int width, int height, const std::string& scene,
            const std::vector<std::string>& clicks) {
  ScopedRoot root(assets);
  Played out;
  Headless h(width, height);
  if (!h.renderer) return out;
  {
    GameHarness game;
    game.engine.SetRenderer(h.renderer);
    game.Open(scene);
    for (const std::string& c : clicks) game.Click(c);
    game.Frames(5);
    EXPECT_TRUE(h.renderer->ReadPixels(out.image));
    out.textureBytes = h.renderer->textureBytes();
    game.engine.world().UnloadScene();
    game.engine.SetRenderer(nullptr);
  }
  return out;
}

struct SceneCase {
  const char* scene;
  int width, height;
  std::vector<std::string> clicks;
};

TEST(TrimmedSprites, RealScenesDrawTheSamePixelsFromTrimmedAndWholePictures) {
  const SceneCase cases[] = {
      {"Makeup", 540, 960, {"Canvas/Tabs/Ruj", "Canvas/Items/Item5", "Canvas/Tabs/Coafura", "Canvas/Items/Item3"}},
      {"Makeup", 1080, 1920, {"Canvas/Tabs/Fard", "Canvas/Items/Item2"}},
      {"DressupFuste", 720, 1280, {"Canvas/Tabs/Fuste", "Canvas/Items/Item4", "Canvas/Tabs/Posete", "Canvas/Items/Item1"}},
      {"DressupRochie", 611, 1037, {"Canvas/Tabs/Rochii", "Canvas/Items/Item7"}},
      {"Title", 540, 960, {}},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(c.width) + "x" + std::to_string(c.height));
    const Played trimmed = Play(kTrimmed, c.width, c.height, c.scene, c.clicks);
    const Played whole = Play(WholeAssets(), c.width, c.height, c.scene, c.clicks);
    ASSERT_EQ(trimmed.image.pixels.size(), static_cast<std::size_t>(c.width) * c.height * 3);
    ASSERT_EQ(whole.image.pixels.size(), trimmed.image.pixels.size());
    std::size_t differing = 0;
    int firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < trimmed.image.pixels.size(); i += 3) {
      if (std::equal(&trimmed.image.pixels[i], &trimmed.image.pixels[i] + 3, &whole.image.pixels[i])) continue;
      if (differing++ == 0) {
        firstX = static_cast<int>((i / 3) % static_cast<std::size_t>(c.width));
        firstY = static_cast<int>((i / 3) / static_cast<std::size_t>(c.width));
      }
    }
    EXPECT_EQ(differing, 0u) << "first at " << firstX << "," << firstY;
    // And the point of it: far fewer bytes decoded.
    EXPECT_LT(trimmed.textureBytes, whole.textureBytes);
  }
}

}  // namespace
