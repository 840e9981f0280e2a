// The simulated ads SDK on its own: threads, latency in game time, the
// request log and its state shape, destroyed ads, and the knobs.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "AdsTestSupport.h"
#include "platform/headless/GameState.h"
#include "platform/services/Application.h"

using adstest::AdsWorld;
using adstest::GameClock;
namespace ads = eng::ads;

TEST(AdsSdk, EventsComeFromTheSdkThreadAfterTheLatencyInGameTime) {
  AdsWorld w(GameClock(1.0, 0.5));
  // Both values are written on the SDK thread and read here, so they have to be atomic.
  std::atomic<bool> loaded{false};
  std::atomic<std::thread::id> raisedOn{};
  auto ad = std::make_shared<ads::InterstitialAd>("unit");
  ad->OnAdLoaded += [&] {
    // The id is stored before the flag, so whoever sees loaded as true also sees the thread that
    // raised the event.
    raisedOn = std::this_thread::get_id();
    loaded = true;
  };
  w.Frames(1);  // game time 0 published
  ad->LoadAd(ads::AdRequest::Builder().Build());
  EXPECT_FALSE(ad->IsLoaded());
  // 0.5 s is twelve frames of 1/24 s: nothing before the frame that reaches it.
  w.Frames(11);
  EXPECT_FALSE(loaded.load());
  w.Frames(1);
  EXPECT_TRUE(loaded.load());
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_NE(raisedOn.load(), std::this_thread::get_id());
}

TEST(AdsSdk, WithoutAThreadTheFrameThatReachesAnEventRaisesItOnTheMainThread) {
  ads::AdsConfig config = GameClock(1.0, 0.5);
  // With this clock the frame loop raises the due events itself and no thread takes part.
  config.clock = ads::AdsClock::Frame;
  AdsWorld w(config);
  // Plain variables are enough here, because the handler runs on the thread that reads them.
  int loaded = 0;
  std::thread::id raisedOn{};
  auto ad = std::make_shared<ads::InterstitialAd>("unit");
  ad->OnAdLoaded += [&] {
    raisedOn = std::this_thread::get_id();
    ++loaded;
  };
  w.Frames(1);
  ad->LoadAd(ads::AdRequest::Builder().Build());
  // The same frames as with the SDK thread: nothing before the twelfth.
  w.Frames(11);
  EXPECT_EQ(loaded, 0);
  // The answer is queued by LoadAd and counts as pending until the frame that raises it.
  EXPECT_EQ(ads::AdsSimulation::PendingEvents(), 1u);
  w.Frames(1);
  EXPECT_EQ(loaded, 1);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(raisedOn, std::this_thread::get_id());
  EXPECT_EQ(ads::AdsSimulation::PendingEvents(), 0u);
}

