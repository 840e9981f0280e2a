// [Engine][Lifetime] the one lifetime rule: a listener belongs to the component
// that added it and goes when that component's object is freed; a handle to a
// scene object reads null once the object is gone, also from a static and
// across a scene load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/loop/Engine.h"
#include "platform/core/Handle.h"
#include "platform/core/Subscription.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace {

// Listens to a button somewhere else and counts its clicks.
class Counter : public eng::Behaviour {
 public:
  int clicks = 0;
  // Hook that a test may set to run code from inside this component's own update; while empty,
  // Update does nothing.
  std::function<void(Counter&)> onUpdate;
  void Listen(eng::Button& button) {
    // Passing *this as the first argument names the owner whose lifetime bounds the listener. The
    // lambda holds a raw this, so a listener left behind after the counter is freed would write to
    // freed memory.
    button.onClick.AddListener(*this, [this] { ++clicks; });
  }
  void Update() override {
    if (onUpdate) onUpdate(*this);
  }
};

// A game-wide pointer at the live one, the way managers keep theirs.
class LiveKeeper : public eng::Behaviour {
 public:
  // Being static, it outlasts each scene, world and test, which is why it is a handle and not a
  // raw pointer.
  static inline eng::Handle<LiveKeeper> live;
  // The last one to wake wins: a second keeper simply replaces the first.
  void Awake() override { live = this; }
  static void Reflect(eng::TypeBuilder<LiveKeeper>&) {}
};
// Lets the scene files below name the type as "LiveKeeper". Counter is not registered, so tests
// add it as a ready-made instance.
GS_REGISTER_COMPONENT(LiveKeeper);

class Ownership : public ::testing::Test {
 protected:
  // The static is shared by the tests of one process, so it is cleared here. This body runs before
  // the engine member is destroyed.
  ~Ownership() override { LiveKeeper::live = nullptr; }
  eng::Button* MakeButton(const std::string& name) {
    return world.CreateObject(name)->AddComponent<eng::Button>();
  }
  Counter* MakeCounter(const std::string& name) {
    // The cast gives back the concrete type, which holds because the instance passed in is a
    // Counter.
    return static_cast<Counter*>(world.CreateObject(name)->AddComponent(std::make_unique<Counter>()));
  }

  // Must be declared before world, whose initializer calls engine.world().
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  eng::World& world = engine.world();
  eng::ScopedLogCapture logs;
};

// Two owners share one button, so the test can tell dropping one owner's listener from clearing
// the whole list.
TEST_F(Ownership, AListenerGoesWhenItsOwnersObjectIsFreed) {
  eng::Button* button = MakeButton("Button");
  Counter* counter = MakeCounter("Counter");
  Counter* other = MakeCounter("Other");
  counter->Listen(*button);
  other->Listen(*button);
  engine.Frame();
  button->Click();
  EXPECT_EQ(counter->clicks, 1);

  eng::Destroy(counter->gameObject());
  button->Click();  // marked, not yet freed: it still hears, as every engine object does
  EXPECT_EQ(counter->clicks, 2);
  engine.Frame();
  EXPECT_EQ(button->onClick.listenerCount(), 1u);  // only Other's is left
  button->Click();  // under ASan this would read freed memory if the listener stayed
  // Other heard all three clicks, while Counter stopped at the two made before its object was
  // freed.
  EXPECT_EQ(other->clicks, 3);
}

// The owner switches itself off and destroys itself from its own Update, while listening to two
// signals with different argument types. Being inactive at the frame end must not keep its
// listeners alive.
TEST_F(Ownership, AnOwnerDeactivatedAndDestroyedMidFrameDropsItsListenersAtTheFrameEnd) {
  eng::Button* button = MakeButton("Button");
  Counter* counter = MakeCounter("Counter");
  eng::Slider* slider = world.CreateObject("Slider")->AddComponent<eng::Slider>();
  counter->Listen(*button);
  slider->onValueChanged.AddListener(*counter, [counter](float) { ++counter->clicks; });
  engine.Frame();
  // Taken now because counter dangles after the next frame; the lookup by id needs no pointer.
  const std::uint64_t id = counter->gameObject()->id();
  counter->onUpdate = [](Counter& self) {
    self.gameObject()->SetActive(false);
    eng::Destroy(self.gameObject());
  };
  engine.Frame();
  EXPECT_EQ(world.FindById(id), nullptr);
  EXPECT_EQ(button->onClick.listenerCount(), 0u);
  EXPECT_EQ(slider->onValueChanged.listenerCount(), 0u);
  // Both calls would reach the freed counter if either listener had stayed, since the lambdas hold
  // raw pointers.
  button->Click();
  slider->SetValue(0.5f);
  engine.Frame();
}

// Owner and button are siblings under one panel and are freed in the same frame. Swapping which
// child holds which covers both cases: a listener whose signal has gone, and a signal whose
// listener has gone.
TEST_F(Ownership, AnOwnerAndTheButtonItListensToMayGoTogetherInEitherOrder) {
  for (bool ownerFirst : {true, false}) {
    SCOPED_TRACE(ownerFirst ? "owner first" : "button first");
    eng::GameObject* panel = world.CreateObject("Panel");
    eng::GameObject* a = panel->CreateChild("A");
    eng::GameObject* b = panel->CreateChild("B");
    auto* counter = static_cast<Counter*>((ownerFirst ? a : b)->AddComponent(std::make_unique<Counter>()));
    auto* button = (ownerFirst ? b : a)->AddComponent<eng::Button>();
    counter->Listen(*button);
    engine.Frame();
    eng::Destroy(panel);
    engine.Frame();
    // Each round must end with no components, so the second starts from an empty world.
    EXPECT_EQ(world.liveComponentCount(), 0u);
  }
}

