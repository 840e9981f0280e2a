// [Desktop][Sprites] pictures stored trimmed to their visible box draw the
// pixels of the untrimmed originals (artgen --whole writes those as cairo drew
// them), in real scenes played with real clicks: exactly when the art is
// stored lossless, else within the art's near-lossless bound
// (GS_ART_NEAR_LOSSLESS, a channel of a stored sprite is at most that many
// levels of 255 from the drawing).
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "desktop/DesktopFixture.h"
#include "platform/desktop/SdlImageDecoder.h"
#include "platform/resources/PictureLimits.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"
#include "support/GameHarness.h"

namespace {

using desktoptest::Headless;

const std::string kTrimmed = GS_TEST_ASSET_DIR;
constexpr int kBound = GS_TEST_ART_BOUND;

// The largest difference of one channel between two ARGB words.
int ChannelDistance(std::uint32_t a, std::uint32_t b) {
  int most = 0;
  for (int shift = 0; shift < 32; shift += 8)
    most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) - static_cast<int>((b >> shift) & 0xff)));
  return most;
}

// The most opaque alpha of a pixel and its eight neighbours: all the scaler
// blends it with.
int NeighbourAlpha(const eng::ArgbImage& image, int x, int y) {
  int most = 0;
  for (int ny = std::max(0, y - 1); ny <= std::min(image.height - 1, y + 1); ++ny) {
    const std::uint32_t* row = image.pixels.data() + static_cast<std::size_t>(ny) * static_cast<std::size_t>(image.width);
    for (int nx = std::max(0, x - 1); nx <= std::min(image.width - 1, x + 1); ++nx)
      most = std::max(most, static_cast<int>(row[nx] >> 24));
  }
  return most;
}

// How a stored picture's pixels compare with the whole drawing's.
struct PictureDiff {
  long beyondBound = 0;     // pixels inside the box whose change shows more than kBound on screen
  long alphaChanged = 0;    // pixels whose alpha is not the drawing's
  int largest = 0;          // the largest difference of a channel inside the box
  long visibleOutside = 0;  // pixels with alpha outside the box
};

// A colour channel may move by kBound levels, or further where the pixel and
// its neighbours are faint: its change times the most opaque alpha a scaled
// draw blends it with stays within kBound on screen. Alpha is exact.
PictureDiff Compare(const eng::ArgbImage& stored, const eng::ArgbImage& whole, int trimX, int trimY) {
  PictureDiff d;
  for (int y = 0; y < whole.height; ++y) {
    const std::uint32_t* rowB = whole.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(whole.width);
    for (int x = 0; x < whole.width; ++x) {
      const int lx = x - trimX;
      const int ly = y - trimY;
      if (lx >= 0 && ly >= 0 && lx < stored.width && ly < stored.height) {
        const std::uint32_t* rowA = stored.pixels.data() + static_cast<std::size_t>(ly) * static_cast<std::size_t>(stored.width);
        // A transparent pixel's colour is never drawn.
        if ((rowA[lx] >> 24) == 0 && (rowB[x] >> 24) == 0) continue;
        const int off = ChannelDistance(rowA[lx], rowB[x]);
        d.largest = std::max(d.largest, off);
        d.alphaChanged += (rowA[lx] >> 24) != (rowB[x] >> 24);
        if (off > kBound) {
          const int colourOff = ChannelDistance(rowA[lx] & 0xffffffu, rowB[x] & 0xffffffu);
          d.beyondBound += colourOff * NeighbourAlpha(whole, x, y) > kBound * 255;
        }
      } else {
        d.visibleOutside += (rowB[x] >> 24) != 0;
      }
    }
  }
  return d;
}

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