// The browser build has no threads: the frame loop raises the events itself,
// at the same frame a thread would have, and the whole interstitial cycle
// (load, show, close) logs the same lines.
TEST(AdsSdk, WithoutAThreadAWholeInterstitialCycleRunsFromTheFrameLoop) {
  ads::AdsConfig config = GameClock(1.0, 0.5);
  config.clock = ads::AdsClock::Frame;
  AdsWorld w(config);
  bool loaded = false;
  bool closed = false;
  std::thread::id raisedOn{};
  auto ad = std::make_shared<ads::InterstitialAd>("unit");
  ad->OnAdLoaded += [&] {
    raisedOn = std::this_thread::get_id();
    loaded = true;
  };
  // No thread is involved, so this runs inside a later Frames call and not during the close
  // itself.
  ad->OnAdClosed += [&] { closed = true; };
  w.Frames(1);
  ad->LoadAd(ads::AdRequest::Builder().Build());
  w.Frames(11);
  EXPECT_FALSE(loaded);
  w.Frames(1);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(raisedOn, std::this_thread::get_id());
  ad->Show();
  w.Frames(1);
  ASSERT_EQ(ads::AdsSimulation::FullScreen(), "interstitial");
  // The return value says that an ad was there to close. The closed event is queued and raised by
  // the next frame.
  EXPECT_TRUE(ads::AdsSimulation::CloseFullScreen());
  w.Frames(1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(ads::AdsSimulation::PendingEvents(), 0u);
}

TEST(AdsSdk, InitializeAnswersFromTheSdkThread) {
  AdsWorld w(GameClock(1.0, 0.1));
  std::atomic<int> calls{0};
  // A ready answer adds 1 and one that is not ready adds 100. A total of exactly 1 therefore means
  // a single call with a ready status; two calls would give 2 or more.
  ads::MobileAds::Initialize("ca-app-pub-0000000000000000~0000000000",
                             [&](const ads::InitializationStatus& s) { calls += s.ready ? 1 : 100; });
  EXPECT_FALSE(ads::MobileAds::IsInitialized());
  w.Wait(0.2);
  EXPECT_EQ(calls.load(), 1);
  EXPECT_TRUE(ads::MobileAds::IsInitialized());
}

TEST(AdsSdk, ADestroyedAdRaisesNothingAndCannotBeLoadedAgain) {
  AdsWorld w(GameClock(1.0, 0.1));
  std::atomic<int> events{0};
  auto banner = std::make_shared<ads::BannerView>("unit", ads::AdSize::Banner, ads::AdPosition::Bottom);
  banner->OnAdLoaded += [&] { ++events; };
  banner->LoadAd(ads::AdRequest::Builder().Build());
  // Destroyed before the 0.1 s latency has passed, while the answer is still on its way.
  banner->Destroy();
  w.Wait(0.5);
  EXPECT_EQ(events.load(), 0);
  EXPECT_FALSE(ads::AdsSimulation::BannerVisible());
  banner->LoadAd(ads::AdRequest::Builder().Build());
  // The refused load leaves a log line but no request entry, so the count stays at the first one.
  EXPECT_EQ(ads::AdsSimulation::Requests().size(), 1u);
  EXPECT_EQ(w.Count("Ads: LoadAd on a destroyed ad is ignored"), 1);
}

TEST(AdsSdk, ALaterLoadOfTheSameAdDropsTheEarlierAnswer) {
  AdsWorld w(GameClock(1.0, 0.2));
  std::atomic<int> loads{0};
  auto ad = std::make_shared<ads::RewardedAd>("unit");
  ad->OnAdLoaded += [&] { ++loads; };
  ad->LoadAd(ads::AdRequest::Builder().Build());
  // Two frames are about 0.083 s, well inside the 0.2 s latency, so the first answer is still
  // pending when the second load replaces it.
  w.Frames(2);
  ad->LoadAd(ads::AdRequest::Builder().Build());
  w.Wait(1.0);
  EXPECT_EQ(loads.load(), 1);
}

TEST(AdsSdk, DestroyWaitsForAHandlerThatIsRunning) {
  ads::AdsConfig c = GameClock(1.0, 0.0);
  // Events must not depend on frames here: the main thread waits inside this test and runs none,
  // so the SDK thread follows real time.
  c.clock = ads::AdsClock::Real;
  AdsWorld w(c);
  std::atomic<bool> inside{false};
  std::atomic<bool> release{false};
  std::atomic<bool> finished{false};
  auto ad = std::make_shared<ads::InterstitialAd>("unit");
  ad->OnAdLoaded += [&] {
    inside = true;
    while (!release.load()) std::this_thread::yield();
    finished = true;
  };
  ad->LoadAd(ads::AdRequest::Builder().Build());
  while (!inside.load()) std::this_thread::yield();
  // The release has to come from another thread, because the main thread will be blocked inside
  // Destroy. The short sleep gives Destroy time to meet the handler while it is still running.
  std::thread releaser([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    release = true;
  });
  // Must not return while the handler runs: the handler uses locals of this test, and a caller may
  // free its own data right after Destroy.
  ad->Destroy();
  EXPECT_TRUE(finished.load());  // Destroy returned only after the handler ended
  // A thread that is still joinable when its object is destroyed ends the program, so it is joined
  // before the test returns.
  releaser.join();
}

TEST(AdsSdk, TheRequestLogKeepsEveryFieldInOrder) {
  AdsWorld w;
  ads::RequestConfiguration rc;
  // This tag is the general setting. The banner request carries none of its own and takes it over.
  rc.tagForChildDirectedTreatment = ads::TagForChildDirectedTreatment::True;
  ads::MobileAds::SetRequestConfiguration(rc);
  auto b = std::make_shared<ads::BannerView>("b-unit", ads::AdSize::Banner, ads::AdPosition::Bottom);
  auto i = std::make_shared<ads::InterstitialAd>("i-unit");
  auto r = std::make_shared<ads::RewardedAd>("r-unit");
  // The configuration's tag applies when the request has none; the request's own wins.
  b->LoadAd(ads::AdRequest::Builder().AddExtra("max_ad_content_rating", "G").Build());
  i->LoadAd(ads::AdRequest::Builder().TagForChildDirectedTreatment(false).AddExtra("npa", "1").Build());
  // The same key is added twice: the later value replaces the earlier, so the log holds one npa
  // entry with the value 1.
  r->LoadAd(ads::AdRequest::Builder().AddExtra("npa", "0").AddExtra("npa", "1").Build());
  const auto log = ads::AdsSimulation::Requests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].kind, "banner");
  EXPECT_EQ(log[0].unit, "b-unit");
  EXPECT_TRUE(log[0].childDirected);
  EXPECT_EQ(log[0].maxAdContentRating, "G");
  EXPECT_EQ(log[1].kind, "interstitial");
  EXPECT_FALSE(log[1].childDirected);
  // The rating is taken from the request's extra. This request has none, so the field is empty.
  EXPECT_EQ(log[1].maxAdContentRating, "");
  EXPECT_EQ(log[2].kind, "rewarded");
  ASSERT_EQ(log[2].extras.size(), 1u);
  EXPECT_EQ(log[2].extras[0].second, "1");
}

