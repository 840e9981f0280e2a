// [Engine][Headless] the script runner: parsing, clicks through hit-testing, time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"

namespace {

using eng::ScriptCommand;
using eng::ScriptRunner;

TEST(ScriptRunner, SyntaxErrorsNameTheLine) {
  struct Case {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 1\n\nfly away\n", "s.txt:3: unknown command 'fly'"},
      {"wait\n", "s.txt:1: wait needs a number of seconds"},
      {"wait -2\n", "s.txt:1: wait needs a number of seconds"},
      {"wait 1e300\n", "s.txt:1: wait is limited to 416666 seconds"},
      {"# comment\nframes 2.5\n", "s.txt:2: frames needs a whole number"},
      {"click\n", "s.txt:1: click needs an object path"},
      {"focus maybe\n", "s.txt:1: focus needs 'lost' or 'gained'"},
      {"back now\n", "s.txt:1: back takes nothing"},
      {"state\n", "s.txt:1: state needs a file name"},
      {"select Canvas/List\n", "s.txt:1: select needs an object path and an option index"},
      {"select Canvas/List two\n", "s.txt:1: select needs an object path and an option index"},
      {"select 3\n", "s.txt:1: select needs an object path and an option index"},
      {"drag Canvas/List 10\n", "s.txt:1: drag needs an object path and two distances"},
      {"drag 0 -300\n", "s.txt:1: drag needs an object path and two distances"},
      {"drag Canvas/List up 300\n", "s.txt:1: drag needs an object path and two distances"},
      {"wheel Canvas/List\n", "s.txt:1: wheel needs an object path and a number of notches"},
      {"wheel Canvas/List 1e9\n", "s.txt:1: wheel needs an object path and a number of notches"},
  };
  for (const Case& c : cases) {
    std::vector<ScriptCommand> out;
    std::string error;
    EXPECT_FALSE(ScriptRunner::Parse(c.script, "s.txt", out, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScriptRunner, ParsesEveryCommand) {
  std::vector<ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(ScriptRunner::Parse("  wait 0.5\nframes 3\nclick Canvas/Panel Two\nback\nfocus lost\n"
                                  "focus gained\nscreenshot a b.png\nstate s.json\nquit\n",
                                  "s", out, error))
      << error;
  ASSERT_EQ(out.size(), 9u);
  EXPECT_EQ(out[0].op, ScriptCommand::Op::Wait);
  EXPECT_DOUBLE_EQ(out[0].seconds, 0.5);
  EXPECT_EQ(out[1].frames, 3);
  EXPECT_EQ(out[2].text, "Canvas/Panel Two");  // names may hold spaces
  EXPECT_EQ(out[2].line, 3);
  EXPECT_EQ(out[6].text, "a b.png");
  EXPECT_EQ(out[8].op, ScriptCommand::Op::Quit);

  out.clear();
  ASSERT_TRUE(ScriptRunner::Parse("select Age Gate/Year List 42\n", "s", out, error)) << error;
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].op, ScriptCommand::Op::Select);
  EXPECT_EQ(out[0].text, "Age Gate/Year List");
  EXPECT_EQ(out[0].frames, 42);

  out.clear();
  ASSERT_TRUE(ScriptRunner::Parse("drag Album Strip/Rows -12.5 300\nwheel Album Strip -2\n", "s", out, error)) << error;
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].op, ScriptCommand::Op::Drag);
  EXPECT_EQ(out[0].text, "Album Strip/Rows");
  EXPECT_DOUBLE_EQ(out[0].dx, -12.5);
  EXPECT_DOUBLE_EQ(out[0].dy, 300);
  EXPECT_EQ(out[1].op, ScriptCommand::Op::Wheel);
  EXPECT_EQ(out[1].text, "Album Strip");
  EXPECT_DOUBLE_EQ(out[1].dy, -2);
}

