// Small scene folders for the transition tests: a scene list of tiny scenes
// written to a temporary folder, and the game-wide values put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdInterstitial.h"
#include "ads/AdMob.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/scene/SceneManager.h"
#include "settings/AgeData.h"
#include "settings/SoundManager.h"
#include "shell/Tranzition.h"
#include "support/GameHarness.h"
#include "support/RunGame.h"

namespace shell_test {

// Scenes "From" (index 0) and "To" (index 1), plus any added; "To" is empty.
class TinyScenes {
 public:
  TinyScenes() { Add("To", R"({ "objects": [ { "name": "Arrived" } ] })"); }
  void Add(const std::string& name, const std::string& text) {
    dir_.Write(name + ".json", text);
    names_.push_back(name);
  }
  // "From" goes first so that it has build index 0.
  void UseWithFrom(const std::string& fromText) {
    dir_.Write("From.json", fromText);
    std::vector<std::string> names{"From"};
    names.insert(names.end(), names_.begin(), names_.end());
    eng::SceneManager::SetSceneList(dir_.Path(), names);
  }

 private:
  TempDir dir_;
  std::vector<std::string> names_;
};

// The age gate's values, put back as at the start of a run.
class AgeDataReset : public AgeData {
 public:
  static void Reset() {
    isActive_ = false;
    age_ = 0;
    isUnderage_ = false;
  }
};

inline eng::ads::AdsConfig GameClockAds() {
  eng::ads::AdsConfig c;
  c.clock = eng::ads::AdsClock::Game;
  return c;
}

// A fresh simulated ad network on game time for the test, and the statics the
// transitions and the first scene touch put back as they were.
class SavedShellState {
 public:
  SavedShellState() : ads_(GameClockAds()) {}
  ~SavedShellState() {
    AdMob::ResetStatics();
    AdInterstitial::OnInterstitialClose = nullptr;
    AgeDataReset::Reset();
    SoundManager::ActiveAds = activeAds_;
    SoundManager::NrClickuri = clicks_;
    Tranzition::SceneIDs = sceneIds_;
    Tranzition::AdIsPlayng = adIsPlayng_;
    Tranzition::Nrs = nrs_;
  }

 private:
  eng::ads::ScopedAdsSimulation ads_;
  bool activeAds_ = SoundManager::ActiveAds;
  int clicks_ = SoundManager::NrClickuri;
  int sceneIds_ = Tranzition::SceneIDs;
  bool adIsPlayng_ = Tranzition::AdIsPlayng;
  int nrs_ = Tranzition::Nrs;
};

// Frames until the active scene is `scene`; -1 when it is not reached within `limit`.
inline int FramesUntilScene(GameHarness& game, const std::string& scene, int limit) {
  for (int n = 1; n <= limit; ++n) {
    game.Frames(1);
    if (eng::SceneManager::GetActiveSceneName() == scene) return n;
  }
  return -1;
}

}  // namespace shell_test
