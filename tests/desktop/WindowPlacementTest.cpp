// Where the window opens: fitted to the screen, remembered between runs, full
// screen on F11, and the makeup studio's buttons all on screen.
//
// Under ctest the dummy video driver stands in for a screen (its display is
// 1024 x 768); scripts/check-window runs the same tests under Xvfb at
// 1280 x 800 and 1920 x 1080.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/WindowPlacement.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/DataFolder.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

using eng::WindowRect;
namespace WP = eng::WindowPlacement;

// The size comes first, so {437, 40, 405, 720} reads "405x720+437+40", and a negative origin shows
// as "+-1080". Tests compare these strings as well as print them, so a failure shows both
// rectangles in full.
std::string Str(const WindowRect& r) {
  return std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" + std::to_string(r.y);
}

// Edges may touch: the far sides are compared as x + w and y + h with <=, so a rectangle equal to
// the outer one counts as inside.
bool Inside(const WindowRect& inner, const WindowRect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
         inner.y + inner.h <= outer.y + outer.h;
}

// At 9:16 a height of 720 gives a width of 405. The 875 pixels left over across the screen are
// odd, so x is 437 and the right gap is 438, which is why the centring check further down allows
// one pixel.
TEST(WindowPlacement, FitsTheLargestPortraitWindowInsideTheMargin) {
  // The 1280 x 800 laptop worked out by hand: margin 40, room 1200 x 720.
  EXPECT_EQ(Str(WP::FitPortrait({0, 0, 1280, 800}, 1080, 1920)), "405x720+437+40");

  // The non-zero and negative origins catch a fit that forgets to add the display's own x and y.
  // The last screen is itself 9:16, so taking an equal margin off every side leaves a room
  // narrower than 9:16, and there the width is the limit instead of the height.
  const WindowRect screens[] = {
      {0, 0, 1280, 800},     {0, 0, 1920, 1080}, {0, 32, 1280, 768},  {0, 0, 1366, 728}, {1920, 0, 2560, 1440},
      {0, 0, 800, 1280},     {0, 0, 3440, 1440}, {0, 0, 1024, 768},   {-1080, 0, 1080, 1920},
  };
  for (const WindowRect& usable : screens) {
    SCOPED_TRACE(Str(usable));
    const WindowRect r = WP::FitPortrait(usable, 1080, 1920);
    // The margin is asked from the same code that does the fitting, so the checks below tie the
    // two together. The floor of 24 keeps a margin of zero from passing.
    const int m = WP::MarginFor(usable);
    EXPECT_GE(m, 24);
    EXPECT_TRUE(Inside(r, {usable.x + m, usable.y + m, usable.w - 2 * m, usable.h - 2 * m})) << Str(r);
    // Portrait 9:16 to within a pixel of rounding.
    EXPECT_NEAR(static_cast<double>(r.w) / r.h, 1080.0 / 1920.0, 1.0 / r.h);
    // Largest: one more pixel of height would leave the room (in height, or in width at this aspect).
    const bool tallest = r.h + 1 > usable.h - 2 * m || (r.h + 1) * 1080 > (usable.w - 2 * m) * 1920;
    // On the 1280 x 800 screen the first half holds, since 721 > 720. The second half asks whether
    // the width at one more pixel of height exceeds the room, cross-multiplied in integers so that
    // no rounding enters.
    EXPECT_TRUE(tallest) << Str(r);
    // Centred.
    EXPECT_LE(std::abs((r.x - usable.x) - (usable.x + usable.w - r.x - r.w)), 1);
  }
}

TEST(WindowPlacement, NeverOpensBelowTheSmallestWindow) {
  // Even the whole height of 240 would give a 9:16 window only 135 wide, so the minimum has to win
  // over the fit, in both dimensions at once.
  const WindowRect r = WP::FitPortrait({0, 0, 320, 240}, 1080, 1920);
  EXPECT_EQ(r.w, WP::kMinWidth);
  EXPECT_EQ(r.h, WP::kMinHeight);
}

