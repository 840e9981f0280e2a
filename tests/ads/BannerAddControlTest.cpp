// The banner show and hide rules by the named scene objects.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "ads/BannerAddControl.h"

using adstest::AdsWorld;

namespace {

// A loaded banner the game currently wants hidden.
struct LoadedBanner {
  // The half second of game time lets the banner load before it is hidden, so a rule that shows it
  // can take effect on the view at once, with no load left to wait for.
  LoadedBanner() {
    w.BuildManager();
    w.manager->Initialize();
    w.Wait(0.5);
    w.banner->Hidden(true);
    w.logs.Lines();
  }
  eng::GameObject* Add(const std::string& name, bool active = true) {
    eng::GameObject* o = w.engine.world().CreateObject(name);
    o->SetActive(active);
    return o;
  }
  // Matches by prefix, so a failed lookup counts whichever name follows it. The count covers the
  // world's whole log, which is why each table case needs a world of its own.
  int LookupFailures() const {
    int n = 0;
    for (const auto& l : w.logs.Lines())
      if (l.rfind("BannerAddControl: no active object named", 0) == 0) ++n;
    return n;
  }
  AdsWorld w;
};

}  // namespace

// With an empty scene nothing ends the rules early, so the transition, DeTestat and tablet lookups
// each fail once. That gives the 3 lines, and none of the failures may touch the banner.
TEST(BannerAddControlRules, NoNamedObjectsLogsThreeFailuresAndChangesNothing) {
  LoadedBanner b;
  BannerAddControl::ShowBanner2();
  EXPECT_EQ(b.LookupFailures(), 3);
  EXPECT_TRUE(b.w.banner->Hidden());
}

TEST(BannerAddControlRules, AdsSwitchOffChangesAndLogsNothing) {
  LoadedBanner b;
  SoundManager::ActiveAds = false;
  // Taken after the setup, so the comparison at the end covers both rule calls. Even a lookup
  // failure line would change the size, which shows that the switch is tested before the first
  // lookup.
  const auto before = b.w.logs.Lines().size();
  b.Add("DeTestat")->CreateChild("a")->SetActive(false);
  BannerAddControl::ShowBanner2();
  EXPECT_TRUE(b.w.banner->Hidden());
  // HideBanner2 needs a banner that is showing here. On a hidden one the check below would pass
  // even if the call had hidden it.
  b.w.banner->Hidden(false);
  BannerAddControl::HideBanner2();
  EXPECT_FALSE(b.w.banner->Hidden());
  EXPECT_EQ(b.w.logs.Lines().size(), before);
}

TEST(BannerAddControlRules, ShowRulesByTheNamedObjects) {
  struct Case {
    const char* name;
    bool transition;
    int deTestatChildren;  // -1: no DeTestat
    bool firstActive;
    bool secondActive;
    bool tablet;
    bool startHidden;
    bool endHidden;
    // Counts the named lookups that found nothing, which reveals how far the rules ran.
    int failures;
  };
  // The transition case expects 0 failures although there is no tablet, so a transition ends the
  // rules before the later lookups. DeTestat alone leaves the transition and the tablet missing,
  // which is 2. With the tablet added only the transition is missing, which is 1.
  const Case cases[] = {
      {"transition on screen hides at once", true, 2, false, false, false, false, true, 0},
      {"DeTestat children off, no tablet: shown", false, 2, false, false, false, true, false, 2},
      {"DeTestat second child on: unchanged (hidden)", false, 2, false, true, false, true, true, 2},
      {"DeTestat first child on: unchanged (shown)", false, 2, true, false, false, false, false, 2},
      {"DeTestat with one inactive child: not shown", false, 1, false, false, false, true, true, 2},
      {"DeTestat with one active child: unchanged", false, 1, true, false, false, false, false, 2},
      {"tablet open: hidden even after DeTestat shows it", false, 2, false, false, true, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new world for each case drops the objects and log lines of the case before.
    LoadedBanner b;
    b.w.banner->Hidden(c.startHidden);
    if (c.transition) b.Add("TranzitionOutNew");
    if (c.deTestatChildren >= 0) {
      eng::GameObject* d = b.Add("DeTestat");
      // Child 0 takes firstActive and child 1 takes secondActive. In the cases with one child
      // secondActive has no effect.
      for (int i = 0; i < c.deTestatChildren; ++i)
        d->CreateChild("child" + std::to_string(i))->SetActive(i == 0 ? c.firstActive : c.secondActive);
    }
    if (c.tablet) b.Add("Tableta");
    BannerAddControl::ShowBanner2();
    EXPECT_EQ(b.w.banner->Hidden(), c.endHidden);
    EXPECT_EQ(b.LookupFailures(), c.failures);
    b.w.Frames(1);
    EXPECT_EQ(eng::ads::AdsSimulation::BannerVisible(), !c.endHidden);
  }
}

TEST(BannerAddControlRules, AnInactiveTransitionDoesNotHide) {
  LoadedBanner b;
  // The object exists but is inactive, and the lookup accepts active objects only. The rules
  // therefore go on to DeTestat, whose two inactive children show the banner.
  b.Add("TranzitionOutNew", false);
  eng::GameObject* d = b.Add("DeTestat");
  d->CreateChild("a")->SetActive(false);
  d->CreateChild("b")->SetActive(false);
  BannerAddControl::ShowBanner2();
  EXPECT_FALSE(b.w.banner->Hidden());
}

TEST(BannerAddControlRules, HideBanner2HidesTheViewToo) {
  LoadedBanner b;
  b.w.banner->Hidden(false);
  b.w.Frames(1);
  ASSERT_TRUE(eng::ads::AdsSimulation::BannerVisible());
  // No frame runs between this call and the checks, so the hide has to reach the view directly.
  BannerAddControl::HideBanner2();
  EXPECT_TRUE(b.w.banner->Hidden());
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
}

TEST(BannerAddControlRules, OnASettingsButtonTheBannerShowsBeforeItsFirstFrameWhateverTheSwitch) {
  for (const char* name : {"ButtonSettings", "BtnSettings", "Other"}) {
    SCOPED_TRACE(name);
    LoadedBanner b;
    // ShowBanner2 does nothing with this switch off. The two button names must show the banner all
    // the same, while the name Other leaves it hidden.
    SoundManager::ActiveAds = false;
    b.Add(name)->AddComponent<BannerAddControl>();
    b.w.Frames(1);
    EXPECT_EQ(b.w.banner->Hidden(), std::string(name) == "Other");
  }
}

TEST(BannerAddControlRules, WithoutAnAdManagerTheRulesLogAndSkip) {
  // BuildManager is left out on purpose, so there is no placement for the rules to reach.
  AdsWorld w;
  eng::GameObject* d = w.engine.world().CreateObject("DeTestat");
  d->CreateChild("a")->SetActive(false);
  d->CreateChild("b")->SetActive(false);
  BannerAddControl::ShowBanner2();
  BannerAddControl::HideBanner2();
  int skipped = 0;
  for (const auto& l : w.logs.Lines())
    if (l.find("no ad manager with a banner; skipped") != std::string::npos) ++skipped;
  // One line comes from each call. DeTestat's two inactive children bring ShowBanner2 as far as
  // the show step, and with no tablet in the scene it does not try to hide as well.
  EXPECT_EQ(skipped, 2);
}
