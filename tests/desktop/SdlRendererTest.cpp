// [Desktop][Renderer] the headless SDL renderer: letterboxing, sprites, text, caches.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include "desktop/DesktopFixture.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneLoader.h"
#include "platform/services/Log.h"
#include "platform/ui/Image.h"

namespace {

using desktoptest::At;
using desktoptest::Headless;
using desktoptest::Near;
using desktoptest::Str;

const eng::Color kRed{255, 0, 0, 255};
const eng::Color kBlue{0, 0, 255, 255};
const eng::Color kBlack{0, 0, 0, 255};

const char* kHalves = R"({ "objects": [ { "name": "Canvas", "children": [
  { "name": "Left", "rect": [0, 0, 540, 1920], "components": [ { "type": "Image", "color": "#ff0000ff", "fillWhenEmpty": true } ] },
  { "name": "Right", "rect": [540, 0, 540, 1920], "components": [ { "type": "Image", "color": "#0000ffff", "fillWhenEmpty": true } ] },
  { "name": "Wide", "rect": [-2000, 1800, 5080, 40], "components": [ { "type": "Image", "color": "#00ff00ff", "fillWhenEmpty": true } ] }
] } ] })";

struct LetterboxCase {
  int width, height;
  int canvasX, canvasY, canvasW, canvasH;  // where the canvas must land, in window pixels
};

void PrintTo(const LetterboxCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " window, canvas " << c.canvasW << "x" << c.canvasH << " at (" << c.canvasX
      << ", " << c.canvasY << ")";
}

class Letterbox : public ::testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, TheCanvasIsScaledCentredAndFramedByDarkBars) {
  const LetterboxCase c = GetParam();
  Headless h(c.width, c.height);
  ASSERT_TRUE(h.renderer);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), h.renderer);
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kHalves, "halves.json").objects);
  engine.Frame();

  eng::RgbImage img;
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  ASSERT_EQ(img.width, c.width);
  ASSERT_EQ(img.height, c.height);
  ASSERT_EQ(img.pixels.size(), static_cast<std::size_t>(c.width * c.height * 3));

  const int midY = c.canvasY + c.canvasH / 2;
  EXPECT_EQ(At(img, c.canvasX + 2, midY), kRed);
  EXPECT_EQ(At(img, c.canvasX + c.canvasW / 2 - 2, midY), kRed);
  EXPECT_EQ(At(img, c.canvasX + c.canvasW / 2 + 2, midY), kBlue);
  EXPECT_EQ(At(img, c.canvasX + c.canvasW - 3, c.canvasY + 2), kBlue);

  // The bars stay dark, even where a scene rectangle reaches past the canvas.
  const eng::Color bar = eng::SdlRenderer::kBarColor;
  const int wideY = c.canvasY + c.canvasH * 1820 / 1920;
  if (c.canvasX > 0) {
    EXPECT_EQ(At(img, c.canvasX / 2, midY), bar);
    EXPECT_EQ(At(img, c.canvasX / 2, wideY), bar);
    EXPECT_EQ(At(img, c.width - 1, wideY), bar);
  }
  if (c.canvasY > 0) {
    EXPECT_EQ(At(img, c.width / 2, c.canvasY / 2), bar);
    EXPECT_EQ(At(img, c.width / 2, c.height - 1), bar);
  }
  EXPECT_EQ(At(img, c.canvasX + 2, wideY), (eng::Color{0, 255, 0, 255}));
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Letterbox,
                         ::testing::Values(LetterboxCase{540, 960, 0, 0, 540, 960},      // 9:16, no bars
                                           LetterboxCase{800, 960, 130, 0, 540, 960},    // wide: side bars
                                           LetterboxCase{540, 1200, 0, 120, 540, 960},   // tall: top and bottom
                                           LetterboxCase{216, 384, 0, 0, 216, 384}),
                         [](const ::testing::TestParamInfo<LetterboxCase>& p) {
                           return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });    // small, scale 0.2

TEST(SdlRenderer, AnUnchangedFrameIsNotDrawnAgainButStillReadsBack) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), h.renderer);
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kHalves, "halves.json").objects);
  for (int i = 0; i < 3; ++i) engine.Frame();
  EXPECT_EQ(h.renderer->rasterisedFrames(), 1u);
  eng::RgbImage img;
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  EXPECT_EQ(At(img, 100, 480), kRed);

  engine.world().Find("Canvas/Left")->GetComponent<eng::Image>()->color = kBlue;
  engine.Frame();
  EXPECT_EQ(h.renderer->rasterisedFrames(), 2u);
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  EXPECT_EQ(At(img, 100, 480), kBlue);

  // Hiding an object is a change too: the red half does not linger.
  engine.world().Find("Canvas/Left")->SetActive(false);
  engine.Frame();
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  EXPECT_EQ(At(img, 100, 480), kBlack);
  EXPECT_EQ(h.renderer->rasterisedFrames(), 3u);
}

