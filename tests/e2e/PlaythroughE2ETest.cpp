// [E2E][Playthrough] the whole game by clicks only, from a first start with a
// fresh data folder: the age question, the loading bar, the title, the makeup
// studio, both dress-up scenes, a post, the album, the settings window, and
// out through the exit dialog with status 0. The ads are
// the simulated network's, filled: interstitials come when the click count
// says so and are closed with their close button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/RunGame.h"

namespace {

nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

TEST(PlaythroughE2E, FirstStartToExitByClicksOnly) {
  TempDir dir;
  auto state = [&](const std::string& name) { return "state " + dir.Path(name + ".json") + "\n"; };
  // Clicks since the last interstitial are noted where an ad is due (more than 4).
  const std::string script =
      "frames 2\n"
      "select AgeGate/AgePanel/Panel/Year 30\n"
      "select AgeGate/AgePanel/Panel/Month 1\n"
      "select AgeGate/AgePanel/Panel/Day 1\n"
      "click AgeGate/AgePanel/Panel/OK\n"
      "wait 1\n"
      "click Canvas/LoadingBar/Start\n"  // 5
      "wait 2.2\n" + state("title") +
      "click Canvas/Play\n"  // 6: the interstitial first
      "wait 2.2\n" + state("ad") +
      "click AdOverlay/Close\n"
      "frames 4\n" + state("makeup") +
      "click Canvas/Tabs/Ruj\n"
      "click Canvas/Items/Item5\n"
      "click Canvas/Nav/ToFuste\n"  // 3: no ad
      "wait 2.2\n" + state("fuste") +
      "click Canvas/Tabs/Fuste\n"
      "click Canvas/Items/Item3\n"
      "click Canvas/Nav/ToRochie\n"  // 6: an ad
      "wait 2.2\n"
      "click AdOverlay/Close\n"
      "frames 4\n" + state("rochie") +
      "click Canvas/Tabs/Rochii\n"
      "click Canvas/Items/Item2\n"
      "click PostButtons/Tablet\n"
      "frames 2\n"
      "click Tableta/Controls/Caption2\n"
      "click Tableta/Controls/Post\n"
      "wait 3\n" + state("posted") +
      "click Tableta/Close\n"
      "click PostButtons/Album\n"  // 7: an ad
      "wait 2.2\n"
      "click AdOverlay/Close\n"
      "frames 4\n" + state("album") +
      "click Canvas/MyPosts/Open\n"
      "frames 2\n"
      "click Tableta/Close\n"
      "click Canvas/Nav/Home\n"
      "wait 2.2\n" + state("home") +
      "click BtnSettings\n"
      "frames 2\n"
      "click Canvas/Background/DeTestat/Settings/Main/Music\n"  // the middle of the music slider
      "frames 2\n" + state("settings") +
      "click Canvas/Background/DeTestat/Settings/Main/Close\n"
      "frames 2\n"
      "back\n"
      "frames 2\n" + state("exit") +
      "click Canvas/Background/MenuClose/ExitDialog/Panel/Yes\n"
      "frames 2\n"
      "state " + dir.Path("never.json") + "\n";
  dir.Write("s.txt", script);
  const GameRun run = RunGame({"--script", dir.Path("s.txt"), "--now", "2026-06-15 12:00:00", "--seed", "3"}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;

  const struct {
    const char* file;
    const char* scene;
    const char* fullScreen;
  } steps[] = {
      {"title", "Title", "none"},     {"ad", "Title", "interstitial"}, {"makeup", "Makeup", "none"},
      {"fuste", "DressupFuste", "none"}, {"rochie", "DressupRochie", "none"}, {"posted", "DressupRochie", "none"},
      {"album", "Album", "none"},     {"home", "Title", "none"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.file);
    const auto j = Json(dir, std::string(s.file) + ".json");
    ASSERT_TRUE(j.is_object());
    EXPECT_EQ(j["scene"], s.scene);
    EXPECT_EQ(j["ads"]["fullScreen"], s.fullScreen);
  }
  EXPECT_EQ(Json(dir, "title.json")["AgeData"]["Age"], 29);  // 1 January 1997
  const auto fuste = Json(dir, "fuste.json");
  EXPECT_EQ(fuste["PersonajInit"]["MainCharacter"]["IDMRuj"], 5) << "the makeup look carries into the boutique";
  const auto rochie = Json(dir, "rochie.json");
  EXPECT_EQ(rochie["PersonajInit"]["MainCharacter"]["IDMRuj"], 5);
  EXPECT_EQ(Json(dir, "posted.json")["PersonajInit"]["MainCharacter"]["IDRochie"], 2);
  EXPECT_TRUE(dir.Exists("data/Saves.json")) << "the post is in the album file";
  EXPECT_EQ(Json(dir, "settings.json")["SettingsMenu"]["IsOpen"], true) << Json(dir, "settings.json").dump();
  EXPECT_EQ(Json(dir, "exit.json")["scene"], "Title");
  EXPECT_FALSE(dir.Exists("never.json")) << "Yes ends the game";
  const auto prefs = Json(dir, "data/prefs.json");
  EXPECT_EQ(prefs["ints"]["Age"], 29);
  ASSERT_TRUE(prefs["floats"].contains("MusicVolume")) << prefs.dump();
  const double music = prefs["floats"]["MusicVolume"].get<double>();
  EXPECT_GT(music, 0.3) << "the slider's middle, saved on the way out";
  EXPECT_LT(music, 0.7);
  EXPECT_DOUBLE_EQ(Json(dir, "exit.json")["SoundManager"]["MusicVolume"].get<double>(), music);
}

}  // namespace
