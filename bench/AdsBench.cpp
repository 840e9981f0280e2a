// What advertising adds to a frame: the makeup studio drawn headless on the
// software renderer at 540 x 960, once with no ads at all, once with the ad
// manager, a visible test banner with its black strip, and a request waiting
// on the SDK thread. The two are timed in alternating blocks of frames so
// load from elsewhere on the machine hits them alike; the counters are the
// median frame times and "ratio" is ads over no ads (1.00 = no cost).
// The "Hidden" pair keeps the banner hidden: the manager, the placements, the
// SDK's per-frame step and the waiting request, without the banner's pixels.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "ads/AdBanner.h"
#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "ads/AdReward.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/resources/Resources.h"
#include "HeadlessDesktop.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"

namespace {

constexpr int kBlock = 96;

struct Studio : HeadlessDesktop {
  eng::GameObject* ads = nullptr;
  AdBanner* banner = nullptr;
  AdReward* reward = nullptr;

  bool Setup(benchmark::State& state, bool drawEveryFrame) {
    eng::Logger::SetStderr(false);
    if (!Open(state)) return false;
    renderer->SetSkipUnchangedFrames(!drawEveryFrame);
    if (!eng::SceneManager::LoadSceneList(std::string(GS_TEST_ASSET_DIR) + "/scenes")) {
      state.SkipWithError("no scene list (are the build's assets there?)");
      return false;
    }
    eng::SceneManager::LoadNow(engine->world(), "Makeup");
    for (int i = 0; i < 4; ++i) engine->Frame();
    return true;
  }

  // The manager with a loaded, visible banner, and a rewarded request that
  // stays on its way for the whole block.
  bool AddAds(benchmark::State& state, bool bannerVisible) {
    eng::ads::AdsConfig c;
    c.latency = 0.0;
    eng::ads::AdsSimulation::Configure(c);
    ads = engine->world().CreateObject("AdMob");
    banner = ads->AddComponent<AdBanner>();
    AdInterstitial* interstitial = ads->AddComponent<AdInterstitial>();
    reward = ads->AddComponent<AdReward>();
    AdMob* manager = ads->AddComponent<AdMob>();
    manager->banner = banner;
    manager->interstital = interstitial;
    manager->Initialize();
    banner->Hidden(false);
    for (int i = 0; i < 3; ++i) engine->Frame();
    c.latency = 1e6;
    eng::ads::AdsSimulation::Configure(c);
    reward->Request();
    if (!bannerVisible) banner->Hidden(true);
    // Settled: the frames after a change of what is drawn are not what we measure.
    for (int i = 0; i < 3; ++i) engine->Frame();
    if (eng::ads::AdsSimulation::BannerVisible() != bannerVisible || eng::ads::AdsSimulation::PendingEvents() == 0) {
      state.SkipWithError("the banner did not show, or no request is waiting");
      return false;
    }
    return true;
  }

  void RemoveAds() {
    eng::Destroy(ads);
    engine->Frame();
    ads = nullptr;
    eng::ads::AdsSimulation::Reset();
    AdMob::ResetStatics();
    for (int i = 0; i < 3; ++i) engine->Frame();
  }

  // Each frame's time, so a blink or a sparkle in one block does not count
  // against that block's variant (the medians are compared).
  void TimeBlock(std::vector<double>& out) {
    for (int i = 0; i < kBlock; ++i) {
      const auto t0 = std::chrono::steady_clock::now();
      engine->Frame();
      out.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
    }
  }

  ~Studio() {
    engine.reset();
    desktop.reset();
    eng::SceneManager::Reset();
    eng::ads::AdsSimulation::Reset();
    AdMob::ResetStatics();
  }
};

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

void Compare(benchmark::State& state, bool drawEveryFrame, bool bannerVisible) {
  eng::ScopedPrefs prefs;
  eng::ads::AdsSimulation::Reset();
  Studio s;
  if (!s.Setup(state, drawEveryFrame)) return;
  std::vector<double> plain;
  std::vector<double> withAds;
  for (auto _ : state) {
    s.TimeBlock(plain);
    state.PauseTiming();
    const bool ok = s.AddAds(state, bannerVisible);
    state.ResumeTiming();
    if (!ok) return;
    s.TimeBlock(withAds);
    state.PauseTiming();
    s.RemoveAds();
    state.ResumeTiming();
  }
  const double a = Median(withAds);
  const double p = Median(plain);
  state.counters["no_ads_ms"] = p * 1e3;
  state.counters["ads_ms"] = a * 1e3;
  state.counters["ratio"] = p > 0 ? a / p : 0;
}

// Every frame drawn in full.
void BM_AdsFrameOverNoAds(benchmark::State& state) { Compare(state, true, true); }
BENCHMARK(BM_AdsFrameOverNoAds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The studio left alone: unchanged frames are not drawn again, with or without the banner.
void BM_AdsIdleFrameOverNoAds(benchmark::State& state) { Compare(state, false, true); }
BENCHMARK(BM_AdsIdleFrameOverNoAds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AdsHiddenBannerFrameOverNoAds(benchmark::State& state) { Compare(state, true, false); }
BENCHMARK(BM_AdsHiddenBannerFrameOverNoAds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_AdsHiddenBannerIdleFrameOverNoAds(benchmark::State& state) { Compare(state, false, false); }
BENCHMARK(BM_AdsHiddenBannerIdleFrameOverNoAds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
BENCHMARK_MAIN();
