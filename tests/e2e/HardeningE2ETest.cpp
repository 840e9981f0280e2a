// [E2E][Hardening] the real binary against bad files and bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "support/RunGame.h"

namespace {

namespace fs = std::filesystem;

// Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
// here. The game must notice the file type, log it and still run its five frames.
TEST(HardeningE2E, AFifoAsThePreferencesFileDoesNotHangTheStart) {
  TempDir dir;
  fs::create_directories(dir.Path("data"));
  ASSERT_EQ(::mkfifo(dir.Path("data/prefs.json").c_str(), 0644), 0);
  const GameRun run = RunGame({"--frames", "5", "--log", dir.Path("log.txt")}, dir);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(dir.Read("log.txt").find("not a regular file"), std::string::npos) << dir.Read("log.txt");
}

// /dev/zero never reaches an end, so reading it whole would not finish. The link's target has to
// be judged, not just the name in the data folder.
TEST(HardeningE2E, ALinkToDevZeroAsThePreferencesFileIsRefused) {
  TempDir dir;
  fs::create_directories(dir.Path("data"));
  fs::create_symlink("/dev/zero", dir.Path("data/prefs.json"));
  const GameRun run = RunGame({"--frames", "5", "--log", dir.Path("log.txt")}, dir);
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(dir.Read("log.txt").find("not a regular file"), std::string::npos) << dir.Read("log.txt");
}

// Covers a path that exists but is a folder, and one that doesn't exist; both must end with 2 and
// name the path.
TEST(HardeningE2E, AScriptThatCannotBeReadIsAnError) {
  TempDir dir;
  fs::create_directories(dir.Path("folder"));
  for (const std::string& script : {dir.Path("folder"), dir.Path("missing.txt")}) {
    SCOPED_TRACE(script);
    const GameRun run = RunGame({"--script", script}, dir);
    EXPECT_EQ(run.exitCode, 2) << run.output;
    EXPECT_NE(run.output.find(script + ": cannot read the script"), std::string::npos) << run.output;
  }
}

// The link is in place before the game starts: a plain write to shot.png.tmp would follow it and
// replace the text in victim.txt.
TEST(HardeningE2E, AScreenshotNeverWritesThroughALinkAtItsOldTemporaryName) {
  TempDir dir;
  dir.Write("victim.txt", "precious");
  fs::create_symlink(dir.Path("victim.txt"), dir.Path("shot.png.tmp"));
  dir.Write("s.txt", "frames 2\nscreenshot " + dir.Path("shot.png") + "\nstate " + dir.Path("state.json") + "\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(dir.Read("victim.txt"), "precious");
  // A PNG file starts with one non-text byte followed by the letters PNG, hence the offset of 1.
  EXPECT_EQ(dir.Read("shot.png").substr(1, 3), "PNG");
  EXPECT_NE(dir.Read("state.json").find("\"scene\""), std::string::npos);
}

// The build's assets with one scene file replaced, as links (the art is large).
void AssetsWithBrokenScene(const TempDir& dir, const std::string& scene, const std::string& text) {
  const fs::path real = GS_TEST_ASSET_DIR;
  const fs::path copy = dir.Path("assets");
  // scenes must be a real folder, not a link, so that one file in it can differ from the build's.
  fs::create_directories(copy / "scenes");
  for (const auto& entry : fs::directory_iterator(real))
    if (entry.path().filename() != "scenes") fs::create_symlink(entry.path(), copy / entry.path().filename());
  for (const auto& entry : fs::directory_iterator(real / "scenes"))
    if (entry.path().filename() != scene + ".json")
      fs::create_symlink(entry.path(), copy / "scenes" / entry.path().filename());
  // The loop above leaves this scene out; had it been linked, this write would go through to the
  // build's own assets.
  dir.Write("assets/scenes/" + scene + ".json", text);
}

// The broken scene has a string where "active" needs a boolean. The failure comes while Title is
// already running, so the script goes on and the error shows in the exit code 1 at the end.
TEST(HardeningE2E, ASceneThatFailsToLoadDuringTheRunFailsTheRunAndNamesIt) {
  TempDir dir;
  AssetsWithBrokenScene(dir, "Makeup", R"({"objects": [{"name": "Canvas", "active": "yes"}]})");
  dir.Write("s.txt", "frames 3\nclick Canvas/Play\nwait 6\nstate " + dir.Path("state.json") + "\n");
  const GameRun run =
      RunGame({"--scene", "Title", "--script", dir.Path("s.txt"), "--assets", dir.Path("assets")}, dir);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("scene 'Makeup' failed to load"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(".active: expected true or false"), std::string::npos) << run.output;
  // The script still ran to its end, in the scene that stayed.
  EXPECT_TRUE(dir.Exists("state.json"));
}

}  // namespace
