// Shared pieces of the sound, settings and dialog tests: a small world on a
// virtual clock built from scene text, taps and the back key through the real
// input path, recording doubles for the application and the platform bridge,
// and the game-wide values put back to their start-of-run state around each
// test.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Application.h"
#include "platform/services/Log.h"
#include "platform/services/PlatformBridge.h"
#include "platform/services/Prefs.h"
#include "platform/ui/EventSystem.h"
#include "ads/AdMob.h"
#include "settings/AgeData.h"
#include "settings/SoundManager.h"

namespace settingstest {

// Start-of-run values of the statics these tests touch.
inline void ResetGameWide() {
  SoundManager::ActiveAds = false;
  SoundManager::musicSource = nullptr;
  SoundManager::instance = nullptr;
  SoundManager::MusicVolume = 1.0f;
  SoundManager::SoundVolume = 1.0f;
  SoundManager::LinkRate.clear();
  SoundManager::LinkMore.clear();
  SoundManager::LinkPolicy.clear();
  SoundManager::NrClickuri = 4;
  SoundManager::CoafuraMakeup = 0;
  AdMob::ResetStatics();
  eng::Time::SetTargetFrameRate(60);
}

// Writes the age gate's values the way the age gate does.
struct AgeGateValues : AgeData {
  static void Set(bool active, int age, bool underage) {
    isActive_ = active;
    age_ = age;
    isUnderage_ = underage;
  }
};

class World : public ::testing::Test {
 protected:
  World() : engine(std::make_unique<eng::VirtualClock>()) {
    ResetGameWide();
    AgeGateValues::Set(false, 0, false);
    eng::EventSystem::Reset();
    eng::SceneManager::Reset();
  }
  ~World() override {
    engine.world().UnloadScene();
    eng::EventSystem::Reset();
    eng::SceneManager::Reset();
    AgeGateValues::Set(false, 0, false);
    ResetGameWide();
  }

  // Objects of a scene file's text, given as the "objects" list; then one frame.
  void Load(const std::string& objects) {
    auto scene = eng::SceneLoader::LoadText("{ \"objects\": [" + objects + "] }", "test scene");
    engine.world().AddSceneObjects(std::move(scene.objects));
    engine.Frame();
  }
  eng::GameObject* Find(const std::string& path) { return engine.world().Find(path); }
  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* o = Find(path);
    EXPECT_NE(o, nullptr) << "no active object at " << path;
    return o ? o->GetComponent<T>() : nullptr;
  }
  // A tap at the centre of the active object at path, and the frame that handles it.
  bool Click(const std::string& path) {
    eng::GameObject* o = Find(path);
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
  void Back() {
    engine.PushEvent({eng::InputEvent::Type::Back, {}});
    engine.Frame();
  }
  void Focus(bool gained) {
    engine.PushEvent({gained ? eng::InputEvent::Type::FocusGained : eng::InputEvent::Type::FocusLost, {}});
    engine.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  bool Active(const std::string& path) { return Find(path) != nullptr; }

  eng::ScopedLogCapture logs;
  eng::ScopedPrefs prefs;
  eng::ScopedApplication app;
  eng::ScopedPlatformBridge bridge;
  eng::ScopedConfig config;
  eng::Engine engine;
};

// A sound manager object with its music, as the scenes carry it.
inline std::string ManagerObject(const std::string& name = "SoundManager", bool ads = false) {
  return R"({ "name": ")" + name + R"(", "components": [
      { "type": "SoundManager", "activeteAds": )" + (ads ? "true" : "false") + R"( },
      { "type": "AudioSource", "clip": "Audio/music", "loop": true, "playOnAwake": true } ] })";
}

}  // namespace settingstest
