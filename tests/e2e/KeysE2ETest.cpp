// [E2E][Keys] the real binary driven by key lines: undo and redo by Ctrl+Z /
// Ctrl+Y in a studio, Escape as the back key.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

TEST(KeysE2E, CtrlZAndCtrlYStepThroughTheStudiosHistory) {
  TempDir dir;
  dir.Write("s.txt", "frames 3\nclick Canvas/Tabs/Ruj\nclick Canvas/Items/Item5\nclick Canvas/Tabs/Gene\n"
                     "click Canvas/Items/Item2\nframes 2\nkey ctrl+z\nkey ctrl+z\nstate " + dir.Path("undone.json") +
                     "\nkey ctrl+y\nstate " + dir.Path("redone.json") + "\nkey Escape\nframes 2\ninspect "
                     "Canvas/Background/MenuClose " + dir.Path("exit.json") + "\n");
  const GameRun run = RunGame({"--scene", "Makeup", "--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const auto undone = nlohmann::json::parse(dir.Read("undone.json"), nullptr, false);
  const auto redone = nlohmann::json::parse(dir.Read("redone.json"), nullptr, false);
  ASSERT_TRUE(undone.is_object() && redone.is_object());
  EXPECT_EQ(undone["PersonajInit"]["MainCharacter"]["IDMRuj"], 0);
  EXPECT_EQ(undone["PersonajInit"]["MainCharacter"]["IDMGene"], 0);
  EXPECT_EQ(redone["PersonajInit"]["MainCharacter"]["IDMRuj"], 5);
  EXPECT_EQ(redone["PersonajInit"]["MainCharacter"]["IDMGene"], 0);
  // Escape opened the exit dialog, the first child of MenuClose.
  const auto exit = nlohmann::json::parse(dir.Read("exit.json"), nullptr, false);
  ASSERT_TRUE(exit.is_object()) << dir.Read("exit.json");
  EXPECT_EQ(exit["children"][0]["activeInHierarchy"], true) << exit.dump();
}

}  // namespace
