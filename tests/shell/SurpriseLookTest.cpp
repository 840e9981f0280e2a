// [Shell][SurpriseLook] the studios' rewarded "surprise look": the reward
// dresses the girl through the studio's own menu and its rules; without a
// video the button says so.
#include <gtest/gtest.h>

#include "character/PersonajInit.h"
#include "dressup/ControlMenu.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/SelectItemMenu.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/services/Prefs.h"
#include "platform/services/Random.h"
#include "shell/ShellTestSupport.h"
#include "shell/SurpriseLook.h"

namespace {

using Car = PersonajInit::Car;

// Tests press the surprise button of a studio and follow the rewarded video through the ad
// simulation: it loads, runs its countdown, is closed, and only then is the look put on. The ad
// manager comes from the Loading scene, so tests that need a video enter the studio through it.
// The outfit rules are checked without any video by calling DressRandom directly. Look and open
// tab are static, hence the reset on both sides of each test.
class SurpriseLookTest : public ::testing::Test {
 protected:
  SurpriseLookTest() { ResetLook(); }
  ~SurpriseLookTest() override { ResetLook(); }
  static void ResetLook() {
    PersonajInit::MainCharacter = Car{};
    SoundManager::CoafuraMakeup = 0;
    SelectItemMenu::SelectedItem = 0;
    SelectItemMenuDressup::SelectedItem = 0;
    ControlMenu::SelectedMenu = 0;
  }
  // The real first scene with an answered age question, then the studio.
  void OpenThroughLoading(const std::string& studio) {
    // The age has to be stored before Loading opens, so that the scene finds the question
    // answered.
    eng::Prefs::SetInt("Age", 30);
    game.Open("Loading");
    eng::SceneManager::LoadScene(studio);
    // LoadScene only requests the change; the frames let it take effect before the scene name is
    // checked.
    game.Frames(2);
    ASSERT_EQ(eng::SceneManager::GetActiveSceneName(), studio);
  }
  SurpriseLook* Button() { return game.Get<SurpriseLook>("Canvas/Nav/Surprise"); }

