// [Engine][Scene] scene files, the registry, click lists and scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/headless/InputDriver.h"
#include "platform/loop/Engine.h"
#include "platform/scene/Registry.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

// A component with one field of every kind the loader knows, and click methods.
class Wired : public eng::Behaviour {
 public:
  static inline std::vector<std::string>* calls = nullptr;
  int number = 0;
  float ratio = 0.f;
  bool flag = false;
  std::string label;
  eng::Color tint;
  eng::GameObject* other = nullptr;
  eng::Image* picture = nullptr;
  std::vector<eng::GameObject*> others;
  std::vector<eng::Image*> pictures;
  std::vector<std::string> names;

  void Ping() { calls->push_back("Ping"); }
  void Pick(int id) { calls->push_back("Pick " + std::to_string(id)); }
  void Say(std::string s) { calls->push_back("Say " + s); }

  static void Reflect(eng::TypeBuilder<Wired>& t) {
    t.Field("number", &Wired::number);
    t.Field("ratio", &Wired::ratio);
    t.Field("flag", &Wired::flag);
    t.Field("label", &Wired::label);
    t.Field("tint", &Wired::tint);
    t.Field("other", &Wired::other);
    t.Field("picture", &Wired::picture);
    t.Field("others", &Wired::others);
    t.Field("pictures", &Wired::pictures);
    t.Field("names", &Wired::names);
    t.Method("Ping", &Wired::Ping);
    t.Method("Pick", &Wired::Pick);
    t.Method("Say", &Wired::Say);
  }
};
GS_REGISTER_COMPONENT(Wired);

// Survives loads and counts them.
class Keeper : public eng::Behaviour {
 public:
  void Awake() override { eng::DontDestroyOnLoad(gameObject()); }
};
GS_REGISTER_COMPONENT(Keeper);

const char* kWiredScene = R"({
  "objects": [
    { "name": "Canvas", "children": [
      { "name": "Pic", "rect": [10, 20, 30, 40], "components": [ { "type": "Image", "color": "#ff000080" } ] },
      { "name": "Logic", "components": [ { "type": "Wired",
          "number": 7, "ratio": 0.5, "flag": true, "label": "hi", "tint": [1, 2, 3, 4],
          "other": "Canvas/Pic", "picture": "Canvas/Pic", "others": ["Canvas/Pic", "Canvas/Btn"],
          "pictures": ["Canvas/Pic"], "names": ["a", "b"] } ] },
      { "name": "Btn", "rect": [0, 0, 100, 100], "components": [
          { "type": "Image" },
          { "type": "Button", "onClick": [
            { "target": "Canvas/Logic", "component": "Wired", "method": "Pick", "arg": 5 },
            { "target": "Canvas/Logic", "component": "Wired", "method": "Ping" },
            { "target": "Canvas/Logic", "component": "Wired", "method": "Say", "arg": "done" },
            { "target": "Canvas/Pic", "component": "GameObject", "method": "SetActive", "arg": false } ] } ] }
    ] }
  ] })";

std::string LoadError(const std::string& text) {
  try {
    eng::SceneLoader::LoadText(text, "broken.json");
  } catch (const eng::SceneError& e) {
    return e.what();
  }
  return "";
}

