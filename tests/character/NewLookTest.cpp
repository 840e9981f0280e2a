// [Character][Scenes] a new look started from the title menu starts from
// nothing: no makeup from an earlier visit, no hairstyle the dress-up studio
// would put back, whichever studio comes next.
#include <gtest/gtest.h>

#include "character/PersonajInit.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

class NewLook : public ::testing::Test {
 protected:
  ~NewLook() override {
    PersonajInit::MainCharacter = PersonajInit::Car{};
    SoundManager::CoafuraMakeup = 0;
  }
  GameHarness game;
};

TEST_F(NewLook, TheTitleMenuClearsTheWholeLookBeforeAnyStudio) {
  for (const char* studio : {"DressupFuste", "DressupRochie", "Makeup"}) {
    SCOPED_TRACE(studio);
    // What an earlier makeup and boutique visit left.
    PersonajInit::MainCharacter.IDMRuj = 5;
    PersonajInit::MainCharacter.IDMBlush = 2;
    PersonajInit::MainCharacter.IDFusta = 4;
    PersonajInit::MainCharacter.IDCoafura = 7;
    SoundManager::CoafuraMakeup = 7;
    game.Open("Title");
    game.Frames(1);
    EXPECT_EQ(PersonajInit::MainCharacter, PersonajInit::Car{});
    EXPECT_EQ(SoundManager::CoafuraMakeup, 0);
    game.Open(studio);
    game.Frames(1);
    EXPECT_EQ(PersonajInit::MainCharacter, PersonajInit::Car{}) << "the studio opens on a bare look";
  }
}

TEST_F(NewLook, TheMakeupHairstyleStillCarriesIntoTheBoutiqueWithinOneLook) {
  game.Open("Title");
  game.Open("Makeup");
  game.Click("Canvas/Tabs/Coafura");
  game.Click("Canvas/Items/Item3");
  EXPECT_EQ(SoundManager::CoafuraMakeup, 3);
  game.Open("DressupFuste");
  game.Frames(1);
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 3);
}

}  // namespace
