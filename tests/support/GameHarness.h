// GameHarness: the real engine on a virtual clock, for behaviour tests that
// load a real scene from the build's assets and play it the way a player would.
//
//   GameHarness game;
//   game.Open("Makeup");                 // loads and runs the first frame
//   game.Click("Canvas/Tabs/Ruj");       // press and release at its centre
//   game.Drag("Canvas/Scroll", {0, -300}); // press, move in steps, release
//   game.Back();                         // the device's back key
//   game.Key("ctrl+z");                  // a key as the window sends it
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
#include "support/Gestures.h"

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
  bool Click(const std::string& path) { return testsupport::Click(input, path); }

  // A press at the centre of the active object at path, moved by `by` in
  // `steps` frames, and released there, through real hit-testing.
  bool Drag(const std::string& path, eng::Vec2 by, int steps = 6) {
    return testsupport::Done(input.DragObject(path, by, steps), path);
  }
  void DragFrom(eng::Vec2 from, eng::Vec2 by, int steps = 6) { input.Drag(from, by, steps); }

  // The device's back key, and the frame that handles it.
  void Back() { input.Back(); }
  // A key as the window sends it ("Tab", "shift+Tab", "Return", "ctrl+z"),
  // and the frame that handles it.
  bool Key(const std::string& chord) { return testsupport::Key(input, chord); }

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
  eng::InputDriver input{engine};
};
