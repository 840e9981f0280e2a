// [Engine][Lifecycle] the order of behaviour callbacks, pinned.
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/services/Log.h"
#include "support/Probe.h"

using eng::Engine;
using eng::GameObject;
using testsupport::Probe;

namespace {

// Pins when Awake, OnEnable, Start, Update, OnDisable and OnDestroy run, by having Probe
// components write to a shared journal. Obj builds a detached object with a tagged Probe, the test
// hands it to the engine's world, and the journal or the probe's update counter is then compared
// with the expected result. Entering the world creates active objects at once, while Start and
// Update wait for a frame. Hooks such as onAwake must therefore be set before the object is added.
class Lifecycle : public ::testing::Test {
 protected:
  void SetUp() override { Probe::journal = &journal; }
  // The journal pointer is static and would outlive the fixture's vector. Each test's engine is a
  // local of the test body, so it is gone before this runs and its last callbacks still find a
  // live journal.
  void TearDown() override { Probe::journal = nullptr; }

  // The probe handed back through the second argument stays owned by the object, so it is valid
  // only while that object lives.
  std::unique_ptr<GameObject> Obj(const std::string& name, Probe** probe = nullptr) {
    auto o = std::make_unique<GameObject>(name);
    auto* p = o->AddComponent<Probe>();
    p->tag = name;
    if (probe) *probe = p;
    return o;
  }

  std::vector<std::string> journal;
  eng::ScopedLogCapture logs;
};

TEST_F(Lifecycle, SceneObjectsAreAllCreatedBeforeAnyStartAndInTreeOrder) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  std::vector<std::unique_ptr<GameObject>> scene;
  auto a = Obj("A");
  a->AddChild(Obj("A1"));
  scene.push_back(std::move(a));
  scene.push_back(Obj("B"));
  engine.world().AddSceneObjects(std::move(scene));
  // The walk is depth first: each object gets Awake and then OnEnable before the next one is
  // visited, a parent before its children and a whole tree before the next root.
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Awake", "A.OnEnable", "A1.Awake", "A1.OnEnable", "B.Awake",
                                               "B.OnEnable"}));
  journal.clear();
  engine.Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"A.Start", "A1.Start", "B.Start"}));
}

TEST_F(Lifecycle, AwakeCanSeeEveryObjectOfItsScene) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  Probe* first = nullptr;
  auto a = Obj("A", &first);
  bool sawLater = false;
  // "Later" comes after "A" in the list, so finding it from A's Awake shows that the whole scene
  // is in the world before the first callback.
  first->onAwake = [&](Probe&) { sawLater = eng::FindObject("Later") != nullptr; };
  std::vector<std::unique_ptr<GameObject>> scene;
  scene.push_back(std::move(a));
  scene.push_back(Obj("Later"));
  engine.world().AddSceneObjects(std::move(scene));
  EXPECT_TRUE(sawLater);
}

TEST_F(Lifecycle, InactiveObjectIsCreatedWhenFirstActivatedAndStartsBeforeItsFirstUpdate) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  Probe* p = nullptr;
  auto o = Obj("Late", &p);
  o->SetActive(false);
  // Ownership moves to the world here, so the test keeps the raw pointer to reach the object
  // later.
  GameObject* raw = engine.world().AddObject(std::move(o));
  engine.Frame();
  EXPECT_TRUE(journal.empty());
  raw->SetActive(true);
  // Activation runs Awake and OnEnable inside SetActive itself; Start and the first Update come
  // with the next frame.
  EXPECT_EQ(journal, (std::vector<std::string>{"Late.Awake", "Late.OnEnable"}));
  EXPECT_EQ(p->updates, 0);
  engine.Frame();
  EXPECT_EQ(journal.back(), "Late.Start");
  EXPECT_EQ(p->updates, 1);
  // Start runs once, however often the object comes and goes.
  raw->SetActive(false);
  raw->SetActive(true);
  engine.Frame();
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Late.Start"), 1);
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Late.Awake"), 1);
  // Two activations give two OnEnable calls, but still one Awake and one Start.
  EXPECT_EQ(std::count(journal.begin(), journal.end(), "Late.OnEnable"), 2);
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  Probe* killer = nullptr;
  GameObject* victim = engine.world().AddObject(Obj("Victim"));
  engine.world().AddObject(Obj("Killer", &killer));
  bool stillThere = false;
  killer->onUpdate = [&](Probe&) {
    // The lambda holds victim by reference and clears it after the kill, so the second frame does
    // not use the freed object.
    if (!victim) return;
    eng::Destroy(victim);
    stillThere = victim->name() == "Victim";  // the object is not freed yet
    victim = nullptr;
  };
  engine.Frame();
  EXPECT_TRUE(stillThere);
  EXPECT_EQ(eng::FindObject("Victim"), nullptr);
  const auto disable = std::find(journal.begin(), journal.end(), "Victim.OnDisable");
  const auto destroy = std::find(journal.begin(), journal.end(), "Victim.OnDestroy");
  ASSERT_NE(destroy, journal.end());
  // If OnDisable were missing, find would return end(), which is not before destroy, so this also
  // fails when the callback never ran.
  EXPECT_LT(disable, destroy);
  engine.Frame();  // the freed object is not touched again
}

