// The game's scenes on the virtual clock with no screen at all, for benchmarks
// of game logic: the build's assets and scene list, the log kept quiet.
#pragma once

#include <memory>
#include <string>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/EventSystem.h"

struct SceneGame {
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};

  SceneGame() {
    eng::Logger::SetStderr(false);
    eng::Resources::SetRoot(GS_TEST_ASSET_DIR);
    eng::EventSystem::Reset();
    eng::SceneManager::Reset();
    eng::SceneManager::LoadSceneList(std::string(GS_TEST_ASSET_DIR) + "/scenes");
  }
  ~SceneGame() {
    engine.world().UnloadScene();
    eng::SceneManager::Reset();
    eng::Logger::Clear();
  }
  SceneGame(const SceneGame&) = delete;
  SceneGame& operator=(const SceneGame&) = delete;

  void Open(const std::string& scene) {
    eng::SceneManager::LoadNow(engine.world(), scene);
    engine.Frame();
  }
  // A tap at the centre of o and the frame that handles it.
  void Click(eng::GameObject* o) {
    const eng::Vec2 p = o->WorldRect().Center();
    engine.PushEvent({eng::InputEvent::Type::PointerDown, p});
    engine.PushEvent({eng::InputEvent::Type::PointerUp, p});
    engine.Frame();
  }
};
