// The interstitial placement: show, close, the close action exactly once,
// no fill, advertising off, show failures and the retry pause.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"
#include "platform/core/Time.h"

using adstest::AdsWorld;
using adstest::GameClock;

namespace {

struct Ready {
  // Both placements start from an answered request: with the default fill the ads are loaded, and
  // with a fill of 0 they have failed and their retry pause is running.
  explicit Ready(const eng::ads::AdsConfig& c = GameClock()) : w(c) {
    w.BuildManager();
    w.manager->Initialize();
    w.Wait(0.5);  // both ads answered (latency 0.3 s)
  }
  AdsWorld w;
  int closes = 0;
  // Fills the static slot, which is emptied when the action runs, so one Arm can add at most one
  // to closes. The action holds this object's address, so a Ready must stay where it was built.
  void Arm() {
    AdInterstitial::OnInterstitialClose = [this] { ++closes; };
  }
};

}  // namespace

TEST(AdInterstitialFlow, LoadedShownClosedThenANewRequestTwoFramesLaterThenTheActionOnce) {
  Ready r;
  AdsWorld& w = r.w;
  EXPECT_GE(w.IndexOf("Loaded interstitial ad"), 0);
  SoundManager::NrClickuri = 7;
  r.Arm();
  w.interstitial->Show();
  EXPECT_EQ(w.Count("Showing interstitial ad"), 1);
  // An ad that really appears sets the click counter back to 0. The tests for no fill and for a
  // failed show rely on the opposite.
  EXPECT_EQ(SoundManager::NrClickuri, 0);
  EXPECT_EQ(r.closes, 0);
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "interstitial");
  w.Frames(3);
  ASSERT_NE(w.engine.world().Find("AdOverlay/Close"), nullptr);
  EXPECT_EQ(r.closes, 0);

  // The tap's frame: the SDK thread raises the closed event before the
  // frame's update, which starts the close sequence.
  w.Click("AdOverlay/Close");
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "none");
  EXPECT_EQ(w.Count("Closed interstitial ad"), 1);
  EXPECT_EQ(w.Count("Ad closed"), 1);
  EXPECT_LT(w.IndexOf("Closed interstitial ad"), w.IndexOf("Ad closed"));
  // Closing alone makes no request. The sequence waits two frames, and the checks after each frame
  // would catch it running early.
  EXPECT_EQ(w.Requests("interstitial").size(), 1u);
  w.Frames(1);
  EXPECT_EQ(w.Requests("interstitial").size(), 1u);
  EXPECT_EQ(r.closes, 0);
  w.Frames(1);  // two frames after "Ad closed": a new request, then the action
  EXPECT_EQ(w.Requests("interstitial").size(), 2u);
  EXPECT_EQ(r.closes, 1);
  // The inner search starts at "Ad closed" and so skips the request that loaded the ad just shown.
  EXPECT_LT(w.IndexOf("Ad closed"), w.IndexOf("Requesting interstitial ad...", w.IndexOf("Ad closed")));
  EXPECT_FALSE(AdInterstitial::OnInterstitialClose);
  EXPECT_EQ(w.engine.world().Find("AdOverlay"), nullptr);
  // Long enough for the new ad to load, and for a second run of the action to be noticed if there
  // were one.
  w.Wait(2.0);
  EXPECT_EQ(r.closes, 1);
  EXPECT_TRUE(w.interstitial->ad && w.interstitial->ad->IsLoaded());
}

TEST(AdInterstitialFlow, NoFillRunsTheActionAtOnceAndRetriesAfterSixSeconds) {
  Ready r(GameClock(/*fill=*/0.0));
  AdsWorld& w = r.w;
  EXPECT_EQ(w.Count("Failed to load interstitial ad (No fill.)"), 1);
  EXPECT_EQ(w.Count("Timing out interstitial ad..."), 1);
  SoundManager::NrClickuri = 7;
  r.Arm();
  w.interstitial->Show();
  EXPECT_EQ(w.Count("No interstitial ad to show"), 1);
  EXPECT_EQ(r.closes, 1);
  // Nothing was shown, so the clicks counted so far are kept.
  EXPECT_EQ(SoundManager::NrClickuri, 7);
  EXPECT_FALSE(AdInterstitial::OnInterstitialClose);
  // A request during the pause does nothing.
  w.interstitial->Request();
  EXPECT_EQ(w.Requests("interstitial").size(), 1u);
  // The load failed at about 0.3 s and the pause lasts 6 s. It is still on at 5.5 s and has ended
  // by 6.5 s, when the retry has been sent.
  w.Wait(5.0);
  EXPECT_EQ(w.Count("Finish timeout for interstitial ad"), 0);
  w.Wait(1.0);
  EXPECT_EQ(w.Count("Finish timeout for interstitial ad"), 1);
  EXPECT_EQ(w.Requests("interstitial").size(), 2u);
  EXPECT_LT(w.IndexOf("Finish timeout for interstitial ad"),
            w.IndexOf("Requesting interstitial ad...", w.IndexOf("Finish timeout for interstitial ad")));
}

