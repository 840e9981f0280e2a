// [Engine][Lifetime] what happens to pointers, handlers and loads when objects
// go away: references read as null, handlers that build on dying objects leave
// nothing behind, unloads end, and a failing scene load leaves the frame going.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "platform/loop/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Graphic.h"
#include "support/CountingRenderer.h"

namespace {

// Holds one reference of each kind a scene field can carry.
class Holder : public eng::Behaviour {
 public:
  // A single pointer and a list, to objects and to components: the tests check that all four forms
  // are cleared.
  eng::GameObject* target = nullptr;
  std::vector<eng::GameObject*> targets;
  Holder* peer = nullptr;
  std::vector<Holder*> peers;

  static void Reflect(eng::TypeBuilder<Holder>& t) {
    t.Field("target", &Holder::target);
    t.Field("targets", &Holder::targets);
    t.Field("peer", &Holder::peer);
    t.Field("peers", &Holder::peers);
  }
};

// A custom field whose parser fails with something other than a scene error.
class Fragile : public eng::Behaviour {
 public:
  static void Reflect(eng::TypeBuilder<Fragile>& t) {
    // Throws whatever the value is, so a scene only has to contain the key "explode" to make its
    // load fail halfway.
    t.Custom("explode", [](eng::Component*, const eng::JsonValue&, eng::LoadContext&) {
      throw std::length_error("parser gave up");
    });
  }
};

// Runs code from its disable and destroy callbacks (not registered: added by code).
class Hook : public eng::Behaviour {
 public:
  std::function<void(Hook&)> onDisable, onDestroy;
  // Shows whether the component still gets its frames after something else has died or thrown.
  int updates = 0;
  void Update() override { ++updates; }
  void OnDisable() override {
    // Calling an empty std::function throws, so a Hook without handlers must skip the call; many
    // are added that way.
    if (onDisable) onDisable(*this);
  }
  void OnDestroy() override {
    if (onDestroy) onDestroy(*this);
  }
};

// A graphic whose drawing fails.
class BrokenGraphic : public eng::Graphic {
 public:
  void Draw(eng::Renderer&) override { throw std::runtime_error("no pen"); }
};

}  // namespace

// The anonymous namespace is closed so that the macro expands at global scope; both classes stay
// visible within this file. Registration lets scene files name them as a component "type".
GS_REGISTER_COMPONENT(Holder);
GS_REGISTER_COMPONENT(Fragile);

