// [E2E][Headless] the real game binary started headless.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

// Starts the game binary headless and checks how it reports the outcome: exit code 0 for a
// finished run, 2 for a bad option value, an unknown scene, an unknown script command or a click
// on an absent object. Script errors must also name the script line in the output. The last test
// follows a click from the title into the next scene.
TEST(HeadlessRunner, RunsFramesAndExitsCleanly) {
  TempDir dir;
  const GameRun run = RunGame({"--frames", "48", "--seed", "7"}, dir);
  EXPECT_EQ(run.exitCode, 0) << run.output;
}

TEST(HeadlessRunner, ClickOnAMissingObjectStopsWithLineAndPath) {
  TempDir dir;
  dir.Write("s.txt", "frames 2\nclick No/Such/Object\nstate never.json\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  EXPECT_EQ(run.exitCode, 2);
  // The click is the script's second line, hence the 2. Only part of the message is matched, so
  // the directory printed before s.txt does not matter.
  EXPECT_NE(run.output.find("s.txt:2: click: no active object at 'No/Such/Object'"), std::string::npos)
      << run.output;
  EXPECT_FALSE(dir.Exists("never.json"));
}

TEST(HeadlessRunner, BadCommandLineOrScriptIsAnError) {
  TempDir dir;
  EXPECT_EQ(RunGame({"--frames", "many"}, dir).exitCode, 2);
  EXPECT_EQ(RunGame({"--scene", "NoSuchScene"}, dir).exitCode, 2);
  dir.Write("bad.txt", "jump\n");
  const GameRun run = RunGame({"--script", dir.Path("bad.txt")}, dir);
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("bad.txt:1: unknown command 'jump'"), std::string::npos) << run.output;
}

TEST(HeadlessRunner, TitlePlayLeadsToTheMakeupStudio) {
  TempDir dir;
  dir.Write("s.txt", "frames 3\nclick Canvas/Play\nwait 2.5\nstate " + dir.Path("state.json") + "\nscreenshot " +
                         dir.Path("shot.png") + "\n");
  const GameRun run = RunGame({"--scene", "Title", "--script", dir.Path("s.txt"), "--log", dir.Path("log.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto state = nlohmann::json::parse(dir.Read("state.json"), nullptr, false);
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["scene"], "Makeup");
  EXPECT_TRUE(state.contains("SoundManager"));
  const std::string png = dir.Read("shot.png");
  ASSERT_GT(png.size(), 8u);
  // Starts at 1 to skip the signature's first byte, which is not ASCII.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  EXPECT_TRUE(dir.Exists("log.txt"));
}

}  // namespace