TEST(AdInterstitialFlow, AdsOffRunsTheActionAtOnceWithoutARequestOrALogLine) {
  AdsWorld w;
  // Stored before the manager is built, so advertising is already off when Initialize runs and no
  // request is made.
  eng::Prefs::SetInt("AdsOn", 0);
  w.BuildManager();
  w.manager->Initialize();
  int closes = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  const auto before = w.logs.Lines().size();
  w.interstitial->Show();
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(w.logs.Lines().size(), before);
  EXPECT_TRUE(eng::ads::AdsSimulation::Requests().empty());
  // The counter is not reset, as it would be by an ad that was shown.
  EXPECT_EQ(SoundManager::NrClickuri, 4);
  EXPECT_FALSE(AdInterstitial::OnInterstitialClose);
}

TEST(AdInterstitialFlow, StillLoadingRunsTheActionAtOnceAndTheAdServesALaterShow) {
  AdsWorld w;
  w.BuildManager();
  w.manager->Initialize();
  int closes = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  // No frame has passed since Initialize, so the ad is still loading. The caller must not be left
  // waiting for it, and the action runs inside this call.
  w.interstitial->Show();
  EXPECT_EQ(w.Count("No interstitial ad to show"), 1);
  EXPECT_EQ(closes, 1);
  w.Wait(0.5);
  w.interstitial->Show();
  EXPECT_EQ(w.Count("Showing interstitial ad"), 1);
  // The early Show did not replace the ad that was loading: the single request serves the second
  // Show.
  EXPECT_EQ(w.Requests("interstitial").size(), 1u);
}

TEST(AdInterstitialFlow, OnlyTheLastStoredActionRunsAndAnEmptySlotRunsNothing) {
  Ready r;
  AdsWorld& w = r.w;
  int first = 0;
  int second = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++first; };
  w.interstitial->Show();
  // The slot is read when the ad closes, not when it is shown, so an action stored while the ad is
  // up takes the place of the earlier one.
  AdInterstitial::OnInterstitialClose = [&] { ++second; };
  w.Frames(1);
  w.Click("AdOverlay/Close");
  w.Frames(4);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  // Lets the ad requested by the close sequence load, so that the next Show has something to
  // present.
  w.Wait(0.5);
  w.interstitial->Show();  // nothing in the slot
  w.Frames(1);
  w.Click("AdOverlay/Close");
  w.Frames(4);
  EXPECT_EQ(second, 1);
  EXPECT_FALSE(AdInterstitial::OnInterstitialClose);
}

TEST(AdInterstitialFlow, AFailedShowStillRunsTheActionAndRequestsAFreshAd) {
  // Every load succeeds and every show fails, so the failure can come only from the show.
  Ready r(GameClock(1.0, 0.3, /*showFail=*/1.0));
  AdsWorld& w = r.w;
  r.Arm();
  w.interstitial->Show();
  // The failure arrives as an event, so inside Show the outcome is still open and the action must
  // wait.
  EXPECT_EQ(r.closes, 0);
  w.Frames(1);
  EXPECT_EQ(w.Count("Failed to show interstitial ad (The ad could not be shown.)"), 1);
  // The action and the new request follow in the frame that reports the failure, without the
  // two-frame wait of a normal close.
  EXPECT_EQ(r.closes, 1);
  EXPECT_EQ(w.Requests("interstitial").size(), 2u);
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "none");
}

