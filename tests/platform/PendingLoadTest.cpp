// [Engine][Scene] a scene load or unload asked for from inside a frame step
// (Update, a sequence, a click list, OnGUI, Awake) waits for the start of the
// next frame instead of freeing objects that the frame is still walking.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unistd.h>

#include "platform/headless/InputDriver.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"

namespace {

// Does what a test asks from the callback the test names.
class LoadTrigger : public eng::Behaviour {
 public:
  static inline std::function<void()> action;
  std::string when;  // "Update", "Sequence", "OnGUI", "Awake"
  int updates = 0;

  void Awake() override {
    if (when == "Awake") Fire();
  }
  void Start() override {
    if (when == "Sequence") StartCoroutine(Later());
  }
  void Update() override {
    ++updates;
    if (when == "Update") Fire();
  }
  void OnGUI() override {
    if (when == "OnGUI") Fire();
  }
  void Click() { Fire(); }

  static void Reflect(eng::TypeBuilder<LoadTrigger>& t) {
    t.Field("when", &LoadTrigger::when);
    t.Method("Click", &LoadTrigger::Click);
  }

 private:
  void Fire() {
    if (action) action();
  }
  eng::Task Later() {
    co_await eng::NextFrame{};
    Fire();
    // Still running on an object of the scene it asked to leave.
    updates += gameObject()->name().empty() ? 0 : 1;
  }
};
GS_REGISTER_COMPONENT(LoadTrigger);

// Touches its own object every frame, after the trigger in the update walk.
class LoadBystander : public eng::Behaviour {
 public:
  static inline int seen = 0;
  void Update() override { seen += gameObject()->activeInHierarchy() ? 1 : 0; }
  void OnGUI() override { seen += gameObject()->name().empty() ? 0 : 1; }
};
GS_REGISTER_COMPONENT(LoadBystander);

class PendingLoad : public ::testing::Test {
 protected:
  PendingLoad() : engine(std::make_unique<eng::VirtualClock>()) {
    dir = std::filesystem::temp_directory_path() / ("gs_pending_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    Write("Second", R"({ "objects": [ { "name": "Arrived" } ] })");
    eng::SceneManager::Reset();
    eng::SceneManager::SetSceneList(dir.string(), {"First", "Second"});
  }
  ~PendingLoad() override {
    LoadTrigger::action = nullptr;
    engine.world().UnloadScene();
    eng::SceneManager::Reset();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
  // The first scene: the trigger between two bystanders, and a button whose
  // click list calls the trigger.
  void WriteFirst(const std::string& when) {
    Write("First", R"({ "objects": [
      { "name": "Before", "components": [ { "type": "LoadBystander" } ] },
      { "name": "Logic", "components": [ { "type": "LoadTrigger", "when": ")" + when + R"(" } ] },
      { "name": "After", "components": [ { "type": "LoadBystander" } ] },
      { "name": "Btn", "rect": [0, 0, 200, 200], "components": [ { "type": "Image" },
        { "type": "Button", "onClick": [ { "target": "Logic", "component": "LoadTrigger", "method": "Click" } ] } ] }
    ] })");
  }
  bool Logged(const std::string& part) const {
    for (const auto& l : logs.Lines())
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::filesystem::path dir;
  eng::ScopedLogCapture logs;
  eng::Engine engine;
};

struct Case {
  const char* when;    // the callback that asks
  bool click;          // asked through a button's click list
  bool unloadOnly;     // World::UnloadScene instead of a load
};

const Case kCases[] = {
    {"Update", false, false}, {"Sequence", false, false}, {"", true, false},
    {"OnGUI", false, false},  {"Update", false, true},    {"", true, true},
};

TEST_F(PendingLoad, ALoadFromInsideAFrameWaitsForTheNextFrame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(std::string(c.click ? "click list" : c.when) + (c.unloadOnly ? ", unload" : ", load"));
    eng::Logger::Clear();
    WriteFirst(c.when);
    eng::SceneManager::LoadNow(engine.world(), "First");
    eng::World& world = engine.world();
    engine.Frame();  // Start (the sequence begins)
    LoadTrigger::action = [&world, unload = c.unloadOnly] {
      if (unload) world.UnloadScene();
      else eng::SceneManager::LoadNow(world, "Second");
    };
    LoadBystander::seen = 0;
    // The request is made somewhere in this frame (a tap's, for a click list).
    eng::InputDriver input(engine);
    if (c.click) input.TapObject("Btn");
    else engine.Frame();
    EXPECT_TRUE(Logged(c.unloadOnly ? "Scene unload asked for during a frame"
                                    : "Scene load of 'Second' asked for during a frame"));
    if (!c.click) {
      // The rest of the frame ran on the scene it started with...
      EXPECT_NE(world.Find("Before"), nullptr);
      EXPECT_NE(world.Find("After"), nullptr);
      EXPECT_GT(LoadBystander::seen, 0);
      EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "First");
      LoadTrigger::action = nullptr;
      engine.Frame();  // ...and the load happens at the start of the next one.
    }
    // A click is handled with the frame's input, before its load step, so the
    // click list finishes first and the load happens in the same frame.
    EXPECT_EQ(world.Find("Logic"), nullptr);
    EXPECT_EQ(world.Find("Before"), nullptr);
    if (c.unloadOnly) {
      EXPECT_TRUE(world.sceneObjects().empty());
    } else {
      EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Second");
      EXPECT_NE(world.Find("Arrived"), nullptr);
    }
    LoadTrigger::action = nullptr;
    world.UnloadScene();
    eng::SceneManager::Reset();
  }
}

TEST_F(PendingLoad, ALoadFromAwakeDuringALoadWaitsForTheNextFrame) {
  WriteFirst("Awake");
  LoadTrigger::action = [this] { eng::SceneManager::LoadNow(engine.world(), "Second"); };
  eng::SceneManager::LoadScene("First");
  engine.Frame();
  // The first scene was built whole; the second waits.
  EXPECT_NE(engine.world().Find("After"), nullptr);
  EXPECT_TRUE(eng::SceneManager::hasPendingLoad());
  LoadTrigger::action = nullptr;
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Second");
  EXPECT_EQ(engine.world().Find("After"), nullptr);
}

TEST_F(PendingLoad, OutsideAFrameLoadAndUnloadAreImmediate) {
  WriteFirst("Update");
  eng::SceneManager::LoadNow(engine.world(), "First");
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "First");
  EXPECT_NE(engine.world().Find("Logic"), nullptr);
  EXPECT_FALSE(eng::World::InFrameStep());
  engine.world().UnloadScene();
  EXPECT_TRUE(engine.world().sceneObjects().empty());
  EXPECT_FALSE(engine.world().hasPendingUnload());
  EXPECT_FALSE(Logged("asked for during a frame"));
}

TEST_F(PendingLoad, ApplyPendingFromGameCodeDoesNothingInsideAFrame) {
  WriteFirst("Update");
  eng::SceneManager::LoadNow(engine.world(), "First");
  engine.Frame();
  eng::World& world = engine.world();
  LoadTrigger::action = [&world] {
    eng::SceneManager::LoadScene("Second");
    eng::SceneManager::ApplyPending(world);
  };
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "First");
  EXPECT_NE(world.Find("After"), nullptr);
  LoadTrigger::action = nullptr;
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Second");
}

}  // namespace
