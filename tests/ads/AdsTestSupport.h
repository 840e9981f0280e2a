// A first scene of our own for the advertising tests: one surviving object
// "AdMob" with the manager and the three placements, on the real engine with a
// virtual clock, a fresh ads simulation, in-memory preferences and a log
// capture. The simulation's clock is game time, so every run is the same.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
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
#include "platform/core/MainThread.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "settings/AgeData.h"
#include "settings/SoundManager.h"

namespace adstest {

// The age gate's values, set the way the age gate sets them.
class TestAge : public AgeData {
 public:
  static void SetUnderage(bool underage) {
    isUnderage_ = underage;
    age_ = underage ? 10 : 30;
  }
};

inline void ResetAdStatics() {
  AdMob::ResetStatics();
  AdBanner::bannerHeight = 0.f;
  AdInterstitial::OnInterstitialClose = nullptr;
  SoundManager::ActiveAds = true;
  SoundManager::NrClickuri = 4;
  TestAge::SetUnderage(false);
  eng::MainThread::Clear();
}

inline eng::ads::AdsConfig GameClock(double fill = 1.0, double latency = 0.3, double showFail = 0.0) {
  eng::ads::AdsConfig c;
  c.fill = fill;
  c.latency = latency;
  c.showFail = showFail;
  c.clock = eng::ads::AdsClock::Game;
  return c;
}

class AdsWorld {
 public:
  explicit AdsWorld(const eng::ads::AdsConfig& config = GameClock())
      : sim_(config), engine(std::make_unique<eng::VirtualClock>()) {
    ResetAdStatics();
    eng::Resources::SetRoot(GS_TEST_ASSET_DIR);
    eng::EventSystem::Reset();
    eng::SceneManager::Reset();
  }
  ~AdsWorld() {
    engine.world().UnloadScene();
    for (eng::GameObject* o : Survivors()) eng::Destroy(o);
    engine.world().FlushDestroyed();
    eng::SceneManager::Reset();
    ResetAdStatics();
  }
  AdsWorld(const AdsWorld&) = delete;
  AdsWorld& operator=(const AdsWorld&) = delete;

  // The manager object of the first scene, surviving loads, wired up.
  AdMob* BuildManager(bool initializeOnStart = false, bool testAds = true) {
    eng::GameObject* o = engine.world().CreateObject("AdMob");
    banner = o->AddComponent<AdBanner>();
    interstitial = o->AddComponent<AdInterstitial>();
    reward = o->AddComponent<AdReward>();
    banner->adUnitId = "ca-app-pub-1111111111111111/1111111111";
    interstitial->adUnitId = "ca-app-pub-1111111111111111/2222222222";
    reward->adUnitId = "ca-app-pub-1111111111111111/3333333333";
    // AddComponent runs Awake at once, so the manager's editor values go in
    // through a disabled object.
    o->SetActive(false);
    manager = o->AddComponent<AdMob>();
    manager->appID = "ca-app-pub-1111111111111111~1111111111";
    manager->banner = banner;
    manager->interstital = interstitial;
    manager->dontDestroyOnLoad = true;
    manager->initializeOnStart = initializeOnStart;
    manager->testAds = testAds;
    o->SetActive(true);
    return manager;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 24.0 + 0.999)); }

  std::vector<eng::GameObject*> Survivors() {
    std::vector<eng::GameObject*> out;
    for (const auto& o : engine.world().survivors()) out.push_back(o.get());
    return out;
  }

  // Index of the first log line equal to `line` at or after `from`, or -1.
  int IndexOf(const std::string& line, int from = 0) const {
    const auto lines = logs.Lines();
    for (int i = std::max(0, from); i < static_cast<int>(lines.size()); ++i)
      if (lines[i] == line) return i;
    return -1;
  }
  int Count(const std::string& line) const {
    const auto lines = logs.Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::vector<eng::ads::RecordedRequest> Requests(const std::string& kind) const {
    std::vector<eng::ads::RecordedRequest> out;
    for (auto& r : eng::ads::AdsSimulation::Requests())
      if (r.kind == kind) out.push_back(r);
    return out;
  }

  // A tap at the centre of the active object at path (fails the test without one).
  bool Click(const std::string& path) {
    eng::GameObject* o = engine.world().Find(path);
    if (!o) {
      ADD_FAILURE() << "no active object at '" << path << "'";
      return false;
    }
    const eng::Vec2 p = o->WorldRect().Center();
    engine.PushEvent({eng::InputEvent::Type::PointerDown, p});
    engine.PushEvent({eng::InputEvent::Type::PointerUp, p});
    engine.Frame();
    return true;
  }

  eng::ScopedLogCapture logs;
  eng::ScopedPrefs prefs;

 private:
  eng::ads::ScopedAdsSimulation sim_;

 public:
  eng::Engine engine;
  AdMob* manager = nullptr;
  AdBanner* banner = nullptr;
  AdInterstitial* interstitial = nullptr;
  AdReward* reward = nullptr;
};

}  // namespace adstest
