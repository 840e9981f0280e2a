// The switches, the manager's Initialize and the request rules, over the real
// placements.
#include <gtest/gtest.h>

#include <map>

#include "AdsTestSupport.h"
#include "platform/services/Application.h"

using adstest::AdsWorld;
using adstest::TestAge;

namespace {

// Copies the recorded extras into a map, so one comparison catches an unexpected key as well as a
// missing one.
std::map<std::string, std::string> Extras(const eng::ads::RecordedRequest& r) {
  return {r.extras.begin(), r.extras.end()};
}

}  // namespace

// Each case gets its own world, with the age and the stored consent in place before the manager is
// built and initialized. Initialize sends the banner and interstitial requests and the explicit
// reward request adds the third, which fixes both the count and the order checked below.
TEST(AdsRequestRules, EveryPlacementAsksByAgeAndConsent) {
  struct Case {
    const char* name;
    bool underage;
    int storedConsent;  // -1: none stored
    bool childDirected;
    bool npa;
  };
  // Age outranks storage: the first row stores 1 but still expects npa and a child-directed
  // request. For an adult a missing key counts as consent, while a stored 0 keeps it refused.
  const Case cases[] = {
      {"underage, consent stored as granted", true, 1, true, true},
      {"underage, nothing stored", true, -1, true, true},
      {"adult without consent", false, 0, false, true},
      {"adult with consent", false, 1, false, false},
      {"adult, first launch", false, -1, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AdsWorld w;
    TestAge::SetUnderage(c.underage);
    // A -1 must leave the key absent rather than write a value, because absent and 0 give an adult
    // opposite results.
    if (c.storedConsent >= 0) eng::Prefs::SetInt("AdConsent", c.storedConsent);
    w.BuildManager();
    w.manager->Initialize();
    w.reward->Request();
    const auto requests = eng::ads::AdsSimulation::Requests();
    // The assert stops the case here, since the lines below index three entries.
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].kind, "banner");
    EXPECT_EQ(requests[1].kind, "interstitial");
    EXPECT_EQ(requests[2].kind, "rewarded");
    for (const auto& r : requests) {
      SCOPED_TRACE(r.kind);
      EXPECT_EQ(r.childDirected, c.childDirected);
      EXPECT_EQ(r.maxAdContentRating, "G");
      // The whole map is compared, so with consent the npa key has to be absent, not merely set to
      // another value.
      std::map<std::string, std::string> want{{"max_ad_content_rating", "G"}};
      if (c.npa) want["npa"] = "1";
      EXPECT_EQ(Extras(r), want);
    }
    EXPECT_EQ(AdMob::AdConsent(), !c.npa);
    // The switch is also written back: the underage row that stored 1 must read 0 afterwards. The
    // default of -1 keeps a missing key from passing as either answer.
    EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), c.npa ? 0 : 1);
  }
}

TEST(AdsRequestRules, TestAdsPicksTheTestUnitsElseTheApplicationsOwn) {
  for (const bool testAds : {true, false}) {
    SCOPED_TRACE(testAds ? "test ads" : "own units");
    AdsWorld w;
    // The first argument leaves Initialize to the test; the second chooses between the test units
    // and each placement's own adUnitId.
    w.BuildManager(false, testAds);
    w.manager->Initialize();
    w.reward->Request();
    const auto requests = eng::ads::AdsSimulation::Requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].unit, testAds ? "ca-app-pub-3940256099942544/6300978111" : w.banner->adUnitId);
    EXPECT_EQ(requests[1].unit, testAds ? "ca-app-pub-3940256099942544/1033173712" : w.interstitial->adUnitId);
    EXPECT_EQ(requests[2].unit, testAds ? "ca-app-pub-3940256099942544/5224354917" : w.reward->adUnitId);
  }
}

TEST(AdsRequestRules, AConsentChangeAppliesFromTheNextRequestAndLoadedAdsStay) {
  AdsWorld w;
  w.BuildManager();
  w.manager->Initialize();
  // Gives the request made by Initialize time to load, so there is a loaded ad for the consent
  // change to leave alone.
  w.Wait(0.5);
  ASSERT_TRUE(w.interstitial->ad && w.interstitial->ad->IsLoaded());
  AdMob::AdConsent(false);
  EXPECT_TRUE(w.interstitial->ad->IsLoaded());
  w.interstitial->Request();
  const auto inter = w.Requests("interstitial");
  ASSERT_EQ(inter.size(), 2u);
  // The first request went out under consent and the second after it was withdrawn, so only the
  // second carries npa.
  EXPECT_EQ(Extras(inter[0]).count("npa"), 0u);
  EXPECT_EQ(Extras(inter[1]).at("npa"), "1");
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 0);
}

