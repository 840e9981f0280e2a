// The banner placement: load, failure and retry, the wanted visibility, the
// black strip, and the banner kept hidden under the tablet and a transition.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/BannerAddControl.h"
#include "support/CountingRenderer.h"

using adstest::AdsWorld;
using adstest::GameClock;

namespace {

// Records the screen-space textures drawn (the strip is one).
class ScreenRecorder : public testsupport::CountingRenderer {
 public:
  explicit ScreenRecorder(eng::Vec2 screen) : screen_(screen) {}
  struct Draw {
    const eng::Sprite* sprite;
    eng::Rect rect;
    eng::Color color;
  };
  std::vector<Draw> draws;
  // Clearing here means draws holds the current frame alone, so a strip from an earlier frame
  // cannot satisfy a test.
  void BeginFrame(eng::Color c) override {
    CountingRenderer::BeginFrame(c);
    draws.clear();
  }
  void DrawTextureScreen(const eng::Sprite* s, const eng::Rect& r, eng::Color c) override {
    CountingRenderer::DrawTextureScreen(s, r, c);
    draws.push_back({s, r, c});
  }
  eng::Vec2 ScreenSize() const override { return screen_; }
  // The strip: the black screen texture drawn by the placement.
  const Draw* Strip() const {
    // The result points into draws, so it is good only until the next frame begins. Null means
    // that the last frame drew no strip.
    for (const auto& d : draws)
      if (d.sprite && d.sprite->path == "Sprites/ui/black") return &d;
    return nullptr;
  }

 private:
  eng::Vec2 screen_;
};

}  // namespace

TEST(AdBannerFlow, LoadsAndShowsWithTheStripUnderIt) {
  AdsWorld w;
  ScreenRecorder screen({1080.f, 1920.f});
  w.engine.SetRenderer(&screen);
  w.BuildManager();
  w.manager->Initialize();
  EXPECT_TRUE(w.banner->Hidden());  // AdsOn(true) ran before there was a view
  // The wish to show is accepted while the ad is still loading: Hidden() turns false at once, but
  // the view appears only when the load is answered.
  w.banner->Hidden(false);
  EXPECT_FALSE(w.banner->Hidden());
  w.Frames(1);
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());  // still loading
  EXPECT_EQ(screen.Strip(), nullptr);                        // no height yet
  w.Wait(0.5);
  EXPECT_EQ(w.Count("Loaded banner ad"), 1);
  EXPECT_TRUE(eng::ads::AdsSimulation::BannerVisible());
  EXPECT_FLOAT_EQ(AdBanner::bannerHeight, 150.f);
  const auto* strip = screen.Strip();
  ASSERT_NE(strip, nullptr);
  EXPECT_FLOAT_EQ(strip->rect.x, 0.f);
  // The strip sits at the bottom edge: 1920 - 150 = 1770.
  EXPECT_FLOAT_EQ(strip->rect.y, 1770.f);
  EXPECT_FLOAT_EQ(strip->rect.w, 1080.f);
  EXPECT_FLOAT_EQ(strip->rect.h, 150.f);
  EXPECT_EQ(strip->color, eng::Color::White());  // the black texture as it is
  // The recorder is declared after the world and so is destroyed first. Detaching it keeps the
  // engine from holding a pointer to a dead renderer.
  w.engine.SetRenderer(nullptr);
}

TEST(AdBannerFlow, TheStripFollowsTheScreenAndTheLastLoadedHeight) {
  struct Case {
    eng::Vec2 screen;
    float height;
  };
  // The height is read from the loaded ad, not fixed. The strip tops come to 1920 - 150 = 1770,
  // 960 - 75 = 885 and 720 - 56 = 664.
  for (const Case c : {Case{{1080.f, 1920.f}, 150.f}, Case{{540.f, 960.f}, 75.f}, Case{{1280.f, 720.f}, 56.f}}) {
    SCOPED_TRACE(std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y));
    AdsWorld w;
    ScreenRecorder screen(c.screen);
    w.engine.SetRenderer(&screen);
    w.BuildManager();
    w.manager->Initialize();
    w.banner->Hidden(false);
    w.Wait(0.5);
    EXPECT_FLOAT_EQ(AdBanner::bannerHeight, c.height);
    const auto* strip = screen.Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_FLOAT_EQ(strip->rect.y, c.screen.y - c.height);
    EXPECT_FLOAT_EQ(strip->rect.w, c.screen.x);
    // StripRect is also checked by itself: its lower edge must meet the bottom of the screen, with
    // no gap and no overhang.
    const eng::Rect r = AdBanner::StripRect(c.screen);
    EXPECT_FLOAT_EQ(r.y + r.h, c.screen.y);
    w.engine.SetRenderer(nullptr);
  }
}

TEST(AdBannerFlow, HiddenBeforeInitializeStaysHiddenWhenTheFirstBannerLoads) {
  AdsWorld w;
  w.BuildManager();
  // There is no view before Initialize, so this wish is dropped and not remembered. The banner
  // that loads later stays hidden until it is asked for again.
  w.banner->Hidden(false);
  EXPECT_TRUE(w.banner->Hidden());
  w.manager->Initialize();
  w.Wait(0.5);
  EXPECT_TRUE(w.banner->Hidden());
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
}

TEST(AdBannerFlow, HiddenWhileLoadingStaysHiddenAndTheHeightIsStillTaken) {
  AdsWorld w;
  w.BuildManager();
  w.manager->Initialize();
  w.banner->Hidden(false);
  // The last wish before the load is answered is the one that counts. The loaded event must still
  // store the height, or the strip would have no size when the banner is shown later.
  w.banner->Hidden(true);
  w.Wait(0.5);
  EXPECT_TRUE(w.banner->Hidden());
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
  EXPECT_GT(AdBanner::bannerHeight, 0.f);
  w.banner->Hidden(false);
  // Checked without a frame in between: a view that has already loaded appears at once, with no
  // new request.
  EXPECT_TRUE(eng::ads::AdsSimulation::BannerVisible());
}