  shell_test::SavedShellState saved;
  GameHarness game;
};

TEST_F(SurpriseLookTest, WithoutAnAdManagerTheButtonSaysThereIsNoVideo) {
  // Opening the studio directly skips Loading, and with it the ad manager.
  game.Open("Makeup");
  EXPECT_EQ(game.Find("Canvas/Nav/Surprise/NoVideo"), nullptr);
  ASSERT_TRUE(game.Click("Canvas/Nav/Surprise"));
  EXPECT_NE(game.Find("Canvas/Nav/Surprise/NoVideo"), nullptr);
  EXPECT_EQ(PersonajInit::MainCharacter, Car{}) << "no reward, no new look";
  // MessageTime is read from the component, so the wait follows a changed setting; 0.1 s more
  // takes it past the end.
  game.Wait(Button()->MessageTime + 0.1);
  EXPECT_EQ(game.Find("Canvas/Nav/Surprise/NoVideo"), nullptr) << "the message goes after a moment";
}

TEST_F(SurpriseLookTest, TheRewardDressesEveryMakeupCategoryAndKeepsTheOpenTab) {
  OpenThroughLoading("Makeup");
  ASSERT_TRUE(game.Click("Canvas/Tabs/Ruj"));
  // Dressing goes through the menu and its selected category, so the tab is remembered here to
  // show that it is put back afterwards.
  const int tab = SelectItemMenu::SelectedItem;
  game.Wait(0.5);  // the rewarded ad asked for at the studio's start has loaded
  ASSERT_TRUE(game.Click("Canvas/Nav/Surprise"));
  game.Frames(1);
  ASSERT_EQ(eng::ads::AdsSimulation::FullScreen(), "rewarded");
  EXPECT_EQ(PersonajInit::MainCharacter, Car{}) << "nothing before the reward";
  game.Wait(eng::ads::AdsSimulation::Config().rewardSeconds + 0.5);
  ASSERT_TRUE(game.Click("AdOverlay/Close"));
  game.Frames(4);
  const Car& car = PersonajInit::MainCharacter;
  for (int c = 0; c < 7; ++c) {
    SCOPED_TRACE(c);
    // CategoryField returns a pointer to a member of Car, which lets the loop reach the seven
    // makeup fields by index. 0 would mean nothing was put on; items run from 1 to 12.
    const int item = car.*SelectItemMenu::CategoryField(c);
    EXPECT_GE(item, 1);
    EXPECT_LE(item, 12);
  }
  EXPECT_EQ(SoundManager::CoafuraMakeup, car.IDCoafura) << "the menu's own rule carries the hairstyle on";
  EXPECT_EQ(SelectItemMenu::SelectedItem, tab) << "back on the lipstick tab";
  EXPECT_EQ(game.Find("Canvas/Nav/Surprise/NoVideo"), nullptr);
}

TEST_F(SurpriseLookTest, ClosingTheVideoEarlyGivesNoLook) {
  OpenThroughLoading("Makeup");
  game.Wait(0.5);
  ASSERT_TRUE(game.Click("Canvas/Nav/Surprise"));
  game.Frames(2);
  ASSERT_EQ(eng::ads::AdsSimulation::FullScreen(), "rewarded");
  EXPECT_EQ(game.Find("AdOverlay/Close"), nullptr) << "the close button waits for the countdown";
  // The simulation itself refuses to close during the countdown, so the early end is ruled out
  // below the overlay too, not just by the hidden button.
  EXPECT_FALSE(eng::ads::AdsSimulation::CloseFullScreen());
  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
}

TEST_F(SurpriseLookTest, WithNoFillTheButtonSaysSo) {
  eng::ads::AdsConfig noFill = shell_test::GameClockAds();
  noFill.fill = 0.0;
  // The setting must be in force before Loading starts the ad manager, which asks for its first
  // video soon after.
  eng::ads::ScopedAdsSimulation ads(noFill);
  OpenThroughLoading("DressupFuste");
  game.Wait(0.5);
  ASSERT_TRUE(game.Click("Canvas/Nav/Surprise"));
  EXPECT_NE(game.Find("Canvas/Nav/Surprise/NoVideo"), nullptr);
  EXPECT_EQ(eng::ads::AdsSimulation::FullScreen(), "none");
}

TEST_F(SurpriseLookTest, RandomOutfitsKeepTheGarmentRulesOfEachScene) {
  // A fixed seed makes the forty draws the same in each run, so a failing draw number can be
  // reproduced.
  eng::Random::InitState(11);
  for (const char* scene : {"DressupFuste", "DressupRochie"}) {
    SCOPED_TRACE(scene);
    // Each scene gets its own harness, but the record is static: the second scene starts after the
    // last outfit of the first, and its checks for no blouse and no skirt cover such leftovers
    // too.
    GameHarness studio;
    studio.Open(scene);
    auto* surprise = studio.Get<SurpriseLook>("Canvas/Nav/Surprise");
    ASSERT_NE(surprise, nullptr);
    ASSERT_TRUE(studio.Click(std::string(std::string(scene) == "DressupFuste" ? "Canvas/Tabs/Fuste" : "Canvas/Tabs/Rochii")));
    const int tab = SelectItemMenuDressup::SelectedItem;
    bool sawSkirt = false, sawTrousers = false, sawJacket = false;
    for (int draw = 0; draw < 40; ++draw) {
      SCOPED_TRACE(draw);
      // Every draw starts from the outfit of the one before, so the rules are also tested against
      // clothes already worn.
      surprise->DressRandom();
      const Car& car = PersonajInit::MainCharacter;
      EXPECT_GE(car.IDCoafura, 1);
      EXPECT_GE(car.IDColier, 1);
      EXPECT_GE(car.IDPoseta, 1);
      EXPECT_GE(car.IDPantofi, 1);
      // A value above 0 counts as worn, so the pair fails only when both are on at once.
      EXPECT_FALSE(car.IDFusta && car.IDPantaloni);
      EXPECT_FALSE(car.IDPantaloni && car.IDColanti);
      if (std::string(scene) == "DressupFuste") {
        EXPECT_GE(car.IDBluza, 1);
        EXPECT_TRUE(car.IDFusta || car.IDPantaloni) << "a skirt or trousers";
        EXPECT_EQ(car.IDRochie, 0);
        // The flags collect over all draws, because one draw shows either a skirt or trousers and
        // both have to turn up at some point.
        sawSkirt |= car.IDFusta > 0;
        sawTrousers |= car.IDPantaloni > 0;
      } else {
        EXPECT_GE(car.IDRochie, 1);
        EXPECT_EQ(car.IDBluza, 0);
        EXPECT_EQ(car.IDFusta, 0);
        sawJacket |= car.IDJacheta > 0;
      }
    }
    EXPECT_EQ(SelectItemMenuDressup::SelectedItem, tab);
    if (std::string(scene) == "DressupFuste") EXPECT_TRUE(sawSkirt && sawTrousers);
    else EXPECT_TRUE(sawJacket);
    // The view shows the look: the bag layer is on.
    EXPECT_NE(studio.Find("Canvas/Character/Poseta"), nullptr);
  }
}

}  // namespace
