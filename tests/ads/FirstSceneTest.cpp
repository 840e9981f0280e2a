// Advertising in the game's real first scene: the age gate closes (an age is
// stored), calls Initialize, and the request table holds for the real
// placements of the scene's manager.
#include <gtest/gtest.h>

#include <map>

#include "AdsTestSupport.h"
#include "support/GameHarness.h"

namespace {

// The placements keep static state that would leak from one test to the next, so it is reset at
// both ends. The constructor body runs after the members are built and the destructor body before
// they go. The simulation is declared before the game and therefore outlives it.
struct FirstScene {
  FirstScene() { adstest::ResetAdStatics(); }
  ~FirstScene() { adstest::ResetAdStatics(); }
  eng::ads::ScopedAdsSimulation sim{adstest::GameClock()};
  GameHarness game;
};

}  // namespace

TEST(AdsInTheFirstScene, TheRequestTableHoldsForTheScenesPlacements) {
  struct Case {
    const char* name;
    int age;
    int storedConsent;  // -1: none stored
    bool childDirected;
    bool npa;
  };
  // The underage row stores consent 1 and still expects npa, so age outweighs a stored consent.
  // For an adult the consent alone decides, and the child tag stays off.
  const Case cases[] = {
      {"underage", 10, 1, true, true},
      {"adult without consent", 30, 0, false, true},
      {"adult with consent", 30, 1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FirstScene f;
    // The age and consent have to be stored before the scene opens, because the requests are made
    // while its first frames run.
    eng::Prefs::SetInt("Age", c.age);
    if (c.storedConsent >= 0) eng::Prefs::SetInt("AdConsent", c.storedConsent);
    f.game.Open("Loading");
    f.game.Frames(2);
    ASSERT_TRUE(AdMob::IsInitialized());
    AdReward* reward = f.game.Get<AdReward>("AdMob");
    ASSERT_NE(reward, nullptr);
    // Initialize requests a banner and an interstitial but no rewarded ad. Asking for one here
    // brings the log to the 3 entries checked below.
    reward->Request();
    const auto requests = eng::ads::AdsSimulation::Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, "banner");
    EXPECT_EQ(requests[1].kind, "interstitial");
    EXPECT_EQ(requests[2].kind, "rewarded");
    for (const auto& r : requests) {
      SCOPED_TRACE(r.kind);
      EXPECT_EQ(r.childDirected, c.childDirected);
      EXPECT_EQ(r.maxAdContentRating, "G");
      std::map<std::string, std::string> want{{"max_ad_content_rating", "G"}};
      // With consent the key must be absent altogether, not present with another value.
      if (c.npa) want["npa"] = "1";
      // Comparing as maps makes the order of the extras irrelevant, while a missing or additional
      // key still fails.
      EXPECT_EQ((std::map<std::string, std::string>{r.extras.begin(), r.extras.end()}), want);
    }
    // The gate shows the banner once it is done; it appears when it has loaded.
    f.game.Wait(0.5);
    EXPECT_FALSE(AdMob::Banner()->Hidden());
    EXPECT_TRUE(eng::ads::AdsSimulation::BannerVisible());
  }
}

TEST(AdsInTheFirstScene, TheManagerAndItsPlacementsSurviveTheNextScene) {
  FirstScene f;
  eng::Prefs::SetInt("Age", 30);
  f.game.Open("Loading");
  f.game.Frames(2);
  AdMob* manager = AdMob::Instance();
  ASSERT_NE(manager, nullptr);
  eng::SceneManager::LoadScene("Title");
  f.game.Frames(2);
  ASSERT_EQ(eng::SceneManager::GetActiveSceneName(), "Title");
  // The same address after the scene change shows that the manager was carried over and not built
  // anew.
  EXPECT_EQ(AdMob::Instance(), manager);
  ASSERT_NE(AdMob::Interstitial(), nullptr);
  f.game.Wait(0.5);
  int closes = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  AdMob::Interstitial()->Show();
  // The overlay with its close button is built during a frame, so the click below needs this one
  // first.
  f.game.Frames(1);
  f.game.Click("AdOverlay/Close");
  // The close action runs two frames after the closed event, so it has happened by the end of
  // these three.
  f.game.Frames(3);
  EXPECT_EQ(closes, 1);
}

TEST(AdsInTheFirstScene, InTheStudioTheTabletKeepsTheBannerHiddenAcrossFocusChanges) {
  FirstScene f;
  eng::Prefs::SetInt("Age", 30);
  f.game.Open("Loading");
  f.game.Frames(2);
  eng::SceneManager::LoadScene("Makeup");
  f.game.Wait(1.0);
  ASSERT_EQ(eng::SceneManager::GetActiveSceneName(), "Makeup");
  ASSERT_TRUE(SoundManager::ActiveAds);
  ASSERT_TRUE(eng::ads::AdsSimulation::BannerVisible());
  // Losing the focus hides the banner, and getting it back applies the show rules again.
  auto focus = [&](bool has) { f.game.input.Focus(has); };
  focus(false);
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
  focus(true);
  EXPECT_TRUE(eng::ads::AdsSimulation::BannerVisible());

  f.game.Click("PostButtons/Tablet");
  f.game.Frames(2);
  ASSERT_NE(f.game.Find("Tableta"), nullptr);
  // The second round shows that the repeated change of focus does not bring the banner back under
  // the tablet either.
  for (int i = 0; i < 2; ++i) {
    focus(false);
    focus(true);
    EXPECT_TRUE(AdMob::Banner()->Hidden());
    EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
  }
  // The tablet object stays in the scene. Once inactive it no longer counts as open, and the next
  // return of the focus shows the banner.
  f.game.Find("Tableta")->SetActive(false);
  focus(false);
  focus(true);
  EXPECT_FALSE(AdMob::Banner()->Hidden());
  EXPECT_TRUE(eng::ads::AdsSimulation::BannerVisible());
}