// A list four screens tall, without inertia so each gesture lands exactly.
TEST(ScriptRunnerGestures, DragAndWheelMoveTheListUnderThePointer) {
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  engine.world().AddSceneObjects(eng::SceneLoader::LoadText(R"({ "objects": [ { "name": "List",
      "components": [ { "type": "Image", "fillWhenEmpty": true },
                      { "type": "ScrollView", "content": "List/Content", "inertia": false } ],
      "children": [ { "name": "Content", "rect": [0, 0, 1080, 7680], "components": [ { "type": "Image" } ] } ] } ] })",
                                                                 "list.json")
                                     .objects);
  engine.Frame();
  const eng::GameObject* content = engine.world().Find("List/Content");
  const float notch = engine.world().Find("List")->GetComponent<eng::ScrollView>()->scrollSensitivity;
  auto run = [&](const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ScriptRunner::Parse(script, "s.txt", commands, error)) << error;
    return ScriptRunner::Run(engine, commands, "s.txt");
  };
  // The finger pushes the rows up by its own way; two notches towards the player go on.
  EXPECT_EQ(run("drag List 0 -300\n").exitCode, 0);
  EXPECT_FLOAT_EQ(content->rect.y, -300.f);
  EXPECT_EQ(run("wheel List -2\n").exitCode, 0);
  EXPECT_FLOAT_EQ(content->rect.y, -300.f - 2 * notch);
  // Back past the start stops at the start.
  EXPECT_EQ(run("wheel List 20\ndrag List 0 500\n").exitCode, 0);
  EXPECT_FLOAT_EQ(content->rect.y, 0.f);

  const auto r = run("frames 1\ndrag No/List 0 10\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "s.txt:2: drag: no active object at 'No/List'");
  EXPECT_EQ(run("wheel No/List 1\n").message, "s.txt:1: wheel: no active object at 'No/List'");
}

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* canvas = engine.world().CreateObject("Canvas");
    canvas->rect = {0, 0, 1080, 1920};
    button = canvas->CreateChild("Go");
    button->rect = {100, 100, 200, 100};
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>()->onClick.AddListener(listening, [this] { ++clicks; });
    // A button with a panel drawn over it (later children draw on top).
    auto* hidden = canvas->CreateChild("Hidden");
    hidden->rect = {100, 1200, 200, 100};
    hidden->AddComponent<eng::Image>();
    hidden->AddComponent<eng::Button>()->onClick.AddListener(listening, [this] { ++clicks; });
    // A drop-down list of forty options, six rows in view.
    auto* list = canvas->CreateChild("List");
    list->rect = {100, 300, 600, 100};
    list->AddComponent<eng::Image>();
    dropdown = list->AddComponent<eng::Dropdown>();
    for (int i = 0; i < 40; ++i) dropdown->AddOption("Option " + std::to_string(i));
    dropdown->onValueChanged.AddListener(listening, [this](int v) { chosen.push_back(v); });
    auto* cover = canvas->CreateChild("Cover");
    cover->rect = {0, 960, 1080, 960};
    cover->AddComponent<eng::Image>();
    engine.Frame();
  }
  eng::ScriptResult Run(const std::string& script) {
    std::vector<ScriptCommand> commands;
    std::string error;
    EXPECT_TRUE(ScriptRunner::Parse(script, "s.txt", commands, error)) << error;
    return ScriptRunner::Run(engine, commands, "s.txt");
  }

  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  eng::GameObject* button = nullptr;
  eng::Dropdown* dropdown = nullptr;
  std::vector<int> chosen;
  int clicks = 0;
  eng::SubscriptionOwner listening;  // the test's own listeners
};

TEST_F(Runner, SelectOpensTheListScrollsToTheRowAndTapsIt) {
  // Rows in view at once, rows past the first view, the end and back to the start.
  for (int index : {3, 17, 39, 0}) {
    SCOPED_TRACE(index);
    chosen.clear();
    const auto r = Run("select Canvas/List " + std::to_string(index) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.message;
    EXPECT_EQ(dropdown->value(), index);
    EXPECT_FALSE(dropdown->isShown()) << "the list closes on the tap";
    EXPECT_EQ(chosen, std::vector<int>{index}) << "one change, as from a player's tap";
  }
  EXPECT_EQ(clicks, 0);
}

TEST_F(Runner, SelectThatCannotBeMadeStopsWithTheLine) {
  const struct {
    const char* script;
    const char* message;
  } cases[] = {
      {"select Canvas/List 40\n", "s.txt:1: select: 'Canvas/List' has no option 40 (40 options)"},
      {"select Canvas/Go 1\n", "s.txt:1: select: 'Canvas/Go' is not a drop-down list"},
      {"frames 1\nselect Canvas/Nothing 1\n", "s.txt:2: select: no active object at 'Canvas/Nothing'"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const auto r = Run(c.script);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(r.message, c.message);
  }
  dropdown->interactable = false;
  const auto r = Run("select Canvas/List 2\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "s.txt:1: select: the list of 'Canvas/List' did not open");
  EXPECT_EQ(dropdown->value(), 0);
}

TEST_F(Runner, ClickGoesThroughHitTesting) {
  EXPECT_EQ(Run("click Canvas/Go\nclick Canvas/Go\n").exitCode, 0);
  EXPECT_EQ(clicks, 2);
}

TEST_F(Runner, AClickOnACoveredButtonHitsWhatIsOnTop) {
  EXPECT_EQ(Run("click Canvas/Hidden\n").exitCode, 0);
  EXPECT_EQ(clicks, 0);
}

TEST_F(Runner, MissingOrInactiveObjectStopsWithTheLineAndPath) {
  auto r = Run("frames 1\n\nclick No/Such/Object\nclick Canvas/Go\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "s.txt:3: click: no active object at 'No/Such/Object'");
  EXPECT_EQ(clicks, 0);  // the run stopped there

  button->SetActive(false);
  r = Run("click Canvas/Go\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.message.find("s.txt:1:"), std::string::npos);
}

TEST_F(Runner, WaitRunsWholeFramesOfGameTime) {
  const auto before = eng::Time::frameCount();
  EXPECT_EQ(Run("wait 1\nframes 2\n").exitCode, 0);
  EXPECT_EQ(eng::Time::frameCount() - before, 26u);
}

TEST_F(Runner, QuitStopsTheScript) {
  EXPECT_EQ(Run("quit\nclick No/Such/Object\n").exitCode, 0);
}

TEST_F(Runner, StateWritesTheActiveSceneAsJson) {
  const auto file = std::filesystem::temp_directory_path() / ("gs_state_" + std::to_string(::getpid()) + ".json");
  EXPECT_EQ(Run("state " + file.string() + "\n").exitCode, 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\"scene\""), std::string::npos) << text.str();
  std::filesystem::remove(file);
}

}  // namespace
