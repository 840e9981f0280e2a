// GameHarness: the real engine on a virtual clock, for behaviour tests that
// load a real scene from the build's assets and play it the way a player would.
//
//   GameHarness game;
//   game.Open("Makeup");                 // loads and runs the first frame
//   game.Click("Canvas/Tabs/Ruj");       // press and release at its centre
//   game.Drag("Canvas/Scroll", {0, -300}); // press, move in steps, release
//   game.Back();                         // the device's back key
//   EXPECT_TRUE(game.logs.Contains("2"));
//
// No window: nothing is drawn unless a test installs a renderer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/services/Prefs.h"
#include "platform/ui/EventSystem.h"

class GameHarness {
 public:
  GameHarness()
      : prefsStore(new eng::MemoryPrefsStore()),
        prefs(std::unique_ptr<eng::IPrefsStore>(prefsStore)),
        engine(std::make_unique<eng::VirtualClock>()) {
    eng::EventSystem::Reset();
    eng::SceneManager::Reset();
    eng::SceneManager::LoadSceneList(std::string(GS_TEST_ASSET_DIR) + "/scenes");
  }
  ~GameHarness() {
    engine.world().UnloadScene();
    eng::SceneManager::Reset();
    eng::EventSystem::Reset();
  }
  GameHarness(const GameHarness&) = delete;
  GameHarness& operator=(const GameHarness&) = delete;

  // Loads a scene of the scene list now and runs its first frame.
  void Open(const std::string& scene) {
    eng::SceneManager::LoadNow(engine.world(), scene);
    engine.Frame();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine.Frame();
  }
  // Whole frames of 1/24 s covering the time asked for.
  void Wait(double seconds) { Frames(static_cast<int>(seconds * 24.0 + 0.999)); }

  eng::GameObject* Find(const std::string& path) { return engine.world().Find(path); }

  // A tap at the centre of the active object at path, through real hit-testing,
  // and the frame that handles it. Fails the test when there is no such object.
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

  // A press at the centre of the active object at path, moved by `by` in
  // `steps` frames, and released there, through real hit-testing.
  bool Drag(const std::string& path, eng::Vec2 by, int steps = 6) {
    eng::GameObject* o = Find(path);
    if (!o) {
      ADD_FAILURE() << "no active object at '" << path << "'";
      return false;
    }
    DragFrom(o->WorldRect().Center(), by, steps);
    return true;
  }
  void DragFrom(eng::Vec2 from, eng::Vec2 by, int steps = 6) {
    if (steps < 1) steps = 1;
    engine.PushEvent({eng::InputEvent::Type::PointerDown, from});
    engine.Frame();
    eng::Vec2 at = from;
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      at = {from.x + by.x * t, from.y + by.y * t};
      engine.PushEvent({eng::InputEvent::Type::PointerMove, at});
      engine.Frame();
    }
    engine.PushEvent({eng::InputEvent::Type::PointerUp, at});
    engine.Frame();
  }

  // The device's back key, and the frame that handles it.
  void Back() {
    engine.PushEvent({eng::InputEvent::Type::Back, {}});
    engine.Frame();
  }

  template <class T>
  T* Get(const std::string& path) {
    eng::GameObject* o = Find(path);
    return o ? o->GetComponent<T>() : nullptr;
  }

  eng::ScopedLogCapture logs;
  // The in-memory preferences store, as the disk would hold it: what the last
  // save wrote (the frame loop saves at most once a second).
  eng::MemoryPrefsStore* prefsStore;
  eng::ScopedPrefs prefs;
  eng::Engine engine;
};