TEST(AdsSdk, StateWritesTheRequestsInTheShapeOutsideChecksRead) {
  AdsWorld w;
  w.BuildManager();
  // The age must be set before Initialize, because the banner and interstitial requests are built
  // there from the age at that moment.
  adstest::TestAge::SetUnderage(true);
  w.manager->Initialize();
  w.banner->Hidden(false);
  w.Wait(0.5);
  const auto state = nlohmann::json::parse(eng::GameState::ToJson());
  ASSERT_TRUE(state.contains("ads"));
  const auto& a = state["ads"];
  ASSERT_TRUE(a["requests"].is_array());
  // The banner and the interstitial. No rewarded ad is in the list, as nothing here asked for one.
  ASSERT_EQ(a["requests"].size(), 2u);
  const auto& first = a["requests"][0];
  EXPECT_EQ(first["kind"], "banner");
  EXPECT_EQ(first["unit"], "ca-app-pub-3940256099942544/6300978111");
  EXPECT_EQ(first["childDirected"], true);
  EXPECT_EQ(first["maxAdContentRating"], "G");
  // The extras are written as a JSON object keyed by name, so the comparison does not depend on
  // their order.
  EXPECT_EQ(first["extras"], (nlohmann::json{{"max_ad_content_rating", "G"}, {"npa", "1"}}));
  EXPECT_EQ(a["requests"][1]["kind"], "interstitial");
  EXPECT_EQ(a["bannerVisible"], true);
  EXPECT_EQ(a["fullScreen"], "none");
  w.interstitial->Show();
  // Read without a frame in between: the state reports the ad as full screen as soon as Show
  // returns.
  const auto showing = nlohmann::json::parse(eng::GameState::ToJson());
  EXPECT_EQ(showing["ads"]["fullScreen"], "interstitial");
}