TEST(WindowPlacement, KeepsARememberedWindowOnlyWhileItFitsADisplay) {
  // The screens share the edge x = 1920 and differ in height. A saved window has to lie wholly in
  // one of them: 2000 + 405 = 2405 stays within the second, which ends at 3200, while 1800 + 405 =
  // 2205 crosses the shared edge and is dropped even though every pixel of it is on some screen.
  const std::vector<WindowRect> two = {{0, 0, 1920, 1080}, {1920, 0, 1280, 800}};
  struct Case {
    WindowRect saved;
    bool kept;
  } cases[] = {
      {{100, 50, 540, 960}, true},
      {{2000, 20, 405, 720}, true},      // on the second screen
      {{1800, 50, 405, 720}, false},     // across the two
      {{100, 50, 540, 1100}, false},     // taller than the screen now
      {{-50, 50, 540, 960}, false},      // partly off the left edge
      {{100, 50, 100, 200}, false},      // below the smallest window
      {{5000, 5000, 540, 960}, false},   // a screen that is gone
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Str(c.saved));
    EXPECT_EQ(WP::FitsSomeDisplay(c.saved, two), c.kept);
  }
}

TEST(WindowPlacement, TheSavedStateReadsBackAndBadTextIsNothing) {
  // The negative y matters: displays can lie above or left of the origin, so the text form has to
  // carry signs.
  const eng::WindowState s{{12, -34, 405, 720}, true};
  const auto back = WP::FromText(WP::ToText(s));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->rect, s.rect);
  EXPECT_TRUE(back->fullscreen);
  // In order: empty text, the wrong JSON type, missing keys, a number given as a string, a height
  // too big for an int, and text that is no JSON. Each must come back as an empty result, not as
  // an exception or a half-filled rectangle.
  for (const char* bad : {"", "[]", "{\"x\":1}", "{\"x\":1,\"y\":2,\"w\":\"3\",\"h\":4}",
                          "{\"x\":1,\"y\":2,\"w\":3,\"h\":99999999999}", "not json"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(WP::FromText(bad));
  }
}

// ---------------------------------------------------------------------------
// A real window (the dummy driver's under ctest, Xvfb's under check-window).