TEST(SdlRenderer, PointerPositionsMapBackOntoTheCanvas) {
  Headless h(800, 960);
  ASSERT_TRUE(h.renderer);
  struct Case {
    eng::Vec2 screen, reference;
  } cases[] = {{{130, 0}, {0, 0}}, {{670, 960}, {1080, 1920}}, {{400, 480}, {540, 960}}, {{0, 0}, {-260, 0}}};
  for (const Case& c : cases) {
    const eng::Vec2 r = h.renderer->ScreenToReference(c.screen);
    EXPECT_NEAR(r.x, c.reference.x, 0.01f) << c.screen.x;
    EXPECT_NEAR(r.y, c.reference.y, 0.01f) << c.screen.y;
  }
}

TEST(SdlRenderer, ASpriteFromTheBuildAssetsDrawsItsOwnPixels) {
  // At 1080 x 1920 the canvas is not scaled, so the screen must equal the picture.
  Headless h(1080, 1920);
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* bg = eng::Resources::LoadSprite("Sprites/ui/bg-menu");
  ASSERT_NE(bg, nullptr) << "artgen did not draw Sprites/ui/bg-menu";
  SDL_Surface* raw = IMG_Load(bg->file.c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(png, nullptr);

  h.renderer->BeginFrame(kBlack);
  h.renderer->DrawSprite(bg, {0, 0, 1080, 1920}, eng::Color::White());
  eng::RgbImage img;
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  for (auto [x, y] : {std::pair{10, 10}, {540, 960}, {1000, 1800}, {300, 1500}}) {
    const auto* p = static_cast<const std::uint8_t*>(png->pixels) + y * png->pitch + x * 3;
    const eng::Color want{p[0], p[1], p[2], 255};
    EXPECT_TRUE(Near(At(img, x, y), want)) << x << "," << y << " got " << Str(At(img, x, y)) << " want " << Str(want);
  }

  // The colour multiplies: a red tint keeps only the red channel.
  h.renderer->BeginFrame(kBlack);
  h.renderer->DrawSprite(bg, {0, 0, 1080, 1920}, kRed);
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  const auto* p = static_cast<const std::uint8_t*>(png->pixels) + 960 * png->pitch + 540 * 3;
  EXPECT_TRUE(Near(At(img, 540, 960), eng::Color{p[0], 0, 0, 255})) << Str(At(img, 540, 960));
  SDL_FreeSurface(png);

  // Decoded once: the same texture serves every draw.
  EXPECT_EQ(h.renderer->textureCount(), 1u);
  EXPECT_EQ(h.renderer->TextureFor(bg), h.renderer->TextureFor(eng::Resources::LoadSprite("Sprites/ui/bg-menu")));
}

TEST(SdlRenderer, AlphaBlendsAndNothingIsDrawnForANullOrUnreadableSprite) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::ScopedLogCapture logs;
  eng::Sprite broken;
  broken.path = "Sprites/none";
  broken.file = "/nonexistent/none.png";
  broken.id = 999999;

  h.renderer->BeginFrame(kBlack);
  h.renderer->DrawRect({0, 0, 1080, 960}, eng::Color{255, 255, 255, 128});
  h.renderer->DrawSprite(nullptr, {0, 0, 1080, 1920}, eng::Color::White());
  h.renderer->DrawSprite(&broken, {0, 0, 1080, 1920}, eng::Color::White());
  h.renderer->DrawSprite(&broken, {0, 0, 1080, 1920}, eng::Color::White());
  eng::RgbImage img;
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  EXPECT_TRUE(Near(At(img, 270, 200), eng::Color{128, 128, 128, 255})) << Str(At(img, 270, 200));
  EXPECT_EQ(At(img, 270, 700), kBlack);
  // The failed decode is reported once, not on every draw.
  int reports = 0;
  for (const auto& l : logs.Lines()) reports += l.find("/nonexistent/none.png") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

TEST(SdlRenderer, NothingCanBeReadBeforeAFrameIsDrawn) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::RgbImage img;
  EXPECT_FALSE(h.renderer->ReadPixels(img));
  h.renderer->BeginFrame(kRed);
  h.renderer->Present();
  // A software canvas keeps the frame after Present, so a script may read it later.
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  EXPECT_EQ(At(img, 10, 10), kRed);
}

