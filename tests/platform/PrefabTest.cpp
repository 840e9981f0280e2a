// [Engine][Scene] prefabs: a scene entry { "prefab": ... } builds a prefab file
// in place, and SceneLoader::LoadPrefab builds one under a parent at run time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/loop/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"

namespace {

// Points at an object and counts the clicks it receives.
class PrefabProbe : public eng::Behaviour {
 public:
  // Counts Awake calls over all probes, not per instance; the fixture sets it back to 0 for each
  // test.
  static inline int awakes = 0;
  // Written in the scene text as a path and turned into a pointer by the loader.
  eng::GameObject* target = nullptr;
  int hits = 0;
  void Awake() override { ++awakes; }
  void Hit() { ++hits; }
  static void Reflect(eng::TypeBuilder<PrefabProbe>& t) {
    // These strings are the names the JSON uses for the field and for a click list's "method", so
    // they must match the text in the tests.
    t.Field("target", &PrefabProbe::target);
    t.Method("Hit", &PrefabProbe::Hit);
  }
};
GS_REGISTER_COMPONENT(PrefabProbe);

// A dialog whose button calls its own logic, and whose logic points at the button.
const char* kDialog = R"({ "objects": [
  { "name": "ExitDialog", "rect": [100, 100, 800, 600], "components": [ { "type": "Image" } ], "children": [
    { "name": "Logic", "components": [ { "type": "PrefabProbe", "target": "ExitDialog/Yes" } ] },
    { "name": "Fill" },
    { "name": "Yes", "rect": [0, 0, 200, 100], "components": [ { "type": "Image" },
      { "type": "Button", "onClick": [ { "target": "ExitDialog/Logic", "component": "PrefabProbe", "method": "Hit" } ] } ] }
  ] } ] })";

class Prefabs : public ::testing::Test {
 protected:
  Prefabs() : engine(std::make_unique<eng::VirtualClock>()) {
    dir = std::filesystem::temp_directory_path() / ("gs_prefab_" + std::to_string(::getpid()));
    // Prefab files are looked up in a "prefabs" folder under the scene directory given to
    // SetSceneList.
    std::filesystem::create_directories(dir / "prefabs");
    eng::SceneManager::Reset();
    eng::SceneManager::SetSceneList(dir.string(), {"Main"});
    WritePrefab("ExitDialog", kDialog);
    PrefabProbe::awakes = 0;
  }
  ~Prefabs() override {
    engine.world().UnloadScene();
    eng::SceneManager::Reset();
    // Scene manager state is static, so the directory is pointed away from the temporary folder
    // before that is deleted.
    eng::SceneManager::SetSceneList("assets/scenes", {});
    std::filesystem::remove_all(dir);
  }
  void WritePrefab(const std::string& name, const std::string& text) {
    std::ofstream(dir / "prefabs" / (name + ".json")) << text;
  }
  void Load(const std::string& objects) {
    // Wraps the entries in a scene document. "Main.json" is only the label used in error messages;
    // no such file is written.
    auto scene = eng::SceneLoader::LoadText("{ \"objects\": [" + objects + "] }", "Main.json");
    // The move hands ownership of the built objects to the world.
    engine.world().AddSceneObjects(std::move(scene.objects));
    engine.Frame();
  }
  // Returns the loader's message, or "no error" when the text loads, so a case that wrongly
  // succeeds fails its text search with a readable result. The objects built here never join the
  // world.
  std::string Error(const std::string& objects) {
    try {
      eng::SceneLoader::LoadText("{ \"objects\": [" + objects + "] }", "Main.json");
    } catch (const eng::SceneError& e) {
      return e.what();
    }
    return "no error";
  }
  // Sends a press and release at the object's centre through the engine's input, so hit testing is
  // covered as well, unlike a direct Click(). The path must name an object that Find can see,
  // which an inactive one is not.
  void Tap(const std::string& path) {
    const eng::Vec2 p = engine.world().Find(path)->WorldRect().Center();
    engine.PushEvent({eng::InputEvent::Type::PointerDown, p});
    engine.PushEvent({eng::InputEvent::Type::PointerUp, p});
    engine.Frame();
  }