TEST(AdBannerFlow, AFailedLoadPausesSixSecondsThenRequestsAgain) {
  // A fill of 0 makes every load fail until the configuration is changed further down.
  AdsWorld w(GameClock(/*fill=*/0.0));
  w.BuildManager();
  w.manager->Initialize();
  w.Wait(0.5);
  EXPECT_EQ(w.Count("Failed to load banner ad: No fill."), 1);
  EXPECT_EQ(w.Count("Timing out banner..."), 1);
  EXPECT_TRUE(w.banner->onTimeoutNow());
  w.banner->Request();  // during the pause: nothing
  EXPECT_EQ(w.Requests("banner").size(), 1u);
  // The failure comes about 0.3 s after the request, so the six-second pause ends near 6.3 s. At
  // 0.5 + 5.0 = 5.5 s it is still running, and one second later, at 6.5 s, it is over.
  w.Wait(5.0);
  EXPECT_EQ(w.Count("Finish timeout for banner"), 0);
  w.Wait(1.0);
  EXPECT_EQ(w.Count("Finish timeout for banner"), 1);
  EXPECT_EQ(w.Requests("banner").size(), 2u);
  const int finish = w.IndexOf("Finish timeout for banner");
  // The search starts at the finish line, so the request made by Initialize cannot be taken for
  // the retry.
  EXPECT_GT(w.IndexOf("Requesting banner ad...", finish), finish);
  // Still no fill: the pause repeats without end.
  w.Wait(7.0);
  EXPECT_EQ(w.Requests("banner").size(), 3u);
  // The network fills again: the next retry loads.
  auto c = eng::ads::AdsSimulation::Config();
  // The third request has already failed by now. The new fill therefore takes effect with the
  // request that follows the current pause, which the next seven seconds cover.
  c.fill = 1.0;
  eng::ads::AdsSimulation::Configure(c);
  w.Wait(7.0);
  EXPECT_EQ(w.Count("Loaded banner ad"), 1);
}

TEST(AdBannerFlow, AdsOffLeavesTheBannerHiddenAndDrawsNoStrip) {
  AdsWorld w;
  ScreenRecorder screen({1080.f, 1920.f});
  w.engine.SetRenderer(&screen);
  w.BuildManager();
  w.manager->Initialize();
  w.banner->Hidden(false);
  w.Wait(0.5);
  ASSERT_TRUE(eng::ads::AdsSimulation::BannerVisible());
  // Switching advertising off hides the banner but leaves the view in place. It is the next
  // Request that destroys the view and clears the field.
  AdMob::AdsOn(false);
  EXPECT_TRUE(w.banner->Hidden());
  w.banner->Request();  // destroys the view
  EXPECT_EQ(w.banner->ad, nullptr);
  // Without a view a wish to show has no effect, so Hidden() goes on reporting true.
  w.banner->Hidden(false);
  EXPECT_TRUE(w.banner->Hidden());
  w.Frames(1);
  EXPECT_EQ(screen.Strip(), nullptr);
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
  w.engine.SetRenderer(nullptr);
}

TEST(AdBannerFlow, KeptHiddenWhileTheTabletOrATransitionIsOnScreen) {
  for (const char* cover : {"Tableta", "TranzitionOutNew"}) {
    SCOPED_TRACE(cover);
    AdsWorld w;
    w.BuildManager();
    w.manager->Initialize();
    w.banner->Hidden(false);
    w.Wait(0.5);
    eng::GameObject* d = w.engine.world().CreateObject("DeTestat");
    // Both children off is the state in which DeTestat shows the banner, so whatever keeps it
    // hidden below is the cover.
    d->CreateChild("a")->SetActive(false);
    d->CreateChild("b")->SetActive(false);
    ASSERT_TRUE(eng::ads::AdsSimulation::BannerVisible());
    eng::GameObject* o = w.engine.world().CreateObject(cover);
    // Every moment the game asks for the banner (focus back, the exit
    // dialog's "no") leaves it hidden while the cover is up.
    for (int i = 0; i < 3; ++i) {
      BannerAddControl::ShowBanner2();
      w.Frames(2);
      EXPECT_TRUE(w.banner->Hidden());
      EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
    }
    // Making the cover inactive is enough, because the rules look for active objects. The banner
    // does not return by itself: ShowBanner2 has to run again.
    o->SetActive(false);
    BannerAddControl::ShowBanner2();
    EXPECT_FALSE(w.banner->Hidden());
    EXPECT_TRUE(eng::ads::AdsSimulation::BannerVisible());
  }
}

TEST(AdBannerFlow, AReplacedViewIsDestroyedAndNeverReported) {
  AdsWorld w;
  w.BuildManager();
  w.manager->Initialize();
  // This extra owner keeps the first view alive after the placement lets go of it, so that its
  // destroyed state can still be read.
  std::shared_ptr<eng::ads::BannerView> first = w.banner->ad;
  w.banner->Request();
  EXPECT_TRUE(first->IsDestroyed());
  EXPECT_NE(w.banner->ad, first);
  w.Wait(0.5);
  // Two requests but one loaded line: the answer to the first was dropped together with its view.
  EXPECT_EQ(w.Count("Loaded banner ad"), 1);
  EXPECT_EQ(w.Requests("banner").size(), 2u);
}