// The owner outlives its buttons here, so its own list of subscriptions must shrink as they go, or
// it would grow for as long as the owner lives.
TEST_F(Ownership, AnOwnerListeningToShortLivedButtonsKeepsOnlyTheLiveSubscriptions) {
  Counter* counter = MakeCounter("Counter");
  engine.Frame();
  for (int round = 0; round < 50; ++round) {
    eng::GameObject* rows = world.CreateObject("Rows");
    for (int i = 0; i < 10; ++i) counter->Listen(*rows->CreateChild("Row")->AddComponent<eng::Button>());
    eng::Destroy(rows);
    engine.Frame();
  }
  // 50 rounds of 10 rows make 500 subscriptions. The bound of 20, two rounds' worth, leaves room
  // for dead entries to be cleared late but not to pile up.
  EXPECT_LE(counter->ownedSubscriptions(), 20u);
}

TEST_F(Ownership, ASubscriptionOutlivesItsSignalAndADroppedListenerIsSkippedMidCall) {
  // Declared outside the block so that it is still there after its signal is destroyed.
  eng::Subscription kept;
  {
    eng::Signal<int> signal;
    kept = signal.Subscribe([](int) {});
    EXPECT_TRUE(kept.active());
  }
  EXPECT_FALSE(kept.active());
  kept.Drop();  // nothing left to remove from

  eng::Signal<> signal;
  std::vector<std::string> calls;
  // Declared ahead of first, whose callback captures it by reference, and filled in only after
  // that.
  eng::Subscription second;
  eng::Subscription first = signal.Subscribe([&] {
    calls.push_back("first");
    second.Drop();
  });
  second = signal.Subscribe([&] { calls.push_back("second"); });
  eng::Subscription third = signal.Subscribe([&] { calls.push_back("third"); });
  signal.ForEach([](const auto& fn) { fn(); });
  // Second is dropped before the walk reaches it and is not called; third still is, so the removal
  // skips no neighbour.
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  EXPECT_EQ(signal.listenerCount(), 2u);
}

TEST_F(Ownership, AHandleReadsNullOnceItsObjectIsFreed) {
  Counter* counter = MakeCounter("Counter");
  eng::Handle<Counter> toComponent = counter;
  eng::Handle<eng::GameObject> toObject = counter->gameObject();
  EXPECT_EQ(toComponent, counter);
  EXPECT_EQ(toObject.get(), counter->gameObject());
  eng::Destroy(counter->gameObject());
  EXPECT_EQ(toComponent, counter);  // until the end of the frame
  // From here counter is dangling, so the handles are compared with null only.
  engine.Frame();
  EXPECT_EQ(toComponent.get(), nullptr);
  EXPECT_EQ(toObject.get(), nullptr);
  EXPECT_FALSE(toComponent);
  eng::Handle<Counter> none;
  EXPECT_EQ(none.get(), nullptr);
}

class OwnershipAcrossLoads : public Ownership {
 protected:
  OwnershipAcrossLoads() {
    // The process id keeps test processes running at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("gs_ownership_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "First.json") << R"({ "objects": [ { "name": "K", "components": [ { "type": "LiveKeeper" } ] } ] })";
    std::ofstream(dir / "Second.json") << R"({ "objects": [ { "name": "Empty" } ] })";
    eng::SceneManager::Reset();
    eng::SceneManager::SetSceneList(dir.string(), {"First", "Second"});
  }
  ~OwnershipAcrossLoads() override {
    // Unloads while the base fixture's engine still exists; the base destructor, which clears
    // LiveKeeper::live, runs after this one.
    world.UnloadScene();
    eng::SceneManager::Reset();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(OwnershipAcrossLoads, AStaticHandleReadsNullAfterItsSceneIsLeftAndFollowsASurvivor) {
  eng::SceneManager::LoadNow(world, "First");
  LiveKeeper* first = LiveKeeper::live;
  ASSERT_NE(first, nullptr);
  // Unlike LoadNow, this only queues the load; the next Frame carries it out.
  eng::SceneManager::LoadScene("Second");
  engine.Frame();
  ASSERT_EQ(eng::SceneManager::GetActiveSceneName(), "Second");
  EXPECT_EQ(LiveKeeper::live.get(), nullptr);

  // One that survives loads stays itself.
  eng::SceneManager::LoadNow(world, "First");
  // Loading First again woke a new keeper, which put itself in live. Its object is now exempt from
  // the next load.
  eng::DontDestroyOnLoad(LiveKeeper::live.get()->gameObject());
  LiveKeeper* survivor = LiveKeeper::live;
  eng::SceneManager::LoadScene("Second");
  engine.Frame();
  // Second holds no keeper that could overwrite the handle, so a match means the old object itself
  // survived.
  EXPECT_EQ(LiveKeeper::live, survivor);
}

TEST(OwnershipWorlds, AHandleFromAWorldThatIsGoneReadsNull) {
  eng::Handle<eng::GameObject> stale;
  {
    eng::Engine engine{std::make_unique<eng::VirtualClock>()};
    stale = engine.world().CreateObject("Gone");
    EXPECT_NE(stale.get(), nullptr);
  }
  eng::Engine next{std::make_unique<eng::VirtualClock>()};
  // Gives the new world an object of its own, which the stale handle must not resolve to.
  next.world().CreateObject("New");
  EXPECT_EQ(stale.get(), nullptr);
}

}  // namespace