  std::filesystem::path dir;
  eng::ScopedLogCapture logs;
  // Declared after logs, so it is destroyed first and its teardown messages are still captured.
  eng::Engine engine;
};

// Follows one placed prefab through its overrides: hidden at first, shown by a scene button that
// refers to it by its new name, then tapped.
TEST_F(Prefabs, AnEntryBuildsThePrefabInPlaceWithItsOwnNameRectAndFlag) {
  Load(R"({ "name": "Canvas", "children": [
      { "prefab": "ExitDialog", "name": "Exit", "rect": [40, 50, 400, 300], "active": false },
      { "name": "Opener", "components": [ { "type": "PrefabProbe", "target": "Canvas/Exit/Yes" },
        { "type": "Button", "onClick": [ { "target": "Canvas/Exit", "component": "GameObject", "method": "SetActive", "arg": true } ] } ] }
    ] })");
  eng::World& world = engine.world();
  EXPECT_EQ(world.Find("Canvas/Exit"), nullptr);  // placed inactive
  EXPECT_EQ(world.Find("Canvas/ExitDialog"), nullptr);
  auto* opener = world.Find("Canvas/Opener")->GetComponent<PrefabProbe>();
  ASSERT_NE(opener->target, nullptr);  // the scene reaches into the prefab by path
  EXPECT_EQ(opener->target->name(), "Yes");
  EXPECT_EQ(opener->target->Path(), "Canvas/Exit/Yes");

  // Runs the click list, which calls SetActive(true) on the dialog; only then does Find return it.
  world.Find("Canvas/Opener")->GetComponent<eng::Button>()->Click();
  eng::GameObject* exit = world.Find("Canvas/Exit");
  ASSERT_NE(exit, nullptr);
  const eng::Rect r = exit->rect;
  EXPECT_EQ(r.x, 40.f);
  EXPECT_EQ(r.y, 50.f);
  EXPECT_EQ(r.w, 400.f);
  EXPECT_EQ(r.h, 300.f);
  // A child without a rect fills the placed size, not the prefab file's.
  EXPECT_EQ(world.Find("Canvas/Exit/Fill")->rect.w, 400.f);
  EXPECT_EQ(world.Find("Canvas/Exit/Fill")->rect.h, 300.f);
  // The prefab's own references stay inside it.
  auto* logic = world.Find("Canvas/Exit/Logic")->GetComponent<PrefabProbe>();
  // The prefab file says "ExitDialog/Yes" though the placed root is called Exit, so its paths must
  // resolve against the prefab's own names.
  EXPECT_EQ(logic->target, world.Find("Canvas/Exit/Yes"));
  Tap("Canvas/Exit/Yes");
  EXPECT_EQ(logic->hits, 1);
}

// Both copies come from the same file, so shared state or crossed references would show up as the
// wrong target or the wrong hit count.
TEST_F(Prefabs, TwoPlacementsAreTwoIndependentCopies) {
  Load(R"({ "name": "Canvas", "children": [
      { "prefab": "ExitDialog", "name": "A" },
      { "prefab": "ExitDialog", "name": "B", "rect": [0, 1000, 800, 600] } ] })");
  eng::World& world = engine.world();
  auto* a = world.Find("Canvas/A/Logic")->GetComponent<PrefabProbe>();
  auto* b = world.Find("Canvas/B/Logic")->GetComponent<PrefabProbe>();
  EXPECT_EQ(a->target, world.Find("Canvas/A/Yes"));
  EXPECT_EQ(b->target, world.Find("Canvas/B/Yes"));
  // Without a rect in the entry the prefab keeps its own.
  EXPECT_EQ(world.Find("Canvas/A")->rect.x, 100.f);
  // A spans y 100 to 700 and B y 1000 to 1600, so this tap cannot land on A.
  Tap("Canvas/B/Yes");
  EXPECT_EQ(a->hits, 0);
  EXPECT_EQ(b->hits, 1);
  EXPECT_EQ(PrefabProbe::awakes, 2);
}

