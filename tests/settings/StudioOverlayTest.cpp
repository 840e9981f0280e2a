// [Settings][Scenes] the overlay of every studio and the album through real
// clicks: the settings button and window, the rating dialog, the back key and
// the exit dialog above everything, the tablet included.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "settings/SettingsMenu.h"
#include "settings/SoundManager.h"
#include "shell/ButtonsCooldown.h"
#include "posts/PostsTestSupport.h"
#include "support/GameHarness.h"

namespace {

// The settings window and the rating dialog share the parent DeTestat, while the exit dialog sits
// under MenuClose. The tests build the paths of inner panels and buttons by appending to these
// three.
const std::string kSettings = "Canvas/Background/DeTestat/Settings";
const std::string kRate = "Canvas/Background/DeTestat/Rate";
const std::string kExit = "Canvas/Background/MenuClose/ExitDialog";

// Runs each of its tests once per scene name. The constructor opens the scene, so a test body
// starts with the studio loaded and its dialogs closed.
class StudioOverlay : public ::testing::TestWithParam<const char*> {
 protected:
  StudioOverlay() { game.Open(GetParam()); }
  // These statics outlive the harness, and the tests click buttons and move sliders, so the
  // starting values are put back for whatever test runs next.
  ~StudioOverlay() override {
    SoundManager::NrClickuri = 4;
    SoundManager::MusicVolume = 1.f;
    SoundManager::SoundVolume = 1.f;
  }
  void Back() {
    game.Back();
    game.Frames(1);
  }
  // Find returns null for an inactive object, so finding a path means it is showing. A path that
  // does not exist gives false as well, so a false result means something only where the same path
  // is also seen to be true.
  bool Active(const std::string& path) { return game.Find(path) != nullptr; }
  GameHarness game;
};

TEST_P(StudioOverlay, TheSettingsButtonOpensTheWindowAndBackClosesItThenTheRatingDialog) {
  ASSERT_NE(SoundManager::instance, nullptr) << "the scene brings its own sound manager";
  EXPECT_FALSE(Active(kSettings));
  game.Click("Canvas/BtnSettings");
  game.Frames(1);
  EXPECT_TRUE(SettingsMenu::IsOpen());
  EXPECT_NE(game.Get<eng::Text>(kSettings + "/Main/Version")->text.find("V:"), std::string::npos);
  game.Click(kSettings + "/Main/RateUs");
  EXPECT_TRUE(Active(kRate));
  // The rating dialog was opened last, from inside the settings window, yet settings closes first:
  // the back key follows a set order, not the order of opening.
  Back();
  EXPECT_FALSE(SettingsMenu::IsOpen());
  EXPECT_TRUE(Active(kRate));
  Back();
  EXPECT_FALSE(Active(kRate));
  EXPECT_FALSE(Active(kExit));
  Back();
  EXPECT_TRUE(Active(kExit));
  game.Click(kExit + "/Panel/No");
  EXPECT_FALSE(Active(kExit));
}

TEST_P(StudioOverlay, ThePolicyTextHasWorkingLinksAndTheWindowReopensOnItsMainPanel) {
  game.Click("Canvas/BtnSettings");
  game.Frames(1);
  game.Click(kSettings + "/Main/Policy");
  auto* text = game.Get<eng::Text>(kSettings + "/Policy/Scroll/Text");
  ASSERT_NE(text, nullptr);
  EXPECT_GT(text->linkCount(), 0);
  EXPECT_EQ(text->LinkId(0), "https://glamstudio.example/privacy");
  // Back is pressed while the policy panel is showing, so the next opening has to switch back to
  // the main panel itself.
  Back();
  game.Click("Canvas/BtnSettings");
  EXPECT_TRUE(Active(kSettings + "/Main"));
  EXPECT_FALSE(Active(kSettings + "/Policy"));
}

TEST_P(StudioOverlay, TheExitDialogIsDrawnAboveEverythingElse) {
  // The overlay canvas is the scene's last object, so it draws last.
  const auto& objects = game.engine.world().sceneObjects();
  // Stops the test here on an empty list, because calling back() on an empty vector is undefined.
  ASSERT_FALSE(objects.empty());
  EXPECT_EQ(objects.back()->name(), "Canvas");
  EXPECT_NE(objects.back()->GetChild(0)->name(), "");
  Back();
  ASSERT_TRUE(Active(kExit));
  game.Click(kExit + "/Panel/No");
  EXPECT_FALSE(Active(kExit));
}

// Back closes the open panel on top before it offers to leave the game.
TEST_P(StudioOverlay, BackClosesTheTabletAndItsPostViewBeforeTheExitDialog) {
  // The album has no tablet button, so this test is skipped for that scene and runs for the three
  // studios.
  if (!game.Find("PostButtons/Tablet")) GTEST_SKIP() << "the album's post view: AlbumScene tests it";
  game.Click("PostButtons/Tablet");
  game.Frames(2);
  ASSERT_TRUE(Active("Tableta"));
  Back();
  EXPECT_FALSE(Active("Tableta"));
  EXPECT_FALSE(Active(kExit)) << "the tablet closes first";
  // Posting turns the composer into the post view; back closes the whole tablet.
  game.Click("PostButtons/Tablet");
  game.Frames(2);
  game.Click("Tableta/Controls/Post");
  game.Frames(2);
  ASSERT_TRUE(Active("Tableta/PostView"));
  Back();
  EXPECT_FALSE(Active("Tableta"));
  game.Click("PostButtons/Tablet");
  game.Frames(1);
  EXPECT_TRUE(Active("Tableta/Controls")) << "it opens again on the composer";
  EXPECT_FALSE(Active("Tableta/PostView"));
  // The first press closes the reopened tablet and must not reach the exit dialog; the second
  // finds nothing open and brings the dialog up.
  Back();
  EXPECT_FALSE(Active(kExit));
  Back();
  EXPECT_TRUE(Active(kExit)) << "nothing open: now the exit dialog";
}

TEST_P(StudioOverlay, BackOverTheExitDialogsVolumePanelGoesBackToTheDialog) {
  Back();
  game.Click(kExit + "/Panel/Volume");
  game.Frames(1);
  ASSERT_TRUE(Active(kExit + "/Settings/Panel"));
  Back();
  // Checks the parent of the panel, so the whole volume branch must be off and not just the panel
  // inside it.
  EXPECT_FALSE(Active(kExit + "/Settings"));
  EXPECT_TRUE(Active(kExit));
  Back();
  EXPECT_TRUE(Active(kExit)) << "the dialog itself closes only by its buttons";
}

TEST_P(StudioOverlay, TheOlderVolumePanelInTheExitDialogSetsTheVolumes) {
  Back();
  game.Click(kExit + "/Panel/Volume");
  game.Frames(1);
  const std::string panel = kExit + "/Settings/Panel";
  ASSERT_TRUE(Active(panel));
  // Compared with the static rather than a fixed number: the slider must open at whatever volume
  // is current.
  EXPECT_FLOAT_EQ(game.Get<eng::Slider>(panel + "/Music")->value(), SoundManager::MusicVolume);
  game.Click(panel + "/Music");
  // The click lands mid-slider, giving about 0.5. That one click must reach three places: the
  // static, the playing source and the stored preference that a later run loads.
  EXPECT_NEAR(SoundManager::MusicVolume, 0.5f, 0.01f);
  EXPECT_NEAR(SoundManager::musicSource->volume, 0.5f, 0.01f);
  EXPECT_NEAR(eng::Prefs::GetFloat("MusicVolume"), 0.5f, 0.01f);
  game.Click(panel + "/Done");
  EXPECT_FALSE(Active(panel));
  EXPECT_TRUE(Active(kExit));
}

// Both volume panels list music above sound, and a knob turned right down
// never covers its icon.
TEST_P(StudioOverlay, BothVolumePanelsListMusicFirstAndTheKnobsClearTheIcons) {
  const std::string main = kSettings + "/Main";
  Back();
  game.Click(kExit + "/Panel/Volume");
  game.Frames(1);
  const std::string older = kExit + "/Settings/Panel";
  {
    const std::string& panel = older;
    ASSERT_TRUE(Active(panel));
    // World y grows downwards, so the smaller y is the higher row.
    EXPECT_LT(game.Find(panel + "/Music")->WorldRect().y, game.Find(panel + "/Sound")->WorldRect().y);
    for (const char* row : {"Music", "Sound"}) {
      auto* slider = game.Get<eng::Slider>(panel + "/" + row);
      // Zero puts the knob at the end of its travel. The frame that follows lets the handle take
      // its new place before its rectangle is read.
      slider->SetValueWithoutNotify(0.f);
      game.Frames(1);
      EXPECT_FALSE(eng::Overlaps(game.Find(panel + "/" + row + "/Handle")->WorldRect(),
                            game.Find(panel + "/" + row + "Icon")->WorldRect()))
          << row;
    }
  }
  // The volume panel and then the exit dialog are closed first, because the dialog lies above the
  // settings button clicked next.
  game.Click(older + "/Done");
  game.Click(kExit + "/Panel/No");
  game.Click("Canvas/BtnSettings");
  game.Frames(1);
  ASSERT_TRUE(Active(main));
  EXPECT_LT(game.Find(main + "/Music")->WorldRect().y, game.Find(main + "/Sound")->WorldRect().y);
  for (const char* row : {"Music", "Sound"}) {
    game.Get<eng::Slider>(main + "/" + row)->SetValueWithoutNotify(0.f);
    game.Frames(1);
    EXPECT_FALSE(eng::Overlaps(game.Find(main + "/" + row + "/Handle")->WorldRect(),
                          game.Find(main + "/" + row + "Icon")->WorldRect()))
        << row;
  }
}

// With no name generator the runs are numbered in this order, so a failure ending in /0 is Makeup
// and one ending in /3 is Album.
INSTANTIATE_TEST_SUITE_P(Scenes, StudioOverlay, ::testing::Values("Makeup", "DressupFuste", "DressupRochie", "Album"));

TEST(StudioCooldown, ThePostButtonCannotFireTwiceInAThirdOfASecond) {
  posts_test::PostsGuard guard;
  posts_test::TempDir dir;
  // Declared before the game, so the post is written to the temporary folder, and the folder
  // outlasts the harness because locals are destroyed in reverse order.
  eng::ScopedDataFolder folder{dir.path()};
  GameHarness game;
  game.Open("Makeup");
  game.Click("PostButtons/Tablet");
  game.Frames(2);
  auto* post = game.Get<eng::Button>("Tableta/Controls/Post");
  ASSERT_NE(post, nullptr);
  // Two taps in one frame: the second finds the group paused.
  const eng::Vec2 p = game.Find("Tableta/Controls/Post")->WorldRect().Center();
  // The first tap posts and disables the button, so the second does nothing and the saved album
  // holds one picture, not two.
  game.input.Taps(p, 2);
  EXPECT_FALSE(post->enabled());
  const auto album = SerilizeElements::FromText(posts_test::ReadFile(dir / SerilizeElements::kFileName));
  ASSERT_TRUE(album.has_value());
  EXPECT_EQ(album->Poze.size(), 1u);
  // Just longer than a third of a second, after which the button must work again.
  game.Wait(0.35);
  EXPECT_TRUE(post->enabled());
  // This test does not use the StudioOverlay fixture, so it puts the click counter back to its
  // starting value itself.
  SoundManager::NrClickuri = 4;
}

}  // namespace
