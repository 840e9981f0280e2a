// The SDK thread raising events while the main thread runs frames (real-time
// SDK clock). These are the tests ThreadSanitizer watches (make test TSAN=1);
// they wait on outcomes with generous real-time limits, never on timing.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "AdsTestSupport.h"

using adstest::AdsWorld;
namespace ads = eng::ads;

namespace {

ads::AdsConfig RealClock(double fill, double latency) {
  ads::AdsConfig c;
  c.fill = fill;
  c.latency = latency;
  c.rewardSeconds = 0.1;
  c.clock = ads::AdsClock::Real;
  c.seed = 3;
  return c;
}

// Runs frames until `done` or the time limit; false on the limit.
template <class F>
bool FramesUntil(AdsWorld& w, F done, double limitSeconds = 60.0) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(limitSeconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return false;
    w.Frames(1);
    std::this_thread::yield();
  }
  return true;
}

}  // namespace

TEST(AdsThreads, InterstitialCyclesWithEventsRaisedDuringFramesRunEachCloseActionOnce) {
  AdsWorld w(RealClock(0.6, 0.002));
  w.BuildManager();
  w.interstitial->timeoutSeconds = 0.2f;
  w.banner->timeoutSeconds = 0.2f;
  w.manager->Initialize();
  w.banner->Hidden(false);
  int shows = 0;
  int closes = 0;
  int missed = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    const int before = closes;
    AdInterstitial::OnInterstitialClose = [&] { ++closes; };
    if (w.interstitial->ad && w.interstitial->ad->IsLoaded()) {
      ++shows;
      w.interstitial->Show();
      ASSERT_TRUE(FramesUntil(w, [&] { return w.engine.world().Find("AdOverlay/Close") != nullptr; }));
      w.Click("AdOverlay/Close");
      ASSERT_TRUE(FramesUntil(w, [&] { return closes > before; }));
    } else {
      ++missed;
      w.interstitial->Show();  // nothing loaded: the action runs at once
    }
    EXPECT_EQ(closes, before + 1);
    EXPECT_FALSE(AdInterstitial::OnInterstitialClose);
    // Let the next ad (or the retry after a failure) come in while frames run.
    ASSERT_TRUE(FramesUntil(w, [&] { return w.interstitial->ad && w.interstitial->ad->IsLoaded(); }));
  }
  EXPECT_EQ(closes, 12);
  EXPECT_EQ(shows + missed, 12);
  EXPECT_GT(shows, 0);
  EXPECT_EQ(w.Count("Closed interstitial ad"), shows);
  EXPECT_EQ(w.Count("Ad closed"), shows);
}

TEST(AdsThreads, BannerLoadsAndFailuresDuringFramesSettleOnTheMainThread) {
  AdsWorld w(RealClock(0.5, 0.001));
  w.BuildManager();
  w.banner->timeoutSeconds = 0.05f;
  w.manager->Initialize();
  w.banner->Hidden(false);
  ASSERT_TRUE(FramesUntil(w, [&] { return w.Count("Loaded banner ad") >= 1; }));
  // The SDK shows the view as it loads; the placement takes its height in its next frame.
  ASSERT_TRUE(FramesUntil(w, [&] { return ads::AdsSimulation::BannerVisible() && AdBanner::bannerHeight > 0.f; }));
  // Requests that replace views while their answers are on the way.
  for (int i = 0; i < 50; ++i) {
    w.banner->Request();
    w.Frames(1);
  }
  ASSERT_TRUE(FramesUntil(w, [&] { return ads::AdsSimulation::BannerVisible(); }));
  EXPECT_FALSE(w.banner->Hidden());
}

TEST(AdsThreads, DestroyedAdsNeverCallBackWhileOthersAreRaised) {
  AdsWorld w(RealClock(1.0, 0.0));
  std::atomic<int> afterDestroy{0};
  std::atomic<int> live{0};
  std::vector<std::shared_ptr<ads::InterstitialAd>> keep;
  for (int i = 0; i < 200; ++i) {
    auto ad = std::make_shared<ads::InterstitialAd>("unit");
    auto destroyed = std::make_shared<std::atomic<bool>>(false);
    const bool doomed = i % 2 == 0;
    ad->OnAdLoaded += [&, destroyed, doomed] {
      if (destroyed->load()) ++afterDestroy;
      if (!doomed) ++live;
    };
    ad->LoadAd(ads::AdRequest::Builder().Build());
    if (doomed) {
      ad->Destroy();
      *destroyed = true;
    } else {
      keep.push_back(ad);
    }
    if (i % 10 == 0) w.Frames(1);
  }
  ASSERT_TRUE(FramesUntil(w, [&] { return live.load() == 100; }));
  EXPECT_EQ(afterDestroy.load(), 0);
}

TEST(AdsThreads, HandlersHandOffSceneWorkToTheMainThread) {
  AdsWorld w(RealClock(1.0, 0.001));
  eng::GameObject* target = w.engine.world().CreateObject("Target");
  const std::uint64_t id = target->id();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> wrongThread{0};
  int ran = 0;
  auto ad = std::make_shared<ads::RewardedAd>("unit");
  ad->OnAdLoaded += [&, id] {
    eng::MainThread::Post([&, id] {
      if (std::this_thread::get_id() != mainThread) ++wrongThread;
      if (eng::GameObject* o = eng::World::Current()->FindById(id)) o->SetActive(false);
      ++ran;
    });
  };
  ad->LoadAd(ads::AdRequest::Builder().Build());
  ASSERT_TRUE(FramesUntil(w, [&] { return ran == 1; }));
  EXPECT_FALSE(target->activeSelf());
  EXPECT_EQ(wrongThread.load(), 0);
}

TEST(AdsThreads, RewardedEarnAndCloseDuringFrames) {
  AdsWorld w(RealClock(1.0, 0.001));
  w.BuildManager();
  w.manager->Initialize();
  int completed = 0;
  w.reward->OnRewardComplete = [&] { ++completed; };
  w.reward->Request();
  ASSERT_TRUE(FramesUntil(w, [&] { return w.reward->ad && w.reward->ad->IsLoaded(); }));
  w.reward->Show();
  ASSERT_TRUE(FramesUntil(w, [&] { return w.engine.world().Find("AdOverlay/Close") != nullptr; }));
  ASSERT_TRUE(FramesUntil(w, [&] { return completed == 1; }));
  w.Click("AdOverlay/Close");
  ASSERT_TRUE(FramesUntil(w, [&] { return w.Count("Reward ad closed") == 1 && w.Requests("rewarded").size() == 2; }));
  EXPECT_EQ(completed, 1);
}