int CountNot(const eng::RgbImage& img, eng::Color bg, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += !(At(img, x, y) == bg);
  return n;
}

TEST(SdlRenderer, TextIsDrawnWithTheRealFontAndRenderedOnce) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::TextStyle style;
  style.size = 60.f;
  style.color = eng::Color{255, 255, 255, 255};

  h.renderer->BeginFrame(kBlack);
  h.renderer->DrawText("Glam Studio", 100, 100, style);
  eng::RgbImage img;
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  // 60 reference pixels at scale 0.5: the line sits in y 50..90 from x 50.
  EXPECT_GT(CountNot(img, kBlack, 50, 50, 300, 90), 200);
  EXPECT_EQ(CountNot(img, kBlack, 0, 0, 540, 45), 0);
  EXPECT_EQ(CountNot(img, kBlack, 0, 100, 540, 960), 0);

  const std::uint64_t renders = h.renderer->text().renderCount();
  SDL_Texture* first = h.renderer->TextLine("Glam Studio", style).texture;
  style.color = eng::Color{200, 40, 90, 255};  // a colour change reuses the same raster
  h.renderer->DrawText("Glam Studio", 100, 300, style);
  EXPECT_EQ(h.renderer->TextLine("Glam Studio", style).texture, first);
  EXPECT_EQ(h.renderer->text().renderCount(), renders);
  style.bold = true;
  EXPECT_NE(h.renderer->TextLine("Glam Studio", style).texture, first);

  // Proportional widths prove a real font measures, not a fixed advance.
  eng::TextStyle plain;
  EXPECT_GT(h.renderer->Width("WWWW", plain), 1.5f * h.renderer->Width("iiii", plain));
  EXPECT_GT(h.renderer->LineHeight(plain), plain.size * 0.9f);
}

TEST(SdlRenderer, ItalicTextUsesItsOwnRaster) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::TextStyle style;
  SDL_Texture* upright = h.renderer->TextLine("Like", style).texture;
  style.italic = true;
  SDL_Texture* italic = h.renderer->TextLine("Like", style).texture;
  ASSERT_NE(upright, nullptr);
  ASSERT_NE(italic, nullptr);
  EXPECT_NE(upright, italic);
}

TEST(SdlRenderer, ChangingTextCannotGrowTheCacheWithoutBound) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::TextStyle style;
  auto frame = [&](std::size_t likes) {
    h.renderer->BeginFrame(kBlack);
    h.renderer->DrawText(std::to_string(likes) + " likes", 10, 10, style);
    h.renderer->Present();
  };
  const std::size_t cap = h.renderer->text().capacity();
  for (std::size_t likes = 0; likes < cap + 100; ++likes) frame(likes);
  EXPECT_EQ(h.renderer->text().size(), cap);
  EXPECT_EQ(h.renderer->text().renderCount(), cap + 100);
  // The most recent lines are the ones kept.
  frame(cap + 98);
  EXPECT_EQ(h.renderer->text().renderCount(), cap + 100);
  frame(0);
  EXPECT_EQ(h.renderer->text().renderCount(), cap + 101);
}

TEST(SdlRenderer, AResizeThatChangesTheScaleDropsTheTextRasters) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::TextStyle style;
  const int before = h.renderer->TextLine("Post", style).height;
  h.renderer->Resize(800, 960);  // same scale, wider bars: rasters still fit
  EXPECT_EQ(h.renderer->text().size(), 1u);
  h.renderer->Resize(1080, 1920);
  EXPECT_EQ(h.renderer->text().size(), 0u);
  EXPECT_GT(h.renderer->TextLine("Post", style).height, before * 3 / 2);
  EXPECT_EQ(h.renderer->ScreenSize().x, 1080.f);
}

}  // namespace

namespace {

using desktoptest::At;
using desktoptest::Headless;

int MaxDifference(const eng::RgbImage& a, const eng::RgbImage& b) {
  int worst = 0;
  for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i)
    worst = std::max(worst, std::abs(int{a.pixels[i]} - int{b.pixels[i]}));
  return worst;
}

eng::RgbImage DrawOnce(eng::SdlRenderer& r, const eng::Sprite* s, const eng::Rect& rect) {
  r.BeginFrame(eng::Color{30, 60, 90, 255});
  r.DrawSprite(s, rect, eng::Color::White());
  eng::RgbImage img;
  EXPECT_TRUE(r.ReadPixels(img));
  return img;
}

