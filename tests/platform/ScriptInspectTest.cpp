// [Engine][Headless] the runner's `inspect PATH FILE`: one object and its
// subtree as JSON, found whether active or not.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/headless/ScriptRunner.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using eng::ScriptCommand;
using eng::ScriptRunner;

TEST(ScriptInspect, ParsesAPathWithSpacesAndTheFileLast) {
  std::vector<ScriptCommand> out;
  std::string error;
  ASSERT_TRUE(ScriptRunner::Parse("inspect Main Camera/Flash out.json\n", "s.txt", out, error)) << error;
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].op, ScriptCommand::Op::Inspect);
  EXPECT_EQ(out[0].text, "Main Camera/Flash");
  EXPECT_EQ(out[0].file, "out.json");
  EXPECT_FALSE(ScriptRunner::Parse("inspect Canvas\n", "s.txt", out, error));
  EXPECT_EQ(error, "s.txt:1: inspect needs an object path and a file name");
}

TEST(ScriptInspect, WritesTheSubtreeWithItsWidgets) {
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  eng::GameObject* canvas = engine.world().CreateObject("Canvas");
  eng::GameObject* tablet = canvas->CreateChild("Tableta");
  auto* img = tablet->AddComponent<eng::Image>();
  img->sprite = eng::Resources::LoadSprite("Sprites/tableta-makeup/fundal2-tableta-L1");
  img->SetEnabled(false);
  eng::GameObject* post = tablet->CreateChild("Post");
  post->AddComponent<eng::Button>()->interactable = false;
  post->CreateChild("Label")->AddComponent<eng::Text>()->text = "97";
  auto* anim = post->AddComponent<eng::Animator>();
  eng::Animator::State flash;
  flash.name = "Flash";
  anim->AddState(flash);
  tablet->SetActive(false);
  engine.Frame();

  const auto file = std::filesystem::temp_directory_path() / ("gs_inspect_" + std::to_string(::getpid()) + ".json");
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ScriptRunner::Parse("inspect Canvas/Tableta " + file.string() + "\n", "s.txt", commands, error));
  ASSERT_EQ(ScriptRunner::Run(engine, commands, "s.txt").exitCode, 0);
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file);
  const auto j = nlohmann::json::parse(text.str());
  EXPECT_EQ(j["name"], "Tableta");
  EXPECT_EQ(j["activeSelf"], false);
  EXPECT_EQ(j["image"]["sprite"], "Sprites/tableta-makeup/fundal2-tableta-L1");
  EXPECT_EQ(j["image"]["enabled"], false);
  const auto& p = j["children"][0];
  EXPECT_EQ(p["name"], "Post");
  EXPECT_EQ(p["activeSelf"], true);
  EXPECT_EQ(p["activeInHierarchy"], false);
  EXPECT_EQ(p["button"]["interactable"], false);
  EXPECT_EQ(p["animator"]["state"], "");
  EXPECT_EQ(p["children"][0]["text"], "97");

  commands.clear();
  ASSERT_TRUE(ScriptRunner::Parse("inspect Canvas/Nothing x.json\n", "s.txt", commands, error));
  const auto r = ScriptRunner::Run(engine, commands, "s.txt");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.message, "s.txt:1: inspect: no object at 'Canvas/Nothing'");
}

TEST(ScriptInspect, FindsThePathUnderASecondTopLevelObjectOfTheSameName) {
  // A scene's own canvas and an overlay's canvas, both named "Canvas".
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  engine.world().CreateObject("Canvas")->CreateChild("Items");
  eng::GameObject* overlay = engine.world().CreateObject("Canvas");
  overlay->CreateChild("Background")->CreateChild("MenuClose")->CreateChild("ExitDialog")->SetActive(false);
  engine.Frame();
  const auto file = std::filesystem::temp_directory_path() / ("gs_inspect2_" + std::to_string(::getpid()) + ".json");
  std::vector<ScriptCommand> commands;
  std::string error;
  ASSERT_TRUE(ScriptRunner::Parse("inspect Canvas/Background/MenuClose/ExitDialog " + file.string() + "\n", "s.txt",
                                  commands, error));
  const auto r = ScriptRunner::Run(engine, commands, "s.txt");
  ASSERT_EQ(r.exitCode, 0) << r.message;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  std::filesystem::remove(file);
  EXPECT_EQ(nlohmann::json::parse(text.str())["name"], "ExitDialog");
}

}  // namespace