class Scenes : public ::testing::Test {
 protected:
  void SetUp() override {
    Wired::calls = &calls;
    dir = std::filesystem::temp_directory_path() / ("gs_scenes_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    Wired::calls = nullptr;
    eng::SceneManager::Reset();
    std::filesystem::remove_all(dir);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(dir / (name + ".json")) << text; }

  std::vector<std::string> calls;
  std::filesystem::path dir;
  eng::ScopedLogCapture logs;
};

TEST_F(Scenes, FieldsAndReferencesResolve) {
  auto loaded = eng::SceneLoader::LoadText(kWiredScene, "wired.json");
  eng::World world;
  world.AddSceneObjects(std::move(loaded.objects));
  auto* w = eng::FindObject("Canvas/Logic")->GetComponent<Wired>();
  ASSERT_NE(w, nullptr);
  eng::GameObject* pic = eng::FindObject("Canvas/Pic");
  EXPECT_EQ(w->number, 7);
  EXPECT_FLOAT_EQ(w->ratio, 0.5f);
  EXPECT_TRUE(w->flag);
  EXPECT_EQ(w->label, "hi");
  EXPECT_EQ(w->tint, (eng::Color{1, 2, 3, 4}));
  EXPECT_EQ(w->other, pic);
  EXPECT_EQ(w->picture, pic->GetComponent<eng::Image>());
  ASSERT_EQ(w->others.size(), 2u);
  EXPECT_EQ(w->others[1], eng::FindObject("Canvas/Btn"));
  ASSERT_EQ(w->pictures.size(), 1u);
  EXPECT_EQ(w->pictures[0], pic->GetComponent<eng::Image>());
  EXPECT_EQ(w->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(pic->GetComponent<eng::Image>()->color, (eng::Color{255, 0, 0, 128}));
  EXPECT_FLOAT_EQ(pic->WorldRect().y, 20.f);
  // A missing rect fills the parent.
  EXPECT_FLOAT_EQ(eng::FindObject("Canvas/Logic")->rect.w, 1080.f);
}

TEST_F(Scenes, AClickListCallsItsMethodsInOrderWithTheirArguments) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kWiredScene, "wired.json").objects);
  engine.Frame();
  // A real tap: press and release over the button's centre.
  eng::InputDriver input(engine);
  input.Tap({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"Pick 5", "Ping", "Say done"}));
  EXPECT_EQ(eng::FindObject("Canvas/Pic"), nullptr);  // the last call hid it
}

TEST_F(Scenes, ReleasingAwayFromTheButtonIsNoClickAndTheTopmostTargetWins) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(kWiredScene, "wired.json").objects);
  engine.Frame();
  // Pressed on the button, let go far from it.
  eng::InputDriver input(engine);
  input.Press({50, 50});
  input.Release({500, 900});
  EXPECT_TRUE(calls.empty());
  // A panel drawn over the button swallows the tap.
  auto* cover = engine.world().CreateObject("Cover");
  cover->rect = {0, 0, 1080, 1920};
  cover->AddComponent<eng::Image>();
  input.Tap({50, 50});
  EXPECT_TRUE(calls.empty());
  // A non-interactable button does nothing either.
  cover->SetActive(false);
  eng::FindObject("Canvas/Btn")->GetComponent<eng::Button>()->SetInteractable(false);
  input.Tap({50, 50});
  EXPECT_TRUE(calls.empty());
}