TEST_F(Prefabs, NestedPrefabsAndEntriesWithoutANameKeepThePrefabsName) {
  WritePrefab("Tablet", R"({ "objects": [ { "name": "Tableta", "children": [ { "prefab": "ExitDialog" } ] } ] })");
  // The file is Tablet but its object is Tableta, which shows that the name comes from the object
  // inside and not from the file name.
  Load(R"({ "prefab": "Tablet" })");
  EXPECT_NE(engine.world().Find("Tableta/ExitDialog/Yes"), nullptr);
  // The nested dialog's own path still resolves although it now sits one level deeper.
  EXPECT_EQ(engine.world().Find("Tableta/ExitDialog/Logic")->GetComponent<PrefabProbe>()->target,
            engine.world().Find("Tableta/ExitDialog/Yes"));
}

// Each message must begin with the scene entry that caused it and also contain the detail, even
// when the fault lies in the prefab file.
TEST_F(Prefabs, ABadEntryOrPrefabNamesTheSceneTheEntryAndThePrefab) {
  WritePrefab("Twins", R"({ "objects": [ { "name": "A" }, { "name": "B" } ] })");
  // Includes itself, so only the depth limit ends the loading.
  WritePrefab("Loop", R"({ "objects": [ { "name": "L", "children": [ { "prefab": "Loop" } ] } ] })");
  WritePrefab("Broken", R"({ "objects": [ { "name": "X", "components": [ { "type": "PrefabProbe", "target": "Nowhere" } ] } ] })");
  struct Case {
    const char* entry;
    // A part of the message, not the whole text.
    const char* expected;
  };
  const Case cases[] = {
      {R"({ "prefab": "ExitDialog", "children": [] })", "a prefab entry takes only"},
      {R"({ "prefab": "Missing" })", "prefab 'Missing': "},
      {R"({ "prefab": "Missing" })", "prefabs/Missing.json: cannot read the file"},
      {R"({ "prefab": "../Main" })", "'../Main' is not a prefab name"},
      {R"({ "prefab": "Twins" })", "a prefab holds exactly one top-level object"},
      {R"({ "prefab": "Loop" })", "nested more than 8 deep"},
      {R"({ "prefab": "Broken" })", "Broken.json: objects[0] 'X' components[0] (PrefabProbe).target: no object at path 'Nowhere'"},
      {R"({ "prefab": "ExitDialog", "rect": [1, 2] })", "\"rect\" must be [x, y, w, h]"},
      {R"({ "prefab": 7 })", "expected a string"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const std::string error = Error(c.entry);
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    // With start position 0, rfind can match only at the very beginning, so this is a prefix test.
    EXPECT_EQ(error.rfind("Main.json: objects[0]", 0), 0u) << error;
  }
}

TEST_F(Prefabs, LoadPrefabBuildsUnderAParentAtRunTime) {
  Load(R"({ "name": "Canvas", "rect": [0, 0, 1080, 1920], "children": [ { "name": "List", "rect": [0, 0, 500, 700] } ] })");
  eng::GameObject* list = engine.world().Find("Canvas/List");
  eng::GameObject* row = eng::SceneLoader::LoadPrefab("ExitDialog", list);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->parent(), list);
  // The new row is appended after the existing children.
  EXPECT_EQ(list->GetChild(list->childCount() - 1), row);
  // Counted before any further Frame; the loaded scene has no probe of its own, so the one Awake
  // is the row's.
  EXPECT_EQ(PrefabProbe::awakes, 1);  // it joined the live scene at once
  EXPECT_EQ(engine.world().Find("Canvas/List/ExitDialog/Logic")->GetComponent<PrefabProbe>()->target,
            engine.world().Find("Canvas/List/ExitDialog/Yes"));
  // Without a parent it is a top-level object of the scene.
  eng::GameObject* top = eng::SceneLoader::LoadPrefab("ExitDialog", nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->parent(), nullptr);
  // The world owns it, as the last entry of its scene objects; top is only a borrowed pointer.
  EXPECT_EQ(engine.world().sceneObjects().back().get(), top);
  // A missing or broken prefab is logged and gives nothing.
  EXPECT_EQ(eng::SceneLoader::LoadPrefab("Missing", list), nullptr);
  bool logged = false;
  // Looks for the prefix at the start of any captured line, so other log output does not matter.
  for (const auto& l : logs.Lines()) logged = logged || l.find("Prefab load failed: ") == 0;
  EXPECT_TRUE(logged);
}

}  // namespace