namespace {

class WorldLifetime : public ::testing::Test {
 protected:
  // Members are built in this order, and world is bound from engine, so engine must stay above it.
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  eng::World& world = engine.world();
  eng::ScopedLogCapture logs;
};

TEST_F(WorldLifetime, ReferencesToAFreedObjectAndItsComponentsReadAsNull) {
  eng::GameObject* keep = world.CreateObject("Keep");
  auto* holder = keep->AddComponent<Holder>();
  eng::GameObject* doomed = world.CreateObject("Doomed");
  // The component sits on a child, so clearing the peer references also shows that destroying a
  // parent takes its children's components along.
  auto* doomedHolder = doomed->CreateChild("Child")->AddComponent<Holder>();
  holder->target = doomed;
  holder->targets = {doomed, keep};
  holder->peer = doomedHolder;
  holder->peers = {doomedHolder, holder};
  engine.Frame();

  eng::Destroy(doomed);
  EXPECT_EQ(holder->target, doomed);  // still there until the end of the frame
  engine.Frame();
  EXPECT_EQ(holder->target, nullptr);
  // A freed entry becomes null in its place and is not erased, so the list keeps its length and
  // the position of keep does not shift.
  EXPECT_EQ(holder->targets, (std::vector<eng::GameObject*>{nullptr, keep}));
  EXPECT_EQ(holder->peer, nullptr);
  EXPECT_EQ(holder->peers, (std::vector<Holder*>{nullptr, holder}));
}

TEST_F(WorldLifetime, ASurvivorsReferenceIntoAnUnloadedSceneReadsAsNull) {
  eng::GameObject* manager = world.CreateObject("Manager");
  // Moves the manager out of the reach of UnloadScene; it is the one survivor counted at the end.
  eng::DontDestroyOnLoad(manager);
  auto* holder = manager->AddComponent<Holder>();
  auto* sceneHolder = world.CreateObject("Panel")->AddComponent<Holder>();
  holder->peer = sceneHolder;
  holder->target = sceneHolder->gameObject();
  sceneHolder->target = manager;  // a scene object pointing at a survivor is fine

  // No frame runs between the unload and the checks, so the references must already be null when
  // UnloadScene returns.
  world.UnloadScene();
  EXPECT_EQ(holder->peer, nullptr);
  EXPECT_EQ(holder->target, nullptr);
  EXPECT_EQ(world.survivors().size(), 1u);
}

TEST_F(WorldLifetime, ComponentsAndChildrenAddedToADyingObjectGoWithIt) {
  eng::GameObject* doomed = world.CreateObject("Doomed");
  // AddComponent takes ownership and hands back a base pointer; the cast is valid because the
  // object passed in is a Hook.
  auto* hook = static_cast<Hook*>(doomed->AddComponent(std::make_unique<Hook>()));
  // Zero stands for "the destroy handler never ran"; the ASSERT below catches that before the id
  // is looked up.
  std::uint64_t lateChild = 0;
  // Enough components to move the object's component list while it is walked.
  hook->onDisable = [](Hook& h) {
    // The added Hooks carry no handlers of their own, so adding them does not set off further
    // additions.
    for (int i = 0; i < 16; ++i) h.gameObject()->AddComponent(std::make_unique<Hook>());
  };
  hook->onDestroy = [&lateChild](Hook& h) {
    eng::GameObject* child = h.gameObject()->CreateChild("Late");
    child->AddComponent(std::make_unique<Hook>());
    // Keeps the id and not the pointer, because the child is freed before the test checks for it.
    lateChild = child->id();
  };
  eng::GameObject* other = world.CreateObject("Other");
  auto* otherHook = static_cast<Hook*>(other->AddComponent(std::make_unique<Hook>()));
  engine.Frame();

  eng::Destroy(doomed);
  engine.Frame();
  ASSERT_NE(lateChild, 0u);
  EXPECT_EQ(world.FindById(lateChild), nullptr);
  EXPECT_EQ(world.FindById(other->id()), other);
  // With one disable call, the first Hook, the 16 added late and the one on the late child make 18
  // components that must be gone, leaving 1.
  EXPECT_EQ(world.liveComponentCount(), 1u);  // only Other's
  const int before = otherHook->updates;
  engine.Frame();
  EXPECT_EQ(otherHook->updates, before + 1);
}

TEST_F(WorldLifetime, AnUnloadWhoseDestroyHandlersKeepCreatingObjectsEnds) {
  // The handler refers to itself by reference and gives each new object a copy, so every destroyed
  // object makes exactly one more. The unload can end only by giving up after some number of
  // rounds.
  std::function<void(Hook&)> respawn = [&](Hook&) {
    auto* next = static_cast<Hook*>(eng::World::Current()->CreateObject("Again")->AddComponent(std::make_unique<Hook>()));
    next->onDestroy = respawn;
  };
  auto* first = static_cast<Hook*>(world.CreateObject("First")->AddComponent(std::make_unique<Hook>()));
  first->onDestroy = respawn;

  world.UnloadScene();
  ASSERT_EQ(world.sceneObjects().size(), 1u);  // the last one made stays, alive and valid
  bool logged = false;
  for (const auto& l : logs.Lines()) logged = logged || l.find("kept creating objects") != std::string::npos;
  EXPECT_TRUE(logged);
  // Alive and valid means the world still knows it and it still works.
  eng::GameObject* last = world.sceneObjects().front().get();
  EXPECT_EQ(last->name(), "Again");
  EXPECT_EQ(world.FindById(last->id()), last);
  EXPECT_TRUE(last->activeInHierarchy());
  auto* hook = last->GetComponent<Hook>();
  ASSERT_NE(hook, nullptr);
  // The last object outlives this test body, since the fixture's engine is destroyed later. Its
  // handler refers to the local respawn, so it must be dropped before that goes out of scope.
  hook->onDestroy = nullptr;
  const int updates = hook->updates;
  engine.Frame();
  engine.Frame();
  // Asks for one update over two frames, so the test does not fix the frame in which a late object
  // starts updating.
  EXPECT_GE(hook->updates, updates + 1);
}

TEST_F(WorldLifetime, TheGuiForgetsARendererOrMeasureThatIsDestroyed) {
  auto renderer = std::make_unique<testsupport::CountingRenderer>();
  engine.SetRenderer(renderer.get());
  engine.Frame();
  EXPECT_EQ(eng::Gui::renderer, renderer.get());
  // Swapping renderers between frames must not leave the GUI on the old one.
  engine.SetRenderer(nullptr);
  EXPECT_EQ(eng::Gui::renderer, nullptr);

  engine.SetRenderer(renderer.get());
  engine.Frame();
  // The engine still holds the raw pointer here, so only the renderer's own destruction can have
  // cleared the GUI's pointer. SetRenderer(nullptr) then drops the engine's pointer before another
  // frame could use it.
  renderer.reset();
  EXPECT_EQ(eng::Gui::renderer, nullptr);
  engine.SetRenderer(nullptr);

  {
    // The block ends the measure's life while it is still the one set in the GUI.
    eng::FixedTextMeasure measure;
    eng::Gui::SetMeasure(&measure);
  }
  eng::TextStyle style;
  EXPECT_GT(eng::Gui::Measure().Width("abc", style), 0.f);  // the fallback, not a freed measure
}

TEST_F(WorldLifetime, AnExceptionFromDrawingIsLoggedAndTheFrameGoesOn) {
  testsupport::CountingRenderer renderer;
  engine.SetRenderer(&renderer);
  world.CreateObject("Broken")->AddComponent(std::make_unique<BrokenGraphic>());
  auto* after = static_cast<Hook*>(world.CreateObject("After")->AddComponent(std::make_unique<Hook>()));
  ASSERT_NO_THROW(engine.Frame());
  ASSERT_NO_THROW(engine.Frame());
  // Two frames give exactly two updates and two rendered frames, so the throwing graphic costs
  // neither the other objects nor the renderer a frame.
  EXPECT_EQ(after->updates, 2);
  EXPECT_EQ(renderer.frames, 2);
  bool logged = false;
  for (const auto& l : logs.Lines()) logged = logged || l.find("Exception in Draw") != std::string::npos;
  EXPECT_TRUE(logged);
  // The renderer is a local and dies before the fixture's engine, so the engine must let go of it
  // first.
  engine.SetRenderer(nullptr);
}

class SceneLoads : public WorldLifetime {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("gs_lifetime_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // The scene list, active scene and pending load are static, so they would otherwise carry over
    // into the next test.
    eng::SceneManager::Reset();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }
  std::filesystem::path dir;
};

TEST_F(SceneLoads, ALoadThatThrowsAnythingIsLoggedAndTheSceneStays) {
  Write("Good", R"({ "objects": [ { "name": "Here" } ] })");
  Write("Odd", R"({ "objects": [ { "name": "X", "components": [ { "type": "Fragile", "explode": 1 } ] } ] })");
  eng::SceneManager::SetSceneList(dir.string(), {"Good", "Odd"});
  // LoadNow takes effect at once, while LoadScene only leaves a request that the next Frame
  // carries out.
  eng::SceneManager::LoadNow(world, "Good");
  eng::SceneManager::LoadScene("Odd");
  ASSERT_NO_THROW(engine.Frame());
  // The name and the object are both checked: a failed load must neither switch the active scene
  // nor empty it.
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Good");
  EXPECT_NE(eng::FindObject("Here"), nullptr);
  bool logged = false;
  for (const auto& l : logs.Lines())
    logged = logged || (l.find("Scene load failed") != std::string::npos && l.find("parser gave up") != std::string::npos);
  EXPECT_TRUE(logged);
}

TEST_F(SceneLoads, TwoRequestsInOneFrameLoadOnlyTheLast) {
  Write("A", R"({ "objects": [ { "name": "InA", "components": [ { "type": "Holder" } ] } ] })");
  Write("B", R"({ "objects": [ { "name": "InB" } ] })");
  Write("C", R"({ "objects": [ { "name": "InC" } ] })");
  eng::SceneManager::SetSceneList(dir.string(), {"A", "B", "C"});
  eng::SceneManager::LoadNow(world, "A");
  eng::SceneManager::LoadScene("B");
  // Replaces the pending request for B instead of queuing behind it.
  eng::SceneManager::LoadScene("C");
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "C");
  EXPECT_NE(eng::FindObject("InC"), nullptr);
  EXPECT_EQ(eng::FindObject("InA"), nullptr);
  EXPECT_EQ(eng::FindObject("InB"), nullptr);
  EXPECT_FALSE(eng::SceneManager::hasPendingLoad());
  // A second frame shows that B was not merely put off until after C.
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "C");
}

}  // namespace
