// [Desktop] the desktop backend: start-up, input events, headless screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "desktop/DesktopFixture.h"
#include "platform/core/Component.h"
#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"

namespace {

using desktoptest::Headless;

// Records what the engine hands to behaviours.
class Listener : public eng::Behaviour {
 public:
  // Entries come in call order and pile up until a test clears them.
  std::vector<std::string> seen;
  void Update() override {
    if (eng::Input::GetKeyDown(eng::Key::Escape)) seen.push_back("back");
  }
  void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
};

// The button fills the right half of the canvas, reference x 540 to 1080, which is x 270 to 540 on
// the 540 pixel wide screen.
const char* kButtonScene = R"({ "objects": [ { "name": "Canvas", "children": [
  { "name": "Right", "rect": [540, 0, 540, 1920], "components": [ { "type": "Image" }, { "type": "Button" } ] }
] } ] })";

// Push only puts events into SDL's queue. They reach the engine when engine.Frame() runs the event
// source, which polls the desktop, so each test pushes first, then runs a frame, then checks.
class DesktopEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests can use the renderer
    // unchecked.
    ASSERT_TRUE(h.renderer);
    engine.SetEventSource([this](eng::Engine& e) { h.desktop->PollEvents(e); });
    engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kButtonScene, "button.json").objects);
    eng::GameObject* right = engine.world().Find("Canvas/Right");
    right->GetComponent<eng::Button>()->onClick.AddListener(listening, [this] { ++clicks; });
    // The object takes ownership of the component; listener is a plain pointer into the scene. The
    // cast is sound because a Listener was just passed in.
    listener = static_cast<Listener*>(right->AddComponent(std::make_unique<Listener>()));
    engine.Frame();
  }
  // SDL copies the event, so a by-value parameter is enough. The result is 1 when queued, 0 when
  // filtered out and negative on an error.
  static void Push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
  // Positions are window pixels. The device id tells a real mouse (0 here) from the events SDL
  // makes out of touches, which carry SDL_TOUCH_MOUSEID.
  static SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
  }
  // Finger positions are fractions of the window, not pixels: x 0.75 of 540 is pixel 405.
  static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  static SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }

  // The order of these members matters: the engine is built with h.renderer, so h comes first.
  // Destruction runs backwards, so the subscriptions go first, then the engine, and the desktop
  // last.
  Headless h{540, 960};
  eng::Engine engine{std::make_unique<eng::VirtualClock>(), h.renderer};
  Listener* listener = nullptr;
  int clicks = 0;
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(DesktopEvents, AMouseClickIsMappedOntoTheCanvas) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 480));  // left half: misses the button
  Push(Mouse(SDL_MOUSEBUTTONUP, 100, 480));
  engine.Frame();
  EXPECT_EQ(clicks, 0);
  // The pointer moves even when nothing is hit: the screen is half the reference size, so pixel
  // (100, 480) becomes (200, 960).
  EXPECT_NEAR(eng::Input::pointerPosition().x, 200.f, 0.01f);
  EXPECT_NEAR(eng::Input::pointerPosition().y, 960.f, 0.01f);

  Push(Mouse(SDL_MOUSEBUTTONDOWN, 405, 240));
  Push(Mouse(SDL_MOUSEBUTTONUP, 405, 240));
  // Press and release arrive within one frame and must still make a click. Pixel 405 is reference
  // x 810, inside the button.
  engine.Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_NEAR(eng::Input::pointerPosition().x, 810.f, 0.01f);
  EXPECT_NEAR(eng::Input::pointerPosition().y, 480.f, 0.01f);
}

