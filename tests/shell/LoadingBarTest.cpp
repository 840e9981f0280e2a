// [Shell][LoadingBar] the bar swaps its two objects after one second, whatever
// time the scene file holds, and the real loading scene's bar becomes its start button.
#include <gtest/gtest.h>

#include "shell/LoadingBar.h"
#include "shell/ShellTestSupport.h"

namespace {

TEST(LoadingBar, SwapsItsObjectsAfterOneSecondWhateverTheSceneSays) {
  shell_test::TinyScenes scenes;
  GameHarness game;
  scenes.UseWithFrom(R"({ "objects": [
    { "name": "Bar", "components": [ { "type": "LoadingBar", "ShowTime": 5, "ObjectToShow": "Start", "ObjectToHide": "Bar/Track" } ],
      "children": [ { "name": "Track" } ] },
    { "name": "Start", "active": false } ] })");
  game.Open("From");  // one frame gone
  const float left = game.Find("Bar")->GetComponent<LoadingBar>()->ShowTime;
  EXPECT_GT(left, 0.9f) << "the bar starts from one second, not from the scene's 5";
  EXPECT_LT(left, 1.f);
  game.Frames(22);
  EXPECT_EQ(game.Find("Start"), nullptr);
  EXPECT_NE(game.Find("Bar/Track"), nullptr);
  game.Frames(2);
  EXPECT_NE(game.Find("Start"), nullptr);
  EXPECT_EQ(game.Find("Bar/Track"), nullptr);
  game.Frames(10);
  EXPECT_NE(game.Find("Start"), nullptr) << "stays swapped";
}

TEST(LoadingScene, StartButtonAppearsAfterASecondAndLeadsToTheTitle) {
  shell_test::SavedShellState saved;
  GameHarness game;
  eng::Prefs::SetInt("Age", 30);  // the age question was answered on an earlier run
  game.Open("Loading");
  EXPECT_EQ(game.Find("Canvas/LoadingBar/Start"), nullptr);
  EXPECT_NE(game.Find("Canvas/LoadingBar/Bar"), nullptr);
  game.Wait(1.0);
  ASSERT_NE(game.Find("Canvas/LoadingBar/Start"), nullptr);
  EXPECT_EQ(game.Find("Canvas/LoadingBar/Bar"), nullptr);
  EXPECT_EQ(game.Find("TranzitionOutNew"), nullptr);
  ASSERT_TRUE(game.Click("Canvas/LoadingBar/Start"));
  EXPECT_NE(game.Find("TranzitionOutNew"), nullptr) << "the transition's cover is on";
  const int frames = shell_test::FramesUntilScene(game, "Title", 200);
  EXPECT_GE(frames, 48);
  EXPECT_LE(frames, 50);
}

}  // namespace
