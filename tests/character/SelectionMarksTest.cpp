// [Character][Scenes] what is chosen shows: the makeup studio's current tab
// wears a ring like the dress-up tabs' lit one, and every item panel ticks the
// item the girl wears, after taps, second taps, a tab switch, the studio's
// entry and a surprise look.
#include <gtest/gtest.h>

#include <string>

#include "character/PersonajInit.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/SelectItemMenu.h"
#include "platform/core/GameObject.h"
#include "settings/SoundManager.h"
#include "shell/SurpriseLook.h"
#include "support/GameHarness.h"

namespace {

// Child names under Canvas/Tabs. RingedTabs looks up just these and reports them in this order, so
// a ring on a tab missing from the list would go unnoticed.
const char* kMakeupTabs[] = {"Blush", "Fard", "Ruj", "Gene", "Sprancene", "Lentile", "Coafura"};

class SelectionMarks : public ::testing::Test {
 protected:
  // The record is static and outlives each test, so it is cleared at both ends: a look left by
  // another test cannot add a tick here, and none is passed on.
  SelectionMarks() { PersonajInit::MainCharacter = PersonajInit::Car{}; }
  ~SelectionMarks() override {
    PersonajInit::MainCharacter = PersonajInit::Car{};
    // Cleared along with the record, since ResetCloths copies it into IDCoafura and a later test
    // would start with that hairstyle.
    SoundManager::CoafuraMakeup = 0;
  }
  // The items whose tick shows (1-based), in order.
  std::vector<int> Ticked() {
    std::vector<int> out;
    // A null from Find counts as no tick. All twelve places are tried and every hit is kept, so an
    // old tick left beside the new one shows up as a second number.
    for (int k = 1; k <= 12; ++k)
      if (game.Find("Canvas/Items/Item" + std::to_string(k) + "/Worn")) out.push_back(k);
    return out;
  }
  // Gives back every ringed tab instead of the first, so a ring that stays on the old tab after a
  // switch makes the comparison fail.
  std::vector<std::string> RingedTabs() {
    std::vector<std::string> out;
    for (const char* t : kMakeupTabs)
      if (game.Find(std::string("Canvas/Tabs/") + t + "/Selected")) out.push_back(t);
    return out;
  }
  GameHarness game;
};

using Ints = std::vector<int>;
using Names = std::vector<std::string>;

TEST_F(SelectionMarks, TheMakeupTabAndTheWornItemAreMarkedThroughTapsAndTabSwitches) {
  PersonajInit::MainCharacter.IDMRuj = 7;  // an earlier visit's lipstick: the studio starts bare
  game.Open("Makeup");
  game.Frames(1);
  EXPECT_EQ(RingedTabs(), Names{"Blush"}) << "the studio opens on the blush tab";
  EXPECT_EQ(Ticked(), Ints{});

  game.Click("Canvas/Tabs/Ruj");
  EXPECT_EQ(RingedTabs(), Names{"Ruj"});
  // Also proves the lipstick 7 set before opening is gone: had it survived, Item7 would be ticked
  // on this tab.
  EXPECT_EQ(Ticked(), Ints{});
  game.Click("Canvas/Items/Item5");
  EXPECT_EQ(Ticked(), Ints{5});
  game.Click("Canvas/Items/Item9");
  EXPECT_EQ(Ticked(), Ints{9}) << "one tick, on the new lipstick";
  game.Click("Canvas/Items/Item9");
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 0);
  EXPECT_EQ(Ticked(), Ints{}) << "a second tap takes it off, and its tick";

  // Lipstick 3 stays on while the eyelash tab is open. Both tabs use the same Item paths, so Item3
  // must lose its tick there and get it back on return.
  game.Click("Canvas/Items/Item3");
  game.Click("Canvas/Tabs/Gene");
  EXPECT_EQ(RingedTabs(), Names{"Gene"});
  EXPECT_EQ(Ticked(), Ints{}) << "no eyelashes worn yet";
  game.Click("Canvas/Tabs/Ruj");
  EXPECT_EQ(Ticked(), Ints{3}) << "back on the lipstick tab, the worn one is ticked again";
  // A tap lands on the button, not on its tick.
  game.Click("Canvas/Items/Item3/Worn");
  // The click aimed at the tick acts as a second tap on Item3, so the worn lipstick goes from 3 to
  // 0.
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 0);
}

TEST_F(SelectionMarks, ASurpriseLookMovesTheMakeupTick) {
  game.Open("Makeup");
  game.Click("Canvas/Tabs/Ruj");
  auto* surprise = game.Get<SurpriseLook>("Canvas/Nav/Surprise");
  ASSERT_NE(surprise, nullptr);
  surprise->DressRandom();
  game.Frames(1);
  // The look is random, so the expected tick is read from the record afterwards: 8 would mean {8},
  // and 0, no lipstick, means no tick at all.
  const int worn = PersonajInit::MainCharacter.IDMRuj;
  EXPECT_EQ(Ticked(), worn ? Ints{worn} : Ints{});
  EXPECT_EQ(RingedTabs().size(), 1u);
}

TEST_F(SelectionMarks, TheDressupPanelsTickTheWornGarment) {
  for (const char* scene : {"DressupFuste", "DressupRochie"}) {
    SCOPED_TRACE(scene);
    game.Open(scene);
    game.Frames(1);
    EXPECT_EQ(Ticked(), Ints{}) << "the studio opens with nothing worn";
    game.Click("Canvas/Tabs/Coliere");
    game.Click("Canvas/Items/Item4");
    EXPECT_EQ(Ticked(), Ints{4});
    game.Click("Canvas/Items/Item4");
    EXPECT_EQ(Ticked(), Ints{});
    // Leaves necklace 2 on before the tab switch, so the shoe panel must show no tick at Item2
    // although that number is worn elsewhere.
    game.Click("Canvas/Items/Item2");
    game.Click("Canvas/Tabs/Pantofi");
    EXPECT_EQ(Ticked(), Ints{});
    game.Click("Canvas/Tabs/Coliere");
    EXPECT_EQ(Ticked(), Ints{2});
    auto* surprise = game.Get<SurpriseLook>("Canvas/Nav/Surprise");
    ASSERT_NE(surprise, nullptr);
    surprise->DressRandom();
    game.Frames(1);
    // The necklace tab is still the open one, so IDColier is the field its ticks must follow.
    const int worn = PersonajInit::MainCharacter.IDColier;
    EXPECT_EQ(Ticked(), worn ? Ints{worn} : Ints{}) << "the tick follows the surprise look";
  }
}

TEST_F(SelectionMarks, AGarmentTakenOffByAnotherLosesItsTick) {
  game.Open("DressupFuste");
  game.Click("Canvas/Tabs/Fuste");
  game.Click("Canvas/Items/Item3");
  EXPECT_EQ(Ticked(), Ints{3});
  // The skirt's panel is closed while the trousers go on, so its tick has to be worked out anew
  // from the record when the tab is opened again.
  game.Click("Canvas/Tabs/Pantaloni");
  game.Click("Canvas/Items/Item6");  // trousers take the skirt off
  game.Click("Canvas/Tabs/Fuste");
  EXPECT_EQ(PersonajInit::MainCharacter.IDFusta, 0);
  EXPECT_EQ(Ticked(), Ints{});
}

}  // namespace