// Software renderers draw a scaled sprite from a copy we pre-scale once; it
// must look like SDL's own scaling of the whole, untrimmed picture.
TEST(SdlRendererScaling, APreScaledCopyLooksLikeSdlsOwnScaling) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* body = eng::Resources::LoadSprite("Sprites/personaj makeup/E-L1-corp");
  ASSERT_NE(body, nullptr);
  h.renderer->SetSkipUnchangedFrames(false);
  const eng::Rect rect{90, 410, 900, 1100};
  const eng::RgbImage ours = DrawOnce(*h.renderer, body, rect);
  const std::uint64_t copies = h.renderer->textures().scaledCopies();
  EXPECT_EQ(DrawOnce(*h.renderer, body, rect).pixels, ours.pixels);
  EXPECT_EQ(h.renderer->textures().scaledCopies(), copies) << "the second draw reuses the copy";

  // SDL scaling the untrimmed original straight onto the same rectangle.
  SDL_Surface* raw = IMG_Load((std::string(GS_TEST_WHOLE_ART_DIR) + "/Sprites/personaj makeup/E-L1-corp.png").c_str());
  ASSERT_NE(raw, nullptr);
  SDL_Texture* original = SDL_CreateTextureFromSurface(h.renderer->sdl(), raw);
  SDL_FreeSurface(raw);
  ASSERT_NE(original, nullptr);
  SDL_SetTextureBlendMode(original, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(original, SDL_ScaleModeLinear);
  h.renderer->BeginFrame(eng::Color{30, 60, 90, 255});
  h.renderer->DrawRect({0, 0, 1080, 1920}, eng::Color{30, 60, 90, 255});
  eng::RgbImage sdl;
  ASSERT_TRUE(h.renderer->ReadPixels(sdl));  // the frame is on the canvas; draw over it
  const SDL_FRect dst{rect.x / 2, rect.y / 2, rect.w / 2, rect.h / 2};
  SDL_RenderCopyF(h.renderer->sdl(), original, nullptr, &dst);
  SDL_DestroyTexture(original);
  ASSERT_EQ(SDL_RenderReadPixels(h.renderer->sdl(), nullptr, SDL_PIXELFORMAT_RGB24, sdl.pixels.data(), 540 * 3), 0);
  EXPECT_LE(MaxDifference(ours, sdl), 8);
  // The picture really is there, over the background.
  EXPECT_FALSE(At(ours, 270, 480) == (eng::Color{30, 60, 90, 255}));
}

TEST(SdlRendererScaling, ANewScaleLetsGoOfTheOldScaledCopiesAndStillDraws) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  const eng::Sprite* bg = eng::Resources::LoadSprite("Sprites/ui/bg-menu");
  const eng::Sprite* face = eng::Resources::LoadSprite("Sprites/personaj makeup/E-L1-corp");
  ASSERT_TRUE(bg && face);
  auto draw = [&] {
    h.renderer->BeginFrame(eng::Color{30, 60, 90, 255});
    h.renderer->DrawSprite(bg, {0, 0, 1080, 1920}, eng::Color::White());
    h.renderer->DrawSprite(face, {165, 640, 750, 917}, eng::Color::White());
    h.renderer->Present();  // the end of the frame: large decoded pixels go, their copies stay
    eng::RgbImage img;
    EXPECT_TRUE(h.renderer->ReadPixels(img));
    return img;
  };
  const eng::RgbImage first = draw();
  const std::size_t oneSize = h.renderer->textureBytes();
  // A window dragged smaller step by step: each scale's copies replace the
  // last's, and the decoded pixels are kept meanwhile rather than decoded anew.
  std::size_t resizing = 0;
  for (int step = 1; step <= 6; ++step) {
    SCOPED_TRACE("step " + std::to_string(step));
    h.renderer->Resize(540 - 10 * step, 960 - 18 * step);
    draw();
    if (step == 1) resizing = h.renderer->textureBytes();
    EXPECT_LE(h.renderer->textureBytes(), resizing);
    EXPECT_TRUE(h.renderer->textures().Holds(bg));
    EXPECT_TRUE(h.renderer->textures().Holds(face));
  }
  // Once the size has held a while, only that scale's copies are left.
  for (int i = 0; i <= eng::SdlRenderer::kResizeHoldFrames; ++i) draw();
  EXPECT_LE(h.renderer->textureBytes(), oneSize);
  // Back at the first size, the pictures are decoded again and come back exactly as they were.
  h.renderer->Resize(540, 960);
  EXPECT_EQ(MaxDifference(draw(), first), 0);
  EXPECT_TRUE(h.renderer->textures().Holds(bg));
}