TEST_F(Lifecycle, AnExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  Probe* bad = nullptr;
  Probe* good = nullptr;
  engine.world().AddObject(Obj("Bad", &bad));
  engine.world().AddObject(Obj("Good", &good));
  bad->throwInUpdate = true;
  engine.Frame();
  engine.Frame();
  EXPECT_EQ(good->updates, 2);
  // The throwing component is not switched off: its Update is called again in the second frame.
  EXPECT_EQ(bad->updates, 2);
  EXPECT_TRUE(eng::Logger::Contains("Exception in Update of Probe on 'Bad': boom"));
}

TEST_F(Lifecycle, ActivatingOthersFromACallbackKeepsTheWalkIntact) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  Probe* parentProbe = nullptr;
  auto parent = Obj("P", &parentProbe);
  auto hidden = Obj("Hidden");
  hidden->SetActive(false);
  GameObject* hiddenRaw = parent->AddChild(std::move(hidden));
  parent->AddChild(Obj("C"));
  // While P is being created it activates its hidden child and adds a new one.
  parentProbe->onAwake = [&](Probe& self) {
    // The hidden child is activated before the creation walk over P's children gets to it, and the
    // list grows during that walk. A count of exactly one for each name catches both a skipped
    // object and one created twice.
    hiddenRaw->SetActive(true);
    auto extra = std::make_unique<GameObject>("Extra");
    extra->AddComponent<Probe>()->tag = "Extra";
    self.gameObject()->AddChild(std::move(extra));
  };
  engine.world().AddObject(std::move(parent));
  for (const char* name : {"Hidden.Awake", "C.Awake", "Extra.Awake"})
    EXPECT_EQ(std::count(journal.begin(), journal.end(), name), 1) << name;
}

TEST_F(Lifecycle, LookupFindsActiveObjectsOnlyAndGetChildFindsAny) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  auto canvas = std::make_unique<GameObject>("Canvas");
  GameObject* bg = canvas->CreateChild("Background");
  GameObject* close = bg->CreateChild("MenuClose");
  engine.world().AddObject(std::move(canvas));
  // A lookup takes either a path from the root or a bare name.
  EXPECT_EQ(eng::FindObject("Canvas/Background/MenuClose"), close);
  EXPECT_EQ(eng::FindObject("MenuClose"), close);
  bg->SetActive(false);
  EXPECT_FALSE(close->activeInHierarchy());
  EXPECT_EQ(eng::FindObject("Canvas/Background/MenuClose"), nullptr);
  EXPECT_EQ(eng::FindObject("MenuClose"), nullptr);
  EXPECT_EQ(eng::FindObject("Canvas")->GetChild(0), bg);
  EXPECT_EQ(bg->GetChild(0), close);
  // An index past the last child gives null.
  EXPECT_EQ(bg->GetChild(5), nullptr);
}

TEST_F(Lifecycle, DisablingAComponentSkipsItsUpdate) {
  Engine engine(std::make_unique<eng::VirtualClock>());
  Probe* p = nullptr;
  engine.world().AddObject(Obj("A", &p));
  engine.Frame();
  p->SetEnabled(false);
  engine.Frame();
  // The one update is from the first frame; the second frame adds none.
  EXPECT_EQ(p->updates, 1);
  EXPECT_EQ(journal.back(), "A.OnDisable");
}

}  // namespace