TEST(AdsSdk, OptionsParseOverTheDefaults) {
  struct Case {
    const char* text;
    bool ok;
    // Compared only for text that parses; the zeros in the failing rows have no meaning.
    double fill, latency, showFail;
  };
  // A knob left out keeps its default, and spaces around names and values are skipped. Numbers
  // must be plain decimals, so hexadecimal, exponent, plus sign, nan and inf are refused, although
  // common number parsers accept them. The seed has to fit 32 unsigned bits: 4294967295 passes and
  // one more fails.
  const Case cases[] = {
      {"fill=1,latency=0.3,showfail=0", true, 1, 0.3, 0},
      {"fill=0.5", true, 0.5, 0.3, 0},
      {" latency = 2 , showfail=1 ", true, 1, 2, 1},
      {"", true, 1, 0.3, 0},
      {"fill=2", false, 0, 0, 0},
      {"fill=-1", false, 0, 0, 0},
      {"latency=abc", false, 0, 0, 0},
      {"latency=", false, 0, 0, 0},
      {"colour=red", false, 0, 0, 0},
      {"fill", false, 0, 0, 0},
      {"latency=nan", false, 0, 0, 0},
      {"showfail=0x1", false, 0, 0, 0},
      {"latency=1e1", false, 0, 0, 0},
      {"latency=+1", false, 0, 0, 0},
      {"latency=inf", false, 0, 0, 0},
      {"seed=1.5", false, 0, 0, 0},
      {"seed=4294967296", false, 0, 0, 0},
      {"seed=4294967295,fill=.5", true, 0.5, 0.3, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ads::AdsConfig config;
    std::string error;
    const bool ok = ads::AdsSimulation::ParseOptions(c.text, config, error);
    EXPECT_EQ(ok, c.ok) << error;
    if (ok) {
      EXPECT_DOUBLE_EQ(config.fill, c.fill);
      EXPECT_DOUBLE_EQ(config.latency, c.latency);
      EXPECT_DOUBLE_EQ(config.showFail, c.showFail);
    } else {
      EXPECT_NE(error.find("--ads"), std::string::npos);
      // A refused text must leave the configuration as it was, so fill still has its default of 1.
      EXPECT_DOUBLE_EQ(config.fill, 1.0);  // untouched
    }
  }
  // The bounds are written as the numbers they are.
  ads::AdsConfig config;
  // The message is compared in full, so that the upper bound appears with all its digits and not
  // in a rounded or exponent form.
  std::string error;
  EXPECT_FALSE(ads::AdsSimulation::ParseOptions("seed=1.5", config, error));
  EXPECT_EQ(error, "--ads: seed must be a whole number from 0 to 4294967295");
}

TEST(AdsSdk, TheConfigurationFileSetsTheKnobsAndBadValuesAreSkipped) {
  eng::ScopedLogCapture logs;
  eng::ScopedConfig scoped;
  eng::Application::LoadConfigText(
      R"({"ads": {"simulation": {"fill": 0.25, "latency": 1, "showFail": "often", "rewardSeconds": -3}}})", "test");
  const ads::AdsConfig c = ads::AdsSimulation::FromApplicationConfig(ads::AdsConfig{});
  // The two valid values are taken even though others in the same block are not: each knob is
  // judged by itself.
  EXPECT_DOUBLE_EQ(c.fill, 0.25);
  EXPECT_DOUBLE_EQ(c.latency, 1.0);
  // Text in place of a number and the negative time are both skipped. The defaults 0 and 5 remain,
  // and each skipped knob logs one line, which gives the 2 counted below.
  EXPECT_DOUBLE_EQ(c.showFail, 0.0);
  EXPECT_DOUBLE_EQ(c.rewardSeconds, 5.0);
  int skipped = 0;
  for (const auto& l : logs.Lines())
    if (l.rfind("Config: ads.simulation.", 0) == 0) ++skipped;
  EXPECT_EQ(skipped, 2);
}

TEST(AdsSdk, TheShippedConfigurationHasTheDefaults) {
  eng::ScopedConfig scoped;
  // Reads the real configuration file of the game's assets, so changing a knob there makes this
  // test fail.
  ASSERT_TRUE(eng::Application::LoadConfig(std::string(GS_TEST_ASSET_DIR) + "/config.json"));
  const ads::AdsConfig c = ads::AdsSimulation::FromApplicationConfig(ads::AdsConfig{});
  EXPECT_DOUBLE_EQ(c.fill, 1.0);
  EXPECT_DOUBLE_EQ(c.latency, 0.3);
  EXPECT_DOUBLE_EQ(c.showFail, 0.0);
}

TEST(AdsSdk, FillDrawsAreTheSameForTheSameSeed) {
  // Each run builds a new world with the given seed, so nothing but the seed can carry over from
  // one run to the next.
  auto run = [](std::uint32_t seed) {
    ads::AdsConfig c = GameClock(0.5, 0.0);
    c.seed = seed;
    AdsWorld w(c);
    std::string outcome;
    // Holds the ads until their results are read; without an owner they would be gone before the
    // answer arrives.
    std::vector<std::shared_ptr<ads::InterstitialAd>> keep;
    for (int i = 0; i < 16; ++i) {
      auto ad = std::make_shared<ads::InterstitialAd>("unit");
      ad->LoadAd(ads::AdRequest::Builder().Build());
      keep.push_back(ad);
    }
    w.Frames(2);
    // Writes one character per ad in the order of the requests, so equal strings mean equal draws
    // at every position.
    for (auto& ad : keep) outcome += ad->IsLoaded() ? '1' : '0';
    return outcome;
  };
  const std::string a = run(7);
  EXPECT_EQ(a, run(7));
  // A string of one repeated character would also be equal in both runs. Needing a 1 here and a 0
  // below shows that the fill really is drawn ad by ad.
  EXPECT_NE(a.find('1'), std::string::npos);
  EXPECT_NE(a.find('0'), std::string::npos);
}

TEST(AdsSdk, TheOverlayIsOnTopOfTheSceneForThePointer) {
  AdsWorld w(GameClock(1.0, 0.0));
  // A scene button under the ad's close button must not get the tap.
  eng::GameObject* under = w.engine.world().CreateObject("Under");
  // Covers the whole screen, so any tap the overlay let through would land on this object.
  under->rect = eng::Rect{0, 0, 1080, 1920};
  auto ad = std::make_shared<ads::InterstitialAd>("unit");
  std::atomic<int> closed{0};
  ad->OnAdClosed += [&] { ++closed; };
  ad->LoadAd(ads::AdRequest::Builder().Build());
  w.Frames(2);
  ad->Show();
  w.Frames(1);
  eng::GameObject* overlay = w.engine.world().Find("AdOverlay");
  ASSERT_NE(overlay, nullptr);
  // The point lies inside both rectangles, so the answer shows which of the two is in front.
  EXPECT_EQ(eng::EventSystem::HitTest(w.engine.world(), eng::Vec2{500, 1000}), overlay);
  EXPECT_EQ(w.Survivors().back(), overlay);
  w.Click("AdOverlay/Close");
  EXPECT_EQ(closed.load(), 1);
  // An ad is used up by being shown. The second Show below therefore puts nothing on the screen,
  // and another load would be needed first.
  EXPECT_FALSE(ad->IsLoaded());  // shown once
  ad->Show();
  w.Frames(1);
  EXPECT_EQ(ads::AdsSimulation::FullScreen(), "none");
}