TEST_F(DesktopEvents, OneFingerDrivesThePointerAndTouchMadeMouseEventsAreSkipped) {
  Push(Finger(SDL_FINGERDOWN, 7, 0.75f, 0.5f));
  // Stands for the mouse event SDL derives from the same touch; taken as real input, it would
  // drive the pointer a second time.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 405, 480, SDL_TOUCH_MOUSEID));
  Push(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));  // a second finger changes nothing
  Push(Finger(SDL_FINGERUP, 8, 0.1f, 0.1f));
  Push(Finger(SDL_FINGERUP, 7, 0.75f, 0.5f));
  Push(Mouse(SDL_MOUSEBUTTONUP, 405, 480, SDL_TOUCH_MOUSEID));
  engine.Frame();
  EXPECT_EQ(clicks, 1);
  // Still where finger 7 was: 0.75 * 1080 = 810. Had finger 8 taken over, x would be 0.1 * 1080 =
  // 108.
  EXPECT_NEAR(eng::Input::pointerPosition().x, 810.f, 0.01f);
  EXPECT_NEAR(eng::Input::pointerPosition().y, 960.f, 0.01f);
}

TEST_F(DesktopEvents, DraggingOffTheButtonIsNoClick) {
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 405, 480));
  // Motion events use their own member of the SDL_Event union, so the Mouse helper, which fills
  // the button member, does not fit here.
  SDL_Event move{};
  move.type = SDL_MOUSEMOTION;
  move.motion.x = 50;
  move.motion.y = 480;
  Push(move);
  Push(Mouse(SDL_MOUSEBUTTONUP, 50, 480));
  engine.Frame();
  EXPECT_EQ(clicks, 0);
}

// A non-zero repeat marks a key-down that SDL sends again while the key is held.
SDL_Event Key(SDL_Keycode sym, Uint8 repeat = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat;
  return e;
}

TEST_F(DesktopEvents, BackKeysAndFocusChangesReachTheBehaviours) {
  struct Case {
    const char* what;
    SDL_Event event;
    std::vector<std::string> seen;
  };
  // Listener looks only for Key::Escape, so the Android back case passes only if that key is
  // mapped onto Escape. A held or unrelated key must leave the list empty.
  const Case cases[] = {
      {"escape", Key(SDLK_ESCAPE), {"back"}},
      {"android back", Key(SDLK_AC_BACK), {"back"}},
      {"held escape", Key(SDLK_ESCAPE, 1), {}},
      {"other key", Key(SDLK_a), {}},
      {"focus lost", Window(SDL_WINDOWEVENT_FOCUS_LOST), {"blur"}},
      {"focus gained", Window(SDL_WINDOWEVENT_FOCUS_GAINED), {"focus"}},
  };
  for (const Case& c : cases) {
    listener->seen.clear();
    Push(c.event);
    engine.Frame();
    EXPECT_EQ(listener->seen, c.seen) << c.what;
    // The back key is left to the behaviours; by itself it does not end the loop.
    EXPECT_FALSE(engine.quitRequested()) << c.what;
  }
  // The back key holds for one frame only.
  Push(Key(SDLK_ESCAPE));
  engine.Frame();
  // Drops the entry from the frame that saw the press, so that anything found afterwards comes
  // from the second frame.
  listener->seen.clear();
  engine.Frame();
  EXPECT_TRUE(listener->seen.empty());
}

TEST(Desktop, ClosingTheWindowOrQuittingEndsTheLoop) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  // Each event gets a fresh desktop and engine, so a quit request from the first cannot pass for
  // the second. The Headless is destroyed at the end of each round, which matters because only one
  // desktop may exist.
  for (const SDL_Event& e : {quit, close}) {
    Headless h;
    ASSERT_TRUE(h.renderer);
    eng::Engine engine(std::make_unique<eng::VirtualClock>(), h.renderer);
    engine.SetEventSource([&h](eng::Engine& en) { h.desktop->PollEvents(en); });
    engine.Frame();
    EXPECT_FALSE(engine.quitRequested());
    // SDL_PushEvent takes a pointer to a non-const event, and e is const.
    SDL_Event copy = e;
    ASSERT_EQ(SDL_PushEvent(&copy), 1);
    engine.Frame();
    EXPECT_TRUE(engine.quitRequested()) << e.type;
  }
}

