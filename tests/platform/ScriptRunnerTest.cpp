// [Engine][Headless] the script runner: parsing, clicks through hit-testing, time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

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
}

class Runner : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* canvas = engine.world().CreateObject("Canvas");
    canvas->rect = {0, 0, 1080, 1920};
    button = canvas->CreateChild("Go");
    button->rect = {100, 100, 200, 100};
    button->AddComponent<eng::Image>();
    button->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
    // A button with a panel drawn over it (later children draw on top).
    auto* hidden = canvas->CreateChild("Hidden");
    hidden->rect = {100, 1200, 200, 100};
    hidden->AddComponent<eng::Image>();
    hidden->AddComponent<eng::Button>()->onClick.AddListener([this] { ++clicks; });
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
  int clicks = 0;
};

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