TEST(AdInterstitialFlow, AFailedShowLeavesTheClickCounterAsItWas) {
  Ready r(GameClock(1.0, 0.3, /*showFail=*/1.0));
  AdsWorld& w = r.w;
  SoundManager::NrClickuri = 7;
  r.Arm();
  w.interstitial->Show();
  SoundManager::CountClick();  // a click while the show was under way counts too
  w.Frames(1);
  ASSERT_EQ(w.Count("Failed to show interstitial ad (The ad could not be shown.)"), 1);
  // 7 clicks plus the one made during the show give 8. A counter set to 0 at the start, or put
  // back to a saved 7, would lose clicks.
  EXPECT_EQ(SoundManager::NrClickuri, 8) << "nothing was shown: the next transition may still show one";
}

TEST(AdInterstitialFlow, NoPlacementRunsTheActionAtOnceAndClearsTheSlot) {
  AdsWorld w;
  EXPECT_EQ(AdMob::Interstitial(), nullptr);
  int closes = 0;
  AdInterstitial::OnInterstitialClose = [&] { ++closes; };
  // Serves a caller that finds no interstitial placement: the stored action still runs, inside the
  // call, and the slot is left empty.
  AdInterstitial::RunCloseNow();
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(AdInterstitial::OnInterstitialClose);
}

TEST(AdInterstitialFlow, AReplacedAdRaisesNothingAndTheFieldNeverHoldsADestroyedAd) {
  AdsWorld w;
  w.BuildManager();
  w.manager->Initialize();
  // A weak pointer does not keep the replaced ad alive. It may be freed or merely marked
  // destroyed, and the check below accepts both.
  std::weak_ptr<eng::ads::InterstitialAd> old = w.interstitial->ad;
  w.interstitial->Request();  // replaces the loading ad
  EXPECT_TRUE(old.expired() || old.lock()->IsDestroyed());
  w.Wait(0.5);
  EXPECT_EQ(w.Count("Loaded interstitial ad"), 1);
  // Advertising switched off: the ad is destroyed and the field cleared.
  AdMob::AdsOn(false);
  w.interstitial->Request();
  // Request with advertising off is what clears the field; a destroyed ad must not remain in it.
  EXPECT_EQ(w.interstitial->ad, nullptr);
}

TEST(AdInterstitialFlow, TheBackKeyClosesTheAdAndNeverReachesTheGame) {
  Ready r;
  AdsWorld& w = r.w;
  r.Arm();
  w.interstitial->Show();
  w.Frames(1);
  bool gameSawBack = false;
  // Stands for a game script that listens for the back key, and notes whether the key was visible
  // in its Update.
  struct BackWatcher : eng::Behaviour {
    bool* saw = nullptr;
    void Update() override {
      if (eng::Input::GetBackDown()) *saw = true;
    }
  };
  eng::GameObject* o = w.engine.world().CreateObject("Watcher");
  o->SetActive(false);
  // Not a registered component: built by hand.
  auto watcher = std::make_unique<BackWatcher>();
  // Must be set before the object is made active, since Update writes through this pointer.
  watcher->saw = &gameSawBack;
  o->AddComponent(std::move(watcher));
  o->SetActive(true);
  w.engine.PushEvent({eng::InputEvent::Type::Back, {}});
  // The ad and the watcher both run in this frame. The key closes the ad and must be gone by the
  // time scripts look at the input.
  w.Frames(1);
  EXPECT_FALSE(gameSawBack);
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "none");
  w.Frames(3);
  EXPECT_EQ(r.closes, 1);
  // With no ad up the game gets the key again.
  w.engine.PushEvent({eng::InputEvent::Type::Back, {}});
  w.Frames(1);
  EXPECT_TRUE(gameSawBack);
}

TEST(AdInterstitialFlow, AnAdDestroyedWhileOnScreenStillRunsTheCloseActionOnce) {
  Ready r;
  AdsWorld& w = r.w;
  r.Arm();
  w.interstitial->Show();
  w.Frames(1);
  ASSERT_EQ(eng::ads::AdsSimulation::FullScreen(), "interstitial");
  // The manager starts again (advertising switched off): the ad is destroyed.
  AdMob::AdsOn(false);
  // Destroys the ad while it is on screen, so no tap will ever close it. The caller still waits
  // for its action, which has to run all the same.
  w.interstitial->Request();
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "none");
  w.Frames(4);
  EXPECT_EQ(r.closes, 1);
  EXPECT_EQ(w.engine.world().Find("AdOverlay"), nullptr);
  // Further frames give a doubled close event the chance to show itself; the count has to stay at
  // 1.
  w.Frames(4);
  EXPECT_EQ(r.closes, 1);
}