TEST(Desktop, OnlyOneDesktopLivesAtATime) {
  Headless first;
  ASSERT_TRUE(first.desktop);
  eng::DesktopOptions o;
  o.headless = true;
  std::string error;
  EXPECT_EQ(eng::Desktop::Create(o, error), nullptr);
  EXPECT_FALSE(error.empty());
  // Destroying the first desktop makes room for another. first.renderer must not be used from here
  // on.
  first.desktop.reset();
  Headless second;
  EXPECT_TRUE(second.desktop);
}

TEST(Desktop, AHeadlessScriptScreenshotIsTheDrawnFrame) {
  Headless h(540, 960);
  ASSERT_TRUE(h.renderer);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), h.renderer);
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(R"({ "objects": [ { "name": "Canvas",
      "components": [ { "type": "Image", "color": "#3366ccff", "fillWhenEmpty": true } ] } ] })", "blue.json").objects);
  // The process id keeps test runs going on at the same time from sharing a file.
  const auto file = std::filesystem::temp_directory_path() / ("gs_shot_" + std::to_string(::getpid()) + ".png");
  std::vector<eng::ScriptCommand> script;
  std::string error;
  ASSERT_TRUE(eng::ScriptRunner::Parse("frames 2\nscreenshot " + file.string() + "\n", "shot", script, error)) << error;
  EXPECT_EQ(eng::ScriptRunner::Run(engine, script, "shot").exitCode, 0);

  SDL_Surface* raw = IMG_Load(file.string().c_str());
  ASSERT_NE(raw, nullptr) << IMG_GetError();
  // The loader picks the surface format from the file; converting to RGB24 fixes the layout at
  // three bytes, red first, for the read below.
  SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(raw);
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  // The centre pixel, row 480 and column 270. Rows are stepped by pitch because SDL may pad them
  // beyond 540 * 3 = 1620 bytes.
  const auto* p = static_cast<const std::uint8_t*>(png->pixels) + 480 * png->pitch + 270 * 3;
  EXPECT_EQ((eng::Color{p[0], p[1], p[2], 255}), (eng::Color{0x33, 0x66, 0xcc, 255}));
  SDL_FreeSurface(png);
  std::filesystem::remove(file);
}

}  // namespace

namespace {

TEST(DesktopWindow, AWindowFrameIsLetterboxedAndReadableAfterPresent) {
  // The dummy video driver has windows too, drawn in software.
  eng::DesktopOptions o;
  o.width = 800;
  o.height = 960;
  o.audio = false;
  o.assetDir = GS_TEST_ASSET_DIR;
  std::string error;
  auto desktop = eng::Desktop::Create(o, error);
  if (!desktop) GTEST_SKIP() << "no window here: " << error;
  eng::Renderer* r = desktop->renderer();
  EXPECT_EQ(r->ScreenSize().x, 800.f);
  r->BeginFrame(eng::Color{255, 0, 0, 255});
  r->Present();
  eng::RgbImage img;
  ASSERT_TRUE(r->ReadPixels(img));
  // At height 960 the canvas is 540 wide, which leaves (800 - 540) / 2 = 130 pixels of bar on each
  // side: x 400 is canvas, x 20 is bar.
  EXPECT_EQ(desktoptest::At(img, 400, 480), (eng::Color{255, 0, 0, 255}));
  EXPECT_EQ(desktoptest::At(img, 20, 480), eng::SdlRenderer::kBarColor);

  // A resize reaches the renderer through the window's events.
  SDL_Window* window = SDL_RenderGetWindow(static_cast<eng::SdlRenderer*>(r)->sdl());
  ASSERT_NE(window, nullptr);
  SDL_SetWindowSize(window, 540, 960);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), r);
  engine.SetEventSource([&desktop](eng::Engine& e) { desktop->PollEvents(e); });
  // The frame polls the queued resize event; the checks after it depend on that.
  engine.Frame();
  EXPECT_EQ(r->ScreenSize().x, 540.f);
  ASSERT_TRUE(r->ReadPixels(img));
  EXPECT_EQ(img.width, 540);
}

}  // namespace