TEST(SdlRendererScaling, PastTheBudgetTheLeastRecentlyDrawnTextureGoes) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  h.renderer->SetTextureBudget(1);  // room for what one frame draws, nothing more
  const eng::Sprite* a = eng::Resources::LoadSprite("Sprites/ui/bg-menu");
  const eng::Sprite* b = eng::Resources::LoadSprite("Sprites/ui/bg-makeup");
  ASSERT_TRUE(a && b);
  const eng::RgbImage first = DrawOnce(*h.renderer, a, {0, 0, 1080, 1920});
  DrawOnce(*h.renderer, b, {0, 0, 1080, 1920});
  EXPECT_EQ(h.renderer->textureCount(), 1u);
  // Coming back, it is decoded again and draws the same.
  const eng::RgbImage again = DrawOnce(*h.renderer, a, {0, 0, 1080, 1920});
  EXPECT_EQ(h.renderer->textureCount(), 1u);
  EXPECT_EQ(MaxDifference(first, again), 0);
}

}  // namespace

namespace {

// Four still stripes and a small square that moves over them.
const char* kStripesAndSquare = R"({ "objects": [ { "name": "Canvas", "children": [
  { "name": "S0", "rect": [0, 0, 1080, 480], "components": [ { "type": "Image", "fillWhenEmpty": true, "color": "#ff0000" } ] },
  { "name": "S1", "rect": [0, 480, 1080, 480], "components": [ { "type": "Image", "fillWhenEmpty": true, "color": "#00ff00" } ] },
  { "name": "S2", "rect": [0, 960, 1080, 480], "components": [ { "type": "Image", "fillWhenEmpty": true, "color": "#0000ff" } ] },
  { "name": "S3", "rect": [0, 1440, 1080, 480], "components": [ { "type": "Image", "fillWhenEmpty": true, "color": "#ffffff" } ] },
  { "name": "Square", "rect": [100, 100, 200, 200], "components": [ { "type": "Image", "fillWhenEmpty": true, "color": "#000000" } ] }
] } ] })";

TEST(SdlRendererBackdrop, AnimationOverStillLayersLeavesNoTrailAndReusesTheBackdrop) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), h.renderer);
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kStripesAndSquare, "stripes.json").objects);
  engine.Frame();
  eng::GameObject* square = engine.world().Find("Canvas/Square");
  const eng::Color stripe[4] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  eng::RgbImage img;
  for (int step = 1; step <= 7; ++step) {
    const float y = 100.f + 220.f * static_cast<float>(step);  // crosses every stripe
    const float oldY = y - 220.f;
    square->rect.y = y;
    engine.Frame();
    ASSERT_TRUE(h.renderer->ReadPixels(img));
    // Window pixels are half the reference ones here.
    EXPECT_EQ(At(img, 100, static_cast<int>((y + 100.f) / 2)), (eng::Color{0, 0, 0, 255})) << "step " << step;
    const int oldCentre = static_cast<int>((oldY + 100.f) / 2);
    if (oldY + 100.f < y) {  // the old place, no longer covered, shows its stripe again
      const eng::Color expect = stripe[std::min(3, static_cast<int>((oldY + 100.f) / 480.f))];
      EXPECT_EQ(At(img, 100, oldCentre), expect) << "step " << step << " got " << Str(At(img, 100, oldCentre));
    }
  }
  EXPECT_GE(h.renderer->partialFrames(), 5u);
  // A change under the square redraws the backdrop: the new colour shows.
  engine.world().Find("Canvas/S0")->GetComponent<eng::Image>()->color = {255, 255, 0, 255};
  square->rect.y += 10.f;
  engine.Frame();
  ASSERT_TRUE(h.renderer->ReadPixels(img));
  EXPECT_EQ(At(img, 400, 100), (eng::Color{255, 255, 0, 255}));
}

}  // namespace