TEST_F(Scenes, ErrorsNameTheFileAndThePlace) {
  struct Case {
    const char* text;
    const char* expected;
  } cases[] = {
      {"{ \"objects\": [ { \"name\": \"A\" }, ", "broken.json: malformed JSON"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Nope" } ] } ] })",
       "broken.json: objects[0] 'A' components[0]: unknown component type 'Nope'"},
      {R"({ "objects": [ { "name": "A", "children": [ { "name": "B", "components": [
           { "type": "Wired", "other": "A/Missing" } ] } ] } ] })",
       "broken.json: objects[0] 'A' children[0] 'A/B' components[0] (Wired).other: no object at path 'A/Missing'"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired", "picture": "A" } ] } ] })",
       "(Wired).picture: object 'A' has no Image"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired", "number": "x" } ] } ] })",
       "(Wired).number: expected an integer"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired", "nope": 1 } ] } ] })",
       "'Wired' has no field 'nope'"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired" }, { "type": "Button", "onClick": [
           { "target": "A", "component": "Wired", "method": "Fly" } ] } ] } ] })",
       "(Button).onClick: [0]: 'Wired' has no method 'Fly'"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired" }, { "type": "Button", "onClick": [
           { "target": "A", "component": "Wired", "method": "Pick", "arg": "five" } ] } ] } ] })",
       "Pick takes an integer"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Button", "onClick": [
           { "target": "A", "component": "Wired", "method": "Ping" } ] } ] } ] })",
       "'A' has no Wired"},
      // Numbers past what the field's type holds are errors, not wrapped or infinite values.
      {R"({ "objects": [ { "name": "A", "rect": [0, 0, 1e300, 10] } ] })", "objects[0] 'A'.rect[2]: number out of range"},
      // The field is named, not only the object.
      {R"({ "objects": [ { "name": "A", "active": 1 } ] })", "objects[0] 'A'.active: expected true or false"},
      {R"({ "objects": [ { "name": "A", "rect": [0, 0, 10] } ] })", "objects[0] 'A'.rect: \"rect\" must be [x, y, w, h]"},
      {R"({ "objects": [ { "name": "A", "scale": "big" } ] })", "objects[0] 'A'.scale: expected a number"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired", "ratio": -1e39 } ] } ] })",
       "(Wired).ratio: number out of range"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired", "tint": [4294967306, 0, 0] } ] } ] })",
       "(Wired).tint: colour channel out of range"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Wired" }, { "type": "Button", "onClick": [
           { "target": "A", "component": "Wired", "method": "Pick", "arg": 4294967301 } ] } ] } ] })",
       "Pick takes an integer, and 4294967301 is out of range"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "ScrollView" }, { "type": "Button", "onClick": [
           { "target": "A", "component": "ScrollView", "method": "SetVerticalNormalizedPosition", "arg": 1e39 } ] } ] } ] })",
       "SetVerticalNormalizedPosition takes a number, and 1e+39 is out of range"},
      {R"({ "objects": [ { "name": "A", "components": [ { "type": "Animator", "states": { "S": { "duration": 1e300 } } } ] } ] })",
       "states.S: \"duration\" must be a number of seconds >= 0"},
  };
  for (const Case& c : cases) {
    const std::string error = LoadError(c.text);
    EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
  }
}

TEST_F(Scenes, LoadsAreAsynchronousByIndexAndByNameAndSurvivorsStay) {
  Write("One", R"({ "objects": [ { "name": "Keep", "components": [ { "type": "Keeper" } ] }, { "name": "First" } ] })");
  Write("Two", R"({ "objects": [ { "name": "Second" } ] })");
  eng::SceneManager::SetSceneList(dir.string(), {"One", "Two"});
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  eng::SceneManager::LoadNow(engine.world(), "One");
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "One");

  eng::SceneManager::LoadScene("Two");
  EXPECT_NE(eng::FindObject("First"), nullptr);  // nothing happens until the next frame
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Two");
  EXPECT_EQ(eng::SceneManager::GetActiveSceneIndex(), 1);
  EXPECT_EQ(eng::FindObject("First"), nullptr);
  EXPECT_NE(eng::FindObject("Second"), nullptr);
  EXPECT_NE(eng::FindObject("Keep"), nullptr);

  eng::SceneManager::LoadScene(0);
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "One");
  EXPECT_NE(eng::FindObject("First"), nullptr);
  // The survivor's own scene brought a second copy; the first one stayed.
  EXPECT_EQ(engine.world().survivors().size(), 2u);
}

TEST_F(Scenes, ABrokenSceneLeavesTheRunningSceneAndIsLogged) {
  Write("Good", R"({ "objects": [ { "name": "Here" } ] })");
  Write("Bad", R"({ "objects": [ { "name": 3 } ] })");
  eng::SceneManager::SetSceneList(dir.string(), {"Good", "Bad"});
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  eng::SceneManager::LoadNow(engine.world(), "Good");
  eng::SceneManager::LoadScene("Bad");
  engine.Frame();
  EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Good");
  EXPECT_NE(eng::FindObject("Here"), nullptr);
  bool logged = false;
  for (const auto& l : eng::Logger::Lines()) logged = logged || l.find("Bad.json") != std::string::npos;
  EXPECT_TRUE(logged);
  // Unknown names and indexes only log.
  eng::SceneManager::LoadScene("Nowhere");
  eng::SceneManager::LoadScene(9);
  EXPECT_FALSE(eng::SceneManager::hasPendingLoad());
}

}  // namespace