namespace {

// What the window's own surface holds right now at a reference point, with
// nothing flushed first (the surface is asked for again: a resize makes a new one).
eng::Color Shown(eng::SdlRenderer& r, float x, float y) {
  SDL_Surface* s = SDL_GetWindowSurface(SDL_RenderGetWindow(r.sdl()));
  if (!s) return {};
  // At 360 x 640 the scale is 1/3 and the canvas starts at 0, so reference 200 falls on pixel 66
  // after truncation.
  const int px = static_cast<int>(r.canvas().x + x * r.scale());
  const int py = static_cast<int>(r.canvas().y + y * r.scale());
  if (px < 0 || py < 0 || px >= s->w || py >= s->h) return {};
  // Pitch counts bytes while the index counts 32-bit pixels, hence the division by 4. This holds
  // only for a surface with four bytes a pixel.
  const std::uint32_t p = static_cast<const std::uint32_t*>(s->pixels)[py * (s->pitch / 4) + px];
  Uint8 cr = 0, cg = 0, cb = 0;
  // Unpacks through the surface's own format, so the channel order does not matter.
  SDL_GetRGB(p, s->format, &cr, &cg, &cb);
  return {cr, cg, cb, 255};
}

TEST(DesktopWindow, TheWindowSurfaceGetsEveryFrameAndOnlyChangedRectanglesAreSent) {
  eng::DesktopOptions o;
  o.width = 360;  // fits every screen the window checks use
  o.height = 640;
  o.audio = false;
  o.assetDir = GS_TEST_ASSET_DIR;
  std::string error;
  auto desktop = eng::Desktop::Create(o, error);
  if (!desktop) GTEST_SKIP() << "no window here: " << error;
  auto* r = static_cast<eng::SdlRenderer*>(desktop->renderer());
  // A chosen render driver may not present through the window surface, which the next check
  // requires.
  if (SDL_GetHint(SDL_HINT_RENDER_DRIVER)) GTEST_SKIP() << "a render driver was asked for";
  ASSERT_EQ(r->screen(), eng::SdlRenderer::Screen::WindowSurface);
  const eng::Color blue{0, 0, 255, 255}, red{255, 0, 0, 255}, green{0, 255, 0, 255};
  // The same three calls each time, so two frames differ only in the arguments passed here.
  auto frame = [&](eng::Color back, float squareY) {
    r->BeginFrame(eng::Color{0, 0, 0, 255});
    r->DrawRect({0.f, 0.f, 1080.f, 1920.f}, back);
    r->DrawRect({100.f, squareY, 200.f, 200.f}, red);
    r->Present();
  };
  frame(blue, 100.f);
  EXPECT_EQ(Shown(*r, 200.f, 200.f), red);
  EXPECT_EQ(Shown(*r, 600.f, 1200.f), blue);
  EXPECT_EQ(r->fullPresents(), 1u);

  frame(blue, 100.f);  // the same frame: nothing is sent
  // The sum is still 1, so neither a full nor a partial present took place.
  EXPECT_EQ(r->fullPresents() + r->partialPresents(), 1u);

  frame(blue, 1000.f);  // the square moves: only its old and new places are sent
  EXPECT_EQ(Shown(*r, 200.f, 1100.f), red);
  EXPECT_EQ(Shown(*r, 200.f, 200.f), blue);
  EXPECT_EQ(r->partialPresents(), 1u);
  EXPECT_EQ(r->fullPresents(), 1u);

  // The backdrop call covers the whole canvas, so its new colour damages everything and a full
  // present is due.
  frame(green, 1000.f);  // everything changes
  EXPECT_EQ(Shown(*r, 600.f, 200.f), green);
  EXPECT_EQ(r->fullPresents(), 2u);

  r->Invalidate();  // the window was uncovered: the same frame is sent whole again
  // Without Invalidate this repeat would send nothing, as the second frame above shows.
  frame(green, 1000.f);
  EXPECT_EQ(r->fullPresents(), 3u);
  EXPECT_EQ(r->partialPresents(), 1u);
}

}  // namespace