// The whole pictures again, but those the build stores at the size the
// screen draws them (tools/artgen/drawn_size.h) at their drawing's own size:
// the pictures as they were before they were stored smaller.
std::string OriginalAssets() {
  static const TempAssets made{[] {
    namespace fs = std::filesystem;
    const fs::path d = fs::path(::testing::TempDir()) / ("gs_original_assets_" + std::to_string(::getpid()));
    fs::remove_all(d);
    fs::create_directories(d / "Sprites");
    for (const auto& e : fs::directory_iterator(kTrimmed))
      if (e.path().filename() != "Sprites") fs::create_directory_symlink(e.path(), d / e.path().filename());
    // One link a picture: the whole one, or the original where there is one.
    for (const fs::path& from : {fs::path(GS_TEST_WHOLE_ART_DIR) / "Sprites", fs::path(GS_TEST_ORIGINAL_ART_DIR) / "Sprites"}) {
      for (const auto& e : fs::recursive_directory_iterator(from)) {
        const fs::path to = d / "Sprites" / fs::relative(e.path(), from);
        if (e.is_directory()) {
          fs::create_directories(to);
        } else if (e.path().extension() == ".png") {
          fs::remove(to);
          fs::create_symlink(e.path(), to);
        }
      }
    }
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

// The sprite at `path` from the build's assets and from the whole pictures.
bool LoadBoth(const std::string& path, eng::Sprite& trimmed, eng::Sprite& whole) {
  for (auto [dir, out] : {std::pair{kTrimmed, &trimmed}, std::pair{WholeAssets(), &whole}}) {
    ScopedRoot root(dir);
    const eng::Sprite* s = eng::Resources::LoadSprite(path);
    if (!s) return false;
    *out = *s;
  }
  return true;
}

TEST(TrimmedSprites, ASpriteKeepsItsWholeSizeAndKnowsWhereItsPixelsSit) {
  const std::string path = "Sprites/personaj makeup/E-L1-ruj5";
  eng::Sprite trimmed, whole;
  ASSERT_TRUE(LoadBoth(path, trimmed, whole));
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
  const PictureDiff d = Compare(*a, *b, trimmed.trimX, trimmed.trimY);
  EXPECT_EQ(d.beyondBound, 0) << "largest difference " << d.largest;
  EXPECT_EQ(d.visibleOutside, 0);
}

TEST(TrimmedSprites, EveryStoredSpriteIsWithinTheArtBoundOfItsDrawing) {
  namespace fs = std::filesystem;
  eng::SdlImageDecoder::Install();
  const fs::path sprites = fs::path(kTrimmed) / "Sprites";
  int pictures = 0, lossless = 0;
  for (const auto& e : fs::recursive_directory_iterator(sprites)) {
    if (e.path().extension() != ".png") continue;
    std::string path = "Sprites/" + fs::relative(e.path(), sprites).replace_extension().generic_string();
    SCOPED_TRACE(path);
    eng::Sprite trimmed, whole;
    ASSERT_TRUE(LoadBoth(path, trimmed, whole));
    const std::optional<eng::ArgbImage> a = eng::Resources::DecodeSprite(trimmed);
    const std::optional<eng::ArgbImage> b = eng::Resources::DecodeSprite(whole);
    ASSERT_TRUE(a && b);
    const PictureDiff d = Compare(*a, *b, trimmed.trimX, trimmed.trimY);
    EXPECT_EQ(d.beyondBound, 0) << "largest difference " << d.largest;
    EXPECT_EQ(d.alphaChanged, 0);
    EXPECT_EQ(d.visibleOutside, 0);
    ++pictures;
    lossless += d.largest == 0;
  }
  EXPECT_GT(pictures, 500);
  if (kBound == 0) {
    EXPECT_EQ(lossless, pictures);
  }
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

// The manifest is read as it is parsed: what counts is what a parsed
// document would say (a key given twice by its last value), and a broken or
// incomplete manifest or entry is logged and drawn as stored.
TEST(TrimmedSprites, TheManifestReaderTakesWhatAParsedDocumentWouldAndLogsTheRest) {
  const std::string dir = ::testing::TempDir() + "gs_manifest_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir + "/Sprites/ui");
  std::filesystem::copy_file(kTrimmed + "/Sprites/ui/logo.png", dir + "/Sprites/ui/logo.png",
                             std::filesystem::copy_options::overwrite_existing);
  std::string w, h;
  {
    const std::optional<eng::PictureSize> size = eng::CheckPictureFile(dir + "/Sprites/ui/logo.png");
    ASSERT_TRUE(size);
    w = std::to_string(size->width);
    h = std::to_string(size->height);
  }
  const std::string box = R"("spriteSourceSize": {"x":5,"y":6,"w":)" + w + R"(,"h":)" + h + "}";
  const std::string source = R"("sourceSize": {"w":2000,"h":1000})";
  struct Case {
    const char* name;
    std::string text;
    bool trimmed;
    const char* logs;  // a piece of the expected log line, or "" for none
  } cases[] = {
      {"a complete entry among other keys and arrays",
       R"({"meta": {"size": [1, 2, {"w": 3}]}, "frames": {"ui/logo.png": {"frame": {"x":0}, "rotated": false, "tags": [[1], {"x": 9}], )" +
           box + ", " + source + "}}}",
       true, ""},
      {"a number given twice counts by its last value",
       R"({"frames": {"ui/logo.png": {"spriteSourceSize": {"x":"five","y":6,"w":)" + w + R"(,"h":)" + h +
           R"(,"x":5}, )" + source + "}}}",
       true, ""},
      {"a valid number followed by a broken one", R"({"frames": {"ui/logo.png": {)" + box + ", " + source +
                                                     R"(, "sourceSize": {"w":2000,"h":10.5}}}})",
       false, "entry 'ui/logo.png' is incomplete"},
      {"a missing number", R"({"frames": {"ui/logo.png": {)" + box + R"(, "sourceSize": {"w":2000}}}})", false,
       "entry 'ui/logo.png' is incomplete"},
      {"a number past int", R"({"frames": {"ui/logo.png": {)" + box + R"(, "sourceSize": {"w":2000,"h":3000000000}}}})",
       false, "entry 'ui/logo.png' is incomplete"},
      {"an entry that is not an object", R"({"frames": {"ui/logo.png": [1, 2]}})", false,
       "entry 'ui/logo.png' is incomplete"},
      {"frames that are not an object", R"({"frames": [)" + box + "]}", false, "is not a sprite manifest"},
      {"a document cut short", R"({"frames": {"ui/logo.png": {)" + box, false, "is not a sprite manifest"},
      {"no frames at all", R"({"ui/logo.png": {)" + box + ", " + source + "}}", false, "is not a sprite manifest"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::FILE* f = std::fopen((dir + "/Sprites/manifest.json").c_str(), "w");
      ASSERT_NE(f, nullptr);
      std::fputs(c.text.c_str(), f);
      std::fclose(f);
    }
    eng::ScopedLogCapture logs;
    ScopedRoot root(dir);
    const eng::Sprite* s = eng::Resources::LoadSprite("Sprites/ui/logo");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->trimmed(), c.trimmed);
    if (c.trimmed) {
      EXPECT_EQ(s->width, 2000);
      EXPECT_EQ(s->trimX, 5);
      EXPECT_EQ(s->trimY, 6);
    }
    int matching = 0;
    for (const std::string& line : logs.Lines())
      matching += c.logs[0] != '\0' && line.find(c.logs) != std::string::npos;
    EXPECT_EQ(matching, c.logs[0] != '\0' ? 1 : 0);
  }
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
    // Each layer is within the bound (its alpha exact), so a blend of layers
    // is too, but for the blends' rounding: a pixel under several
    // semi-transparent layers may round up to two levels further.
    const int allowed = kBound == 0 ? 0 : kBound + 2;
    std::size_t differing = 0;
    int largest = 0;
    int firstX = -1, firstY = -1;
    for (std::size_t i = 0; i < trimmed.image.pixels.size(); i += 3) {
      int off = 0;
      for (int k = 0; k < 3; ++k)
        off = std::max(off, std::abs(int(trimmed.image.pixels[i + k]) - int(whole.image.pixels[i + k])));
      largest = std::max(largest, off);
      if (off <= allowed) continue;
      if (differing++ == 0) {
        firstX = static_cast<int>((i / 3) % static_cast<std::size_t>(c.width));
        firstY = static_cast<int>((i / 3) / static_cast<std::size_t>(c.width));
      }
    }
    EXPECT_EQ(differing, 0u) << "first at " << firstX << "," << firstY << ", largest difference " << largest;
    // And the point of it: far fewer bytes decoded.
    EXPECT_LT(trimmed.textureBytes, whole.textureBytes);
  }
}

}  // namespace

namespace {

// Each channel of a frame averaged over the 5 x 5 pixels around it.
std::vector<float> BoxAverage(const eng::RgbImage& im, int w, int h) {
  std::vector<float> out(im.pixels.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      for (int k = 0; k < 3; ++k) {
        int sum = 0, n = 0;
        for (int ny = std::max(0, y - 2); ny <= std::min(h - 1, y + 2); ++ny)
          for (int nx = std::max(0, x - 2); nx <= std::min(w - 1, x + 2); ++nx, ++n)
            sum += im.pixels[(static_cast<std::size_t>(ny) * static_cast<std::size_t>(w) + static_cast<std::size_t>(nx)) * 3 + static_cast<std::size_t>(k)];
        out[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 3 + static_cast<std::size_t>(k)] =
            static_cast<float>(sum) / static_cast<float>(n);
      }
    }
  }
  return out;
}

// The same scenes on a 1080 x 1920 screen, the reference canvas at scale 1
// (a 1080-pixel-wide phone): from the pictures as stored and from the
// full-size drawings of those stored smaller. The two differ by resampling
// only: the scaler's point samples of a larger drawing against the drawing
// made at the size it is shown, so an edge moves by a fraction of a pixel
// and a thin line the scaler half missed comes back whole (edges differ by
// up to 80 levels pixel by pixel). What must hold is what a misplaced,
// mis-sized or mis-coloured picture breaks: averaged over 5 x 5 pixels the
// frames agree within 8 levels almost everywhere and within 32 anywhere,
// and their pixels agree within 2 levels on average. (Measured: at most
// 0.03 % beyond 8, 26 at most, 1.4 on average.)
TEST(TrimmedSprites, PicturesStoredAtTheirDrawnSizeShowWhatTheFullSizeDrawingsShow) {
  const SceneCase cases[] = {
      {"Makeup", 1080, 1920, {"Canvas/Tabs/Ruj", "Canvas/Items/Item5"}},
      {"Makeup", 1080, 1920, {"PostButtons/Tablet", "Tableta/Controls/Background", "Tableta/Controls/Filter",
                              "Tableta/Controls/Filter", "Tableta/Controls/Sticker"}},
      {"DressupFuste", 1080, 1920, {"Canvas/Tabs/Fuste", "Canvas/Items/Item4", "Canvas/Tabs/Bluze", "Canvas/Items/Item11"}},
      {"DressupRochie", 1080, 1920, {"Canvas/Tabs/Rochii", "Canvas/Items/Item7", "Canvas/Tabs/Jachete", "Canvas/Items/Item4"}},
      {"DressupRochie", 1080, 1920, {"PostButtons/Tablet", "Tableta/Controls/Background", "Tableta/Controls/Filter",
                                     "Tableta/Controls/Filter", "Tableta/Controls/Filter", "Tableta/Controls/Sticker"}},
      {"Title", 1080, 1920, {"Canvas/Next"}},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " after " + std::to_string(c.clicks.size()) + " clicks");
    const Played stored = Play(kTrimmed, c.width, c.height, c.scene, c.clicks);
    const Played original = Play(OriginalAssets(), c.width, c.height, c.scene, c.clicks);
    ASSERT_EQ(stored.image.pixels.size(), static_cast<std::size_t>(c.width) * c.height * 3);
    ASSERT_EQ(original.image.pixels.size(), stored.image.pixels.size());
    // The smaller pictures decode to fewer bytes.
    EXPECT_LT(stored.textureBytes, original.textureBytes);
    double sum = 0;
    for (std::size_t i = 0; i < stored.image.pixels.size(); ++i)
      sum += std::abs(int(stored.image.pixels[i]) - int(original.image.pixels[i]));
    EXPECT_LT(sum / static_cast<double>(stored.image.pixels.size()), 2.0);
    const std::vector<float> a = BoxAverage(stored.image, c.width, c.height);
    const std::vector<float> b = BoxAverage(original.image, c.width, c.height);
    std::size_t beyond = 0;
    float largest = 0;
    std::size_t where = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const float d = std::abs(a[i] - b[i]);
      beyond += d > 8.f;
      if (d > largest) {
        largest = d;
        where = i / 3;
      }
    }
    EXPECT_LT(beyond, a.size() / 1000) << "largest " << largest;
    EXPECT_LE(largest, 32.f) << "at " << where % static_cast<std::size_t>(c.width) << ","
                             << where / static_cast<std::size_t>(c.width);
  }
}

}  // namespace
