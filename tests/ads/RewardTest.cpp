// The rewarded placement: earning, closing early, not available, failures.
#include <gtest/gtest.h>

#include "AdsTestSupport.h"

using adstest::AdsWorld;
using adstest::GameClock;

namespace {

// The latency stays at 0.3 s, so a half-second wait after a request is enough for the answer in
// these tests.
eng::ads::AdsConfig RewardIn(double seconds, double fill = 1.0, double showFail = 0.0) {
  eng::ads::AdsConfig c = GameClock(fill, 0.3, showFail);
  c.rewardSeconds = seconds;
  return c;
}

// Only the completion action is emptied after it has run. The not-available action stays in place,
// so it can be counted over several shows. Both hold this object's address, so a Rewarded must not
// be moved.
struct Rewarded {
  explicit Rewarded(const eng::ads::AdsConfig& c = RewardIn(2.0)) : w(c) {
    w.BuildManager();
    w.manager->Initialize();
    w.reward->OnRewardComplete = [this] { ++completed; };
    w.reward->OnRewardNotAvailable = [this] { ++notAvailable; };
  }
  AdsWorld w;
  int completed = 0;
  int notAvailable = 0;
};

}  // namespace

// Initialize does not request a rewarded ad, so there is nothing to show here. Both calls report
// that, without a log line.
TEST(AdRewardFlow, ShowBeforeAnyRequestTellsTheCallerAndLogsNothing) {
  Rewarded r;
  const auto before = r.w.logs.Lines().size();
  r.w.reward->Show();
  r.w.reward->Show();
  EXPECT_EQ(r.notAvailable, 2);
  EXPECT_EQ(r.w.logs.Lines().size(), before);
}

TEST(AdRewardFlow, WatchedToTheEndTheCompletionRunsOnceTwoFramesAfterTheReward) {
  Rewarded r;
  AdsWorld& w = r.w;
  w.reward->Request();
  w.Wait(0.5);
  EXPECT_EQ(w.Count("Loaded reward ad"), 1);
  w.reward->Show();
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "rewarded");
  w.Frames(1);
  // The close button waits for the countdown.
  ASSERT_NE(w.engine.world().Find("AdOverlay"), nullptr);
  EXPECT_EQ(w.engine.world().Find("AdOverlay/Close"), nullptr);
  // The countdown blocks a close from code as well as the button.
  EXPECT_FALSE(eng::ads::AdsSimulation::CloseFullScreen());
  // The countdown lasts 2 s. After one frame and 1.5 s it is still running, and the next 0.6 s
  // take it past the end.
  w.Wait(1.5);
  EXPECT_EQ(w.Count("Reward earned"), 0);
  w.Wait(0.6);
  EXPECT_EQ(w.Count("Reward earned"), 1);
  ASSERT_NE(w.engine.world().Find("AdOverlay/Close"), nullptr);
  // The completion runs while the ad is still on screen: the reward event starts it, not the
  // close.
  w.Frames(2);
  EXPECT_EQ(r.completed, 1);
  EXPECT_FALSE(w.reward->OnRewardComplete);
  w.Click("AdOverlay/Close");
  EXPECT_EQ(w.Count("Reward ad closed"), 1);
  // Closing requests the next ad straight away, without the two-frame wait used by the
  // interstitial.
  EXPECT_EQ(w.Requests("rewarded").size(), 2u);
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "none");
  w.Wait(1.0);
  EXPECT_EQ(r.completed, 1);
  EXPECT_EQ(r.notAvailable, 0);
}

TEST(AdRewardFlow, TheCompletionWaitsTwoFramesAfterTheRewardEvent) {
  // With a countdown of zero the reward is due at the first frame, which lets the frames up to the
  // completion be counted one by one.
  Rewarded r(RewardIn(0.0));
  AdsWorld& w = r.w;
  w.reward->Request();
  w.Wait(0.5);
  w.reward->Show();
  w.Frames(1);  // countdown over: the reward event is queued
  w.Frames(1);  // raised; the completion sequence starts
  ASSERT_EQ(w.Count("Reward earned"), 1);
  EXPECT_EQ(r.completed, 0);
  w.Frames(1);
  EXPECT_EQ(r.completed, 0);
  w.Frames(1);
  EXPECT_EQ(r.completed, 1);
}

TEST(AdRewardFlow, AShowWhileTheAdIsOnScreenReportsNoAd) {
  Rewarded r;
  r.w.reward->Request();
  r.w.Wait(0.5);
  r.w.reward->Show();
  r.w.reward->Show();
  // The second call finds its ad already in use and reports it as not available. The ad on screen
  // is not disturbed.
  EXPECT_EQ(r.notAvailable, 1);
}

TEST(AdRewardFlow, LoadFailurePausesAndAShowMeanwhileSaysStillOnTimeout) {
  Rewarded r(RewardIn(2.0, /*fill=*/0.0));
  AdsWorld& w = r.w;
  w.reward->Request();
  w.Wait(0.5);
  EXPECT_EQ(w.Count("Failed to load reward ad:No fill."), 1);
  EXPECT_TRUE(w.reward->onTimeoutNow());
  w.reward->Show();
  EXPECT_EQ(w.Count("Still on timeout..."), 1);
  EXPECT_EQ(r.notAvailable, 1);
  w.reward->Request();
  // A request during the pause is ignored, so the log still holds the one that failed.
  EXPECT_EQ(w.Requests("rewarded").size(), 1u);
  // The pause began at about 0.3 s and ends near 6.3 s. This wait reaches 6.5 s, by which time the
  // retry has been sent.
  w.Wait(6.0);
  EXPECT_EQ(w.Requests("rewarded").size(), 2u);
}

TEST(AdRewardFlow, AFailedShowPausesWithoutTellingTheCaller) {
  Rewarded r(RewardIn(2.0, 1.0, /*showFail=*/1.0));
  AdsWorld& w = r.w;
  w.reward->Request();
  w.Wait(0.5);
  w.reward->Show();
  w.Frames(2);
  EXPECT_EQ(w.Count("Failed to show reward ad"), 1);
  // A caller that waits for one of the two actions hears nothing after a failed show. The
  // placement just pauses and requests again.
  EXPECT_EQ(r.notAvailable, 0);
  EXPECT_TRUE(w.reward->onTimeoutNow());
  w.Wait(6.0);
  EXPECT_EQ(w.Requests("rewarded").size(), 2u);
}

TEST(AdRewardFlow, AdsOffRequestsNothingAndEveryShowSaysNotAvailable) {
  AdsWorld w;
  eng::Prefs::SetInt("AdsOn", 0);
  w.BuildManager();
  w.manager->Initialize();
  int notAvailable = 0;
  w.reward->OnRewardNotAvailable = [&] { ++notAvailable; };
  w.reward->Request();
  w.reward->Show();
  // The request is dropped while advertising is off, and the show then reports straight to the
  // caller.
  EXPECT_TRUE(w.Requests("rewarded").empty());
  EXPECT_EQ(notAvailable, 1);
}

TEST(AdRewardFlow, AReplacedAdIsReleasedAndItsEventsNeverArrive) {
  Rewarded r;
  AdsWorld& w = r.w;
  w.reward->Request();
  // Keeps the replaced ad alive so that its state can be read after the placement has released it.
  std::shared_ptr<eng::ads::RewardedAd> first = w.reward->ad;
  w.reward->Request();
  EXPECT_TRUE(first->IsDestroyed());
  w.Wait(0.5);
  EXPECT_EQ(w.Count("Loaded reward ad"), 1);
}