class TempFolder {
 public:
  TempFolder() {
    // The object's address keeps two living folders in one process apart even when both are made
    // within the same millisecond.
    path_ = std::filesystem::temp_directory_path() /
            ("gs_window_" + std::to_string(::SDL_GetTicks64()) + "_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ec;
    // The error_code overload is used because a throw from a destructor would end the test
    // program; a folder that can't be removed is simply left behind.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// check-window needs the window; elsewhere a machine without one skips.
#define SKIP_WITHOUT_WINDOW(w)                                                        \
  do {                                                                               \
    if (!(w).desktop) {                                                              \
      if (std::getenv("GS_REQUIRE_WINDOW")) FAIL() << "no window: " << (w).error;    \
      GTEST_SKIP() << "no window here: " << (w).error;                               \
    }                                                                                \
  } while (false)

// When creation fails, renderer and window stay null and error holds the reason, so a test checks
// desktop before it calls any other method. Both raw pointers are reached through desktop and are
// for use only while it lives.
struct Window {
  std::unique_ptr<eng::Desktop> desktop;
  eng::SdlRenderer* renderer = nullptr;
  SDL_Window* window = nullptr;
  std::string error;

  explicit Window(const std::string& stateFile = "") {
    eng::DesktopOptions o;
    o.audio = false;
    o.assetDir = GS_TEST_ASSET_DIR;
    o.windowStateFile = stateFile;
    desktop = eng::Desktop::Create(o, error);
    if (!desktop) return;
    renderer = dynamic_cast<eng::SdlRenderer*>(desktop->renderer());
    window = SDL_RenderGetWindow(renderer->sdl());
  }
  WindowRect Rect() const {
    WindowRect r;
    SDL_GetWindowPosition(window, &r.x, &r.y);
    SDL_GetWindowSize(window, &r.w, &r.h);
    return r;
  }
  WindowRect Usable() const {
    SDL_Rect u{};
    // SDL returns a negative index when it can't tell the display; the first display is used then.
    SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &u);
    return {u.x, u.y, u.w, u.h};
  }
  // Lets the window system's answers (moves, resizes) come in.
  void Pump(eng::Engine& engine, int frames = 3) {
    for (int i = 0; i < frames; ++i) {
      // Window managers answer asynchronously, so each round waits before it polls, about 60 ms
      // over the default three. Polling comes before the frame so that the frame already sees the
      // new size.
      SDL_Delay(20);
      desktop->PollEvents(engine);
      engine.Frame();
    }
  }
};

void CollectButtons(eng::GameObject* o, std::vector<eng::GameObject*>& out) {
  // Stopping here skips the whole subtree, which loses nothing: below an inactive object no child
  // is active in the hierarchy.
  if (!o->activeInHierarchy()) return;
  if (o->GetComponent<eng::Button>()) out.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) CollectButtons(o->GetChild(i), out);
}

TEST(DesktopWindow, OpensFittedToTheScreenWithEveryMakeupButtonOnIt) {
  eng::ScopedLogCapture logs;
  eng::ScopedPrefs prefs;
  Window w;
  SKIP_WITHOUT_WINDOW(w);
  // The engine uses the window's renderer, so it is declared after w and is destroyed before it.
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), w.renderer);
  w.Pump(engine);

  const WindowRect usable = w.Usable();
  const WindowRect rect = w.Rect();
  int top = 0, left = 0, bottom = 0, right = 0;
  SDL_GetWindowBordersSize(w.window, &top, &left, &bottom, &right);  // 0 where nothing decorates windows
  // The rectangle read from the window leaves out its frame, so the borders are added on each
  // side: with a title bar of 30, a window at y 40 has its frame starting at y 10.
  const WindowRect framed{rect.x - left, rect.y - top, rect.w + left + right, rect.h + top + bottom};
  SCOPED_TRACE("display " + Str(usable) + ", window " + Str(framed));
  EXPECT_TRUE(Inside(framed, usable));
  EXPECT_EQ(rect, WP::FitPortrait(usable, 1080, 1920));

  eng::EventSystem::Reset();
  eng::SceneManager::Reset();
  ASSERT_TRUE(eng::SceneManager::LoadSceneList(std::string(GS_TEST_ASSET_DIR) + "/scenes"));
  eng::SceneManager::LoadNow(engine.world(), "Makeup");
  w.Pump(engine, 5);

  std::vector<eng::GameObject*> buttons;
  for (const auto& root : engine.world().sceneObjects()) CollectButtons(root.get(), buttons);
  // Besides the count itself, this keeps the loop below from passing on an empty list.
  EXPECT_GT(buttons.size(), 20u);  // seven tabs, twelve items, the corner buttons
  const SDL_FRect canvas = w.renderer->canvas();
  const eng::Vec2 screen = w.renderer->ScreenSize();
  for (eng::GameObject* b : buttons) {
    const eng::Rect r = b->WorldRect();
    // Reference pixels to window pixels through the letterboxed canvas.
    const float sx = canvas.w / eng::kReferenceWidth;
    const float sy = canvas.h / eng::kReferenceHeight;
    // With a canvas 405 wide for a reference width of 1080, sx is 0.375, so a button at r.x 100
    // starts 37.5 pixels right of canvas.x. The half pixel allowed below absorbs float rounding.
    const float x0 = canvas.x + r.x * sx, y0 = canvas.y + r.y * sy;
    const float x1 = x0 + r.w * sx, y1 = y0 + r.h * sy;
    SCOPED_TRACE(b->Path());
    EXPECT_GE(x0, -0.5f);
    EXPECT_GE(y0, -0.5f);
    EXPECT_LE(x1, screen.x + 0.5f);
    EXPECT_LE(y1, screen.y + 0.5f);
  }
  engine.world().UnloadScene();
  eng::SceneManager::Reset();
  eng::EventSystem::Reset();
}