TEST(AdMobManager, FirstLaunchOfAnAdultStoresTheSwitchesAndRequestsBothPlacements) {
  AdsWorld w;
  w.BuildManager();
  EXPECT_EQ(AdMob::Instance(), w.manager);
  // Before Initialize the ads switch reads false although nothing is stored, while consent already
  // reads true.
  EXPECT_FALSE(AdMob::AdsOn());
  EXPECT_TRUE(AdMob::AdConsent());
  EXPECT_FALSE(AdMob::IsInitialized());
  w.manager->Initialize();
  EXPECT_TRUE(AdMob::IsInitialized());
  EXPECT_TRUE(AdMob::AdsOn());
  EXPECT_TRUE(AdMob::AdConsent());
  EXPECT_EQ(eng::Prefs::GetInt("AdsOn", -1), 1);
  EXPECT_EQ(eng::Prefs::GetInt("AdConsent", -1), 1);
  EXPECT_EQ(w.Requests("banner").size(), 1u);
  EXPECT_EQ(w.Requests("interstitial").size(), 1u);
  // Initialize leaves the rewarded placement alone; it asks only when its own Request is called.
  EXPECT_EQ(w.Requests("rewarded").size(), 0u);
  const std::vector<std::string> order = {"AdMob initializing...", "Internet Reachability: True", "AdsOn: True",
                                          "AdMob initialized", "Requesting banner ad...",
                                          "Requesting interstitial ad..."};
  int at = 0;
  for (const auto& line : order) {
    SCOPED_TRACE(line);
    // Each search starts at the previous hit, so a line logged too early is not found and the
    // negative index fails the check.
    at = w.IndexOf(line, at);
    EXPECT_GE(at, 0);
  }
  EXPECT_EQ(eng::ads::MobileAds::AppId(), w.manager->appID);
}

TEST(AdMobManager, AdsStoredOffRequestsNothingAndKeepsTheBannerHidden) {
  AdsWorld w;
  // The stored 0 has to be there before Initialize, which reads it and must not replace it with
  // the first-launch value of 1.
  eng::Prefs::SetInt("AdsOn", 0);
  w.BuildManager();
  w.manager->Initialize();
  EXPECT_FALSE(AdMob::AdsOn());
  EXPECT_TRUE(w.Count("AdsOn: False") == 1);
  EXPECT_EQ(eng::Prefs::GetInt("AdsOn", -1), 0);
  EXPECT_TRUE(eng::ads::AdsSimulation::Requests().empty());
  // Asking for the banner to be shown has no effect while ads are off: it still reads as hidden,
  // and nothing appears after a further second.
  w.banner->Hidden(false);
  EXPECT_TRUE(w.banner->Hidden());
  w.Wait(1.0);
  EXPECT_FALSE(eng::ads::AdsSimulation::BannerVisible());
}

TEST(AdMobManager, FullOnStoredBeforeLaunchStillReadsFalse) {
  AdsWorld w;
  // Written before the manager is built, so neither building nor initializing it may turn the
  // stored 1 into a true switch.
  eng::Prefs::SetInt("FullOn", 1);
  w.BuildManager();
  w.manager->Initialize();
  EXPECT_FALSE(AdMob::FullOn());
}

TEST(AdMobManager, ResetConsentKeyThenInitializeGivesAnAdultConsentAgain) {
  AdsWorld w;
  eng::Prefs::SetInt("AdConsent", 0);
  w.BuildManager();
  w.manager->Initialize();
  EXPECT_FALSE(AdMob::AdConsent());
  // Removes only the stored key. The second Initialize then finds nothing stored and gives the
  // adult default, which also shows that Initialize can run again.
  AdMob::ResetAdConsentKey();
  EXPECT_FALSE(eng::Prefs::HasKey("AdConsent"));
  EXPECT_FALSE(AdMob::AdConsent());  // the switch itself waits for Initialize
  w.manager->Initialize();
  EXPECT_TRUE(AdMob::AdConsent());
}

TEST(AdMobManager, InitializeOnStartRunsBeforeTheFirstFrame) {
  AdsWorld w;
  w.BuildManager(true);
  // Building alone must not initialize, even with the start option on; the first frame does it.
  EXPECT_FALSE(AdMob::IsInitialized());
  w.Frames(1);
  EXPECT_TRUE(AdMob::IsInitialized());
  EXPECT_GE(w.IndexOf("AdMob start..."), w.IndexOf("AdMob awake..."));
}

TEST(AdMobManager, InstanceIsClearedOnlyByTheManagerItPointsTo) {
  AdsWorld w;
  AdMob* first = w.BuildManager();
  eng::GameObject* second = w.engine.world().CreateObject("SecondAdMob");
  // Adding a second manager takes over Instance at once, without a frame in between.
  AdMob* other = second->AddComponent<AdMob>();
  EXPECT_EQ(AdMob::Instance(), other);
  // The older manager goes away: the live one stays.
  eng::Destroy(first->gameObject());
  w.Frames(1);
  EXPECT_EQ(AdMob::Instance(), other);
  eng::Destroy(second);
  w.Frames(1);
  EXPECT_EQ(AdMob::Instance(), nullptr);
  // With the current manager gone, the static placement accessors must return null rather than
  // pointers to destroyed objects.
  EXPECT_EQ(AdMob::Banner(), nullptr);
  EXPECT_EQ(AdMob::Interstitial(), nullptr);
}

TEST(AdMobManager, TheManagerSurvivesSceneLoads) {
  AdsWorld w;
  w.BuildManager();
  // Comparing pointers afterwards shows that the same manager and banner lived on, not that new
  // ones were made.
  w.engine.world().UnloadScene();
  w.Frames(1);
  EXPECT_EQ(AdMob::Instance(), w.manager);
  EXPECT_EQ(AdMob::Banner(), w.banner);
}

TEST(AdMobManager, WithoutANetworkRequestsStillGoOut) {
  AdsWorld w;
  eng::ScopedApplication app;
  // Set before Initialize, which logs the reachability but does not hold back the banner and
  // interstitial requests because of it.
  app.recorder().reachability = eng::NetworkReachability::NotReachable;
  w.BuildManager();
  w.manager->Initialize();
  EXPECT_EQ(w.Count("Internet Reachability: False"), 1);
  EXPECT_EQ(eng::ads::AdsSimulation::Requests().size(), 2u);
}
