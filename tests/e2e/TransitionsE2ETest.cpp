// [E2E][Transitions] every scene started on its own (--scene, so without the
// first scene's sound and ad managers): its transition still covers, waits and
// loads the next scene, and nothing crashes.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/RunGame.h"

namespace {

// Follows scene changes by saving the game's state at three moments: under the cover, shortly
// before the change is due, and shortly after. The first test starts each scene directly, where no
// managers exist; the second goes through Loading, which brings them along. Both rely on the
// script's waits bracketing the two second cover.
nlohmann::json Json(const TempDir& dir, const std::string& name) {
  return nlohmann::json::parse(dir.Read(name), nullptr, false);
}

TEST(TransitionsE2E, EveryScenesOwnButtonLeadsOnWithoutTheManagers) {
  const struct {
    const char* scene;
    const char* button;
    const char* next;
  } cases[] = {
      {"Title", "Canvas/Play", "Makeup"},
      {"Title", "AlbumButton", "Album"},
      {"Makeup", "Canvas/Nav/ToFuste", "DressupFuste"},
      {"Makeup", "Canvas/Nav/ToRochie", "DressupRochie"},
      {"DressupFuste", "Canvas/Nav/ToRochie", "DressupRochie"},
      {"Makeup", "Canvas/Nav/Home", "Title"},
      {"DressupFuste", "Canvas/Nav/ToMakeup", "Makeup"},
      {"DressupRochie", "Canvas/Nav/Home", "Title"},
      {"DressupRochie", "Canvas/Nav/ToMakeup", "Makeup"},
      {"Album", "Canvas/Nav/Home", "Title"},
  };
  // The waits add up to about 1.8 s at before.json and 2.2 s at after.json, so a change that comes
  // clearly too early or too late fails on one side.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " -> " + c.next);
    TempDir dir;
    // With advertising the cover stays 2 s; just before, the scene is unchanged.
    dir.Write("s.txt", "frames 2\nclick " + std::string(c.button) + "\nframes 1\nstate " + dir.Path("cover.json") +
                           "\nwait 1.8\nstate " + dir.Path("before.json") + "\nwait 0.4\nstate " +
                           dir.Path("after.json") + "\nframes 24\n");
    const GameRun run = RunGame({"--scene", c.scene, "--script", dir.Path("s.txt")}, dir);
    // The 24 frames after the last state let the new scene run for a while, so a crash there shows
    // up in the exit status.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(Json(dir, "cover.json")["scene"], c.scene);
    EXPECT_EQ(Json(dir, "before.json")["scene"], c.scene);
    const auto after = Json(dir, "after.json");
    EXPECT_EQ(after["scene"], c.next);
    // The flag must be down again after the change, even though no ad manager was there to take
    // part.
    EXPECT_EQ(after["Tranzition"]["AdIsPlayng"], false);
    EXPECT_EQ(after["ads"]["requests"].size(), 0u) << "no manager, no requests";
  }
}

TEST(TransitionsE2E, TheLoadingSceneStartsTheTitleAfterItsTwoSeconds) {
  TempDir dir;
  // Cancel answers the age question first and gets it out of the way before Start is clicked.
  dir.Write("s.txt", "frames 2\nclick AgeGate/AgePanel/Panel/Cancel\nwait 1\nclick Canvas/LoadingBar/Start\n"
                     "frames 1\nstate " + dir.Path("cover.json") + "\nwait 1.8\nstate " + dir.Path("before.json") +
                     "\nwait 0.4\nstate " + dir.Path("after.json") + "\n");
  const GameRun run = RunGame({"--script", dir.Path("s.txt")}, dir);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(Json(dir, "before.json")["scene"], "Loading");
  EXPECT_EQ(Json(dir, "cover.json")["ads"]["bannerVisible"], false) << "no banner over the transition's cover";
  const auto after = Json(dir, "after.json");
  // Reaching Title is not enough: the ad manager must have survived the scene change, still
  // initialised.
  EXPECT_EQ(after["scene"], "Title");
  // The managers came along; Loading itself is gone for good.
  EXPECT_EQ(after["AdMob"]["IsInitialized"], true);
  EXPECT_EQ(after["ads"]["bannerVisible"], true) << "the title's settings button brings it back";
}

}  // namespace