TEST(DesktopWindow, RemembersItsSizeAndPlaceAndLetterboxesAtEverySize) {
  eng::ScopedLogCapture logs;
  TempFolder dir;
  // Declared after dir, so the data folder setting ends before the folder itself is deleted.
  eng::ScopedDataFolder data(dir.path().string());
  WindowRect chosen;
  {
    Window w("window.json");
    SKIP_WITHOUT_WINDOW(w);
    eng::Engine engine(std::make_unique<eng::VirtualClock>(), w.renderer);
    w.Pump(engine);
    const WindowRect usable = w.Usable();
    // Wider than the canvas: bars left and right; then taller: bars above and below.
    for (const WindowRect& size : {WindowRect{0, 0, 500, 400}, WindowRect{0, 0, 300, 700}}) {
      SDL_SetWindowSize(w.window, size.w, size.h);
      w.Pump(engine);
      // At 500 x 400 the height limits: the canvas is 225 x 400 with bars of 137.5 at each side.
      // At 300 x 700 the width limits: it is 300 x 533.3 with bars of 83.3 above and below. The
      // canvas has to fill one dimension and sit centred in the other.
      const SDL_FRect c = w.renderer->canvas();
      SCOPED_TRACE(Str(size));
      EXPECT_NEAR(c.w / c.h, 1080.f / 1920.f, 0.01f);
      EXPECT_TRUE(std::abs(c.w - static_cast<float>(size.w)) < 1.f || std::abs(c.h - static_cast<float>(size.h)) < 1.f);
      EXPECT_NEAR(c.x * 2 + c.w, static_cast<float>(size.w), 1.f);
      EXPECT_NEAR(c.y * 2 + c.h, static_cast<float>(size.h), 1.f);
    }
    // The window is now 300 x 700 and sits nearer the corner than the fitting margin would put it,
    // so a later match can't come from the default placement.
    SDL_SetWindowPosition(w.window, usable.x + 10, usable.y + 20);
    w.Pump(engine);
    // Read back instead of assumed, since a window manager may adjust the place it was asked for.
    chosen = w.Rect();
  }
  ASSERT_TRUE(std::filesystem::exists(dir.path() / "window.json"));
  Window again("window.json");
  // A window opened a moment ago in this test, so failing to get one now is a failure and not a
  // reason to skip.
  ASSERT_TRUE(again.desktop) << again.error;
  EXPECT_EQ(Str(again.Rect()), Str(chosen));
}

TEST(DesktopWindow, F11TogglesFullScreenAndBack) {
  eng::ScopedLogCapture logs;
  Window w;
  SKIP_WITHOUT_WINDOW(w);
  eng::Engine engine(std::make_unique<eng::VirtualClock>(), w.renderer);
  w.Pump(engine);
  const WindowRect before = w.Rect();
  // The key goes through SDL's queue, so it takes the same path through PollEvents as a real one.
  // Pump then gives the mode change time to arrive.
  auto pressF11 = [&] {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_F11;
    e.key.windowID = SDL_GetWindowID(w.window);
    SDL_PushEvent(&e);
    w.Pump(engine);
  };
  pressF11();
  // This SDL flag is made of two bits, so the test here passes with either one set, while the
  // check after the second press needs both clear.
  EXPECT_NE(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  SDL_Rect bounds{};
  // Full bounds, not the usable ones: full screen also covers the space kept for task bars.
  SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w.window)), &bounds);
  EXPECT_EQ(w.renderer->ScreenSize().x, static_cast<float>(bounds.w));
  EXPECT_EQ(w.renderer->ScreenSize().y, static_cast<float>(bounds.h));
  pressF11();
  EXPECT_EQ(SDL_GetWindowFlags(w.window) & SDL_WINDOW_FULLSCREEN_DESKTOP, 0u);
  EXPECT_EQ(w.Rect().w, before.w);
  EXPECT_EQ(w.Rect().h, before.h);
}

}  // namespace