namespace {

// The backdrop is made from sprites that get their pre-scaled copy while it is
// being drawn: that copy must not send the drawing back to the canvas.
TEST(SdlRendererBackdrop, SpritesScaledWhileTheBackdropIsMadeStayInIt) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), h.renderer);
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(R"({ "objects": [ { "name": "Canvas", "children": [
    { "name": "Bg", "components": [ { "type": "Image", "sprite": "Sprites/ui/bg-menu" } ] },
    { "name": "Logo", "rect": [90, 220, 900, 360], "components": [ { "type": "Image", "sprite": "Sprites/ui/logo" } ] },
    { "name": "Face", "rect": [165, 640, 750, 917], "components": [ { "type": "Image", "sprite": "Sprites/personaj makeup/E-L1-corp" } ] },
    { "name": "Dot", "rect": [0, 1800, 40, 40], "components": [ { "type": "Image", "fillWhenEmpty": true, "color": "#000000" } ] }
  ] } ] })", "scaled.json").objects);
  engine.Frame();
  eng::RgbImage first;
  ASSERT_TRUE(h.renderer->ReadPixels(first));
  eng::GameObject* dot = engine.world().Find("Canvas/Dot");
  for (int i = 1; i <= 4; ++i) {
    dot->rect.x = 40.f * static_cast<float>(i);
    engine.Frame();
  }
  eng::RgbImage later;
  ASSERT_TRUE(h.renderer->ReadPixels(later));
  EXPECT_GE(h.renderer->partialFrames(), 2u);
  // Away from the dot the picture is what the first, full draw showed.
  for (int y : {50, 200, 450, 700})
    for (int x : {30, 270, 500})
      EXPECT_TRUE(Near(At(later, x, y), At(first, x, y), 3))
          << x << "," << y << " " << Str(At(later, x, y)) << " vs " << Str(At(first, x, y));
}

}  // namespace

namespace {

// A framed panel as the album draws its list: four picture strips around a
// fill, each sharing its edges with the next, over a red clear colour. At any
// window size no red may show between them (a fractional scale once left a
// line where the fill's cut-down size met the strip beside it).
TEST(SdlRendererSeams, PiecesThatShareAnEdgeMeetAtEveryWindowSize) {
  const eng::Sprite* strip = eng::Resources::LoadSprite("Sprites/ui/white");
  ASSERT_NE(strip, nullptr);
  const eng::Color red{255, 0, 0, 255};
  struct Piece {
    eng::Rect rect;
    bool fill;
  };
  const Piece pieces[] = {
      {{40, 162, 1000, 160}, false},  // top
      {{40, 322, 64, 910}, false},    // left
      {{104, 322, 872, 910}, true},   // the fill between the side strips
      {{976, 322, 64, 910}, false},   // right
      {{40, 1232, 1000, 160}, false}, // bottom
      {{41, 1392, 333, 101}, false},  // a row of three odd-sized pictures...
      {{374, 1392, 333, 101}, true},  // ...a fill among them...
      {{707, 1392, 333, 101}, false},
  };
  int sizes = 0;
  for (int width = 300; width <= 560; width += 7) {
    const int height = width * 16 / 9 + (width % 3);  // bars on either axis, odd offsets
    SCOPED_TRACE("window " + std::to_string(width) + " x " + std::to_string(height));
    Headless h(width, height);
    ASSERT_TRUE(h.renderer);
    h.renderer->BeginFrame(red);
    for (const Piece& p : pieces) {
      if (p.fill) h.renderer->DrawRect(p.rect, eng::Color{40, 80, 200, 255});
      else h.renderer->DrawSprite(strip, p.rect, eng::Color::White());
    }
    h.renderer->Present();
    eng::RgbImage img;
    ASSERT_TRUE(h.renderer->ReadPixels(img));
    // Inside the panel (one pixel in from its outline, whose edge pixels may blend).
    const float s = h.renderer->scale();
    const SDL_FRect canvas = h.renderer->canvas();
    auto screen = [&](float v, float origin) { return origin + v * s; };
    int reds = 0;
    for (const eng::Rect& area : {eng::Rect{40, 162, 1000, 1230}, eng::Rect{41, 1392, 999, 101}}) {
      const int x0 = static_cast<int>(std::ceil(screen(area.x, canvas.x))) + 1;
      const int x1 = static_cast<int>(std::floor(screen(area.x + area.w, canvas.x))) - 1;
      const int y0 = static_cast<int>(std::ceil(screen(area.y, canvas.y))) + 1;
      const int y1 = static_cast<int>(std::floor(screen(area.y + area.h, canvas.y))) - 1;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) reds += At(img, x, y) == red;
    }
    EXPECT_EQ(reds, 0) << "the clear colour shows between pieces";
    ++sizes;
  }
  EXPECT_GT(sizes, 30);
}

}  // namespace
