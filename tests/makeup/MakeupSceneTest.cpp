// [Makeup][Scene] the makeup studio played through the real "Makeup" scene:
// tabs, item buttons, the close-up view and the sparkle.
#include <gtest/gtest.h>

#include <algorithm>

#include "character/CharacterTestSupport.h"
#include "character/SpritePaths.h"
#include "makeup/LoadMakeUp.h"
#include "makeup/SelectItemMenu.h"
#include "platform/ui/ParticleEffect.h"
#include "support/GameHarness.h"

namespace {

using Car = PersonajInit::Car;

// The fixture plays the real scene but reads its results from statics, which outlive a scene.
// selected_ takes the category when the fixture is built, before any scene opens, and the
// destructor puts it back so one test's tab does not carry over into the next.
class MakeupStudio : public ::testing::Test {
 protected:
  ~MakeupStudio() override { SelectItemMenu::SelectedItem = selected_; }

  // May be called twice in one test: view, menu and sparkle are looked up again for the newly
  // opened scene, and pointers taken from the earlier one must not be used after it.
  void Open() {
    game.Open("Makeup");
    view = game.Get<LoadMakeUp>("Canvas/Character");
    menu = game.Get<SelectItemMenu>("Canvas/Items");
    ASSERT_NE(view, nullptr);
    ASSERT_NE(menu, nullptr);
    sparkle = menu->Particles;
    ASSERT_NE(sparkle, nullptr);
  }
  // Works as a toggle, as the buttons do: picking the item already worn takes it off. Items count
  // from 1.
  void Pick(const std::string& tab, int item) {
    game.Click("Canvas/Tabs/" + tab);
    game.Click("Canvas/Items/Item" + std::to_string(item));
  }
  // Compares whole lines, so "2 3" is not found inside "12 3".
  int LogCount(const std::string& line) const {
    const auto lines = game.logs.Lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
  std::string Button(int k) { return PictureOf(game.Find("Canvas/Items/Item" + std::to_string(k))); }

  RecordGuard guard;
  int selected_ = SelectItemMenu::SelectedItem;
  GameHarness game;
  LoadMakeUp* view = nullptr;
  SelectItemMenu* menu = nullptr;
  eng::ParticleEffect* sparkle = nullptr;
};

TEST_F(MakeupStudio, SparklePlaysOnlyWhenAnItemIsPutOnAndASecondClickTakesItOff) {
  Open();
  EXPECT_FALSE(sparkle->gameObject()->activeSelf());
  // plays is the running total, not the count for one step. It goes 1, 1, 2, 3 because the second
  // click leaves the field at 0, while item 8 replaces item 3 directly and counts as putting on.
  const struct { int item; int ruj; int plays; } steps[] = {
      {3, 3, 1},  // put on
      {3, 0, 1},  // the same again: off, no sparkle
      {3, 3, 2},  // on again
      {8, 8, 3},  // another item replaces it
  };
  game.Click("Canvas/Tabs/Ruj");
  for (const auto& s : steps) {
    SCOPED_TRACE("item " + std::to_string(s.item));
    game.Click("Canvas/Items/Item" + std::to_string(s.item));
    EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, s.ruj);
    EXPECT_EQ(sparkle->playCount(), s.plays);
    EXPECT_TRUE(view->Ruj->activeSelf());  // lips are always drawn
    // Field 0 has a picture of its own, ending in ruj0, so bare lips are drawn and not hidden.
    EXPECT_EQ(PictureOf(view->Ruj), sprites::Numbered("Sprites/personaj makeup/E-L1-ruj", s.ruj));
  }
  EXPECT_TRUE(sparkle->gameObject()->activeSelf());
  EXPECT_TRUE(sparkle->isPlaying());
  // Each click is logged as category and item, the one that takes the item off included. Three
  // clicks on item 3 give three lines, though the sparkle played for only two of them.
  EXPECT_EQ(LogCount("2 3"), 3);
  EXPECT_EQ(LogCount("2 8"), 1);
}

TEST_F(MakeupStudio, EveryTabFillsItsButtonsAndWritesItsFieldAndLayer) {
  Open();
  // The order of the rows matters: the index of a row is its category number, compared with
  // SelectedItem and passed to the sprite path helpers. Ruj must stay third to be category 2.
  const struct {
    const char* tab;
    int Car::*field;
    eng::GameObject* LoadMakeUp::*layer;
  } tabs[] = {
      {"Blush", &Car::IDMBlush, &LoadMakeUp::Blush},     {"Fard", &Car::IDMFard, &LoadMakeUp::Fard},
      {"Ruj", &Car::IDMRuj, &LoadMakeUp::Ruj},           {"Gene", &Car::IDMGene, &LoadMakeUp::Gene},
      {"Sprancene", &Car::IDMSprancene, &LoadMakeUp::Sprancene},
      {"Lentile", &Car::IDMOchi, &LoadMakeUp::Ochi},     {"Coafura", &Car::IDCoafura, &LoadMakeUp::Coafura},
  };
  for (int c = 0; c < 7; ++c) {
    const auto& t = tabs[c];
    SCOPED_TRACE(t.tab);
    // Opening the studio zeroed the record and each row has its own field, so this click puts item
    // 4 on and never takes it off.
    Pick(t.tab, 4);
    EXPECT_EQ(SelectItemMenu::SelectedItem, c);
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Button(k), sprites::MakeupButton(c, k)) << "button " << k;
    EXPECT_EQ(PersonajInit::MainCharacter.*t.field, 4);
    eng::GameObject* layer = view->*t.layer;
    EXPECT_TRUE(layer->activeSelf());
    EXPECT_EQ(PictureOf(layer), sprites::Numbered(sprites::CloseLayerPrefix(c), 4));
  }
  // Lenses live in the eyes field.
  EXPECT_EQ(PictureOf(view->Ochi), "Sprites/personaj makeup/E-L1-lentile4");
}

TEST_F(MakeupStudio, HairstyleTabShowsTheDressupHairButtonsAndLogsTheMakeupPath) {
  Open();
  game.Click("Canvas/Tabs/Coafura");
  // The buttons show dress-up pictures, yet the path logged right after the category number is the
  // makeup one, so the two are checked separately.
  for (int k = 1; k <= 12; ++k)
    EXPECT_EQ(Button(k), "Sprites/btn-elemente-dressup/B-coafura" + std::to_string(k));
  const auto lines = game.logs.Lines();
  const auto six = std::find(lines.begin(), lines.end(), "6");
  ASSERT_NE(six, lines.end());
  // Checked before the next line is read, since "6" could be the last line of the log.
  ASSERT_NE(six + 1, lines.end());
  EXPECT_EQ(*(six + 1), "Sprites/btn-elemente-makeup/B-L1-coafura1");
}

TEST_F(MakeupStudio, HairstyleIsMirroredForTheDressupStudioAndClearedWithIt) {
  Open();
  Pick("Coafura", 5);
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 5);
  // The hairstyle is held twice, in the record and in this static. Both must change together, on
  // putting on and on taking off.
  EXPECT_EQ(SoundManager::CoafuraMakeup, 5);
  EXPECT_EQ(PictureOf(view->Coafura), "Sprites/personaj makeup/E-L1-coafura5");

  game.Click("Canvas/Items/Item5");
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 0);
  EXPECT_EQ(SoundManager::CoafuraMakeup, 0);
  EXPECT_EQ(PictureOf(view->Coafura), "Sprites/personaj makeup/E-L1-coafura0");
}

TEST_F(MakeupStudio, AHairstyleFromAnEarlierVisitComesBackInDressupNotHere) {
  Open();
  Pick("Coafura", 4);
  // Opening clears the hairstyle in the record but leaves the static at 4. ResetCloths later
  // brings that 4 back into the record, which is how the choice reaches the other studio.
  Open();  // the studio again: the view starts from the default hairstyle
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 0);
  EXPECT_EQ(PictureOf(view->Coafura), "Sprites/personaj makeup/E-L1-coafura0");
  EXPECT_EQ(SoundManager::CoafuraMakeup, 4);
  PersonajInit::ResetCloths();  // what entering a dress-up scene does
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 4);
}

TEST_F(MakeupStudio, BlushTakenOffIsHiddenAndComesBackWithTheNextPick) {
  Open();
  Pick("Blush", 3);
  EXPECT_TRUE(view->Blush->activeSelf());
  // No tab click is needed, because the category stays current between item clicks. Unlike the
  // lips, blush at 0 switches its layer off.
  game.Click("Canvas/Items/Item3");
  EXPECT_EQ(PersonajInit::MainCharacter.IDMBlush, 0);
  EXPECT_FALSE(view->Blush->activeSelf());
  game.Click("Canvas/Items/Item5");
  EXPECT_TRUE(view->Blush->activeSelf());
  EXPECT_EQ(PictureOf(view->Blush), "Sprites/personaj makeup/E-L1-blush5");
}

TEST_F(MakeupStudio, OpeningWithAnEarlierLookShowsTheBareLook) {
  // What an earlier visit (or a post) may have left in the record.
  Car& car = PersonajInit::MainCharacter;
  // Each field gets a value other than 0, so one that opening forgot to reset would show in the
  // comparison with a fresh record.
  car.IDMBlush = 9, car.IDMRuj = 2, car.IDMFard = 4, car.IDMGene = 6, car.IDMSprancene = 1, car.IDMOchi = 3;
  car.IDCoafura = 7;
  SoundManager::CoafuraMakeup = 7;
  SelectItemMenu::SelectedItem = 5;

  Open();

  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
  EXPECT_EQ(SelectItemMenu::SelectedItem, 0);
  EXPECT_EQ(SoundManager::CoafuraMakeup, 7);  // kept for the dress-up studio
  // The first draw already saw the zeroed record.
  EXPECT_FALSE(view->Blush->activeSelf());
  // Blush and eyeshadow are hidden at 0, while the five layers in the table below stay active with
  // a picture numbered 0.
  EXPECT_FALSE(view->Fard->activeSelf());
  const struct { eng::GameObject* LoadMakeUp::*layer; const char* picture; } bare[] = {
      {&LoadMakeUp::Ruj, "Sprites/personaj makeup/E-L1-ruj0"},
      {&LoadMakeUp::Gene, "Sprites/personaj makeup/E-L1-gene0"},
      {&LoadMakeUp::Sprancene, "Sprites/personaj makeup/E-L1-sprancene0"},
      {&LoadMakeUp::Ochi, "Sprites/personaj makeup/E-L1-lentile0"},
      {&LoadMakeUp::Coafura, "Sprites/personaj makeup/E-L1-coafura0"},
  };
  for (const auto& b : bare) {
    EXPECT_TRUE((view->*b.layer)->activeSelf()) << b.picture;
    EXPECT_EQ(PictureOf(view->*b.layer), b.picture);
  }
  // Category 0 is current and the buttons are the scene's own blush pictures.
  for (int k = 1; k <= 12; ++k) EXPECT_EQ(Button(k), sprites::MakeupButton(0, k));
}

TEST_F(MakeupStudio, CategoryOutsideTheTableIsLoggedAndChangesNothing) {
  Open();
  Pick("Ruj", 2);
  // A copy taken with lipstick 2 on, so that any field changed by a refused category would differ
  // from it.
  const Car before = PersonajInit::MainCharacter;
  // Valid categories run from 0 to 6, so these are the first number past the end and the first
  // below the start. The buttons must keep the lipstick pictures of category 2.
  for (int c : {7, -1}) {
    SCOPED_TRACE(c);
    menu->SelectItemList(c);
    EXPECT_TRUE(eng::Logger::Contains(std::to_string(c)));
    EXPECT_TRUE(eng::Logger::Contains("SelectItemMenu: no category " + std::to_string(c)));
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(Button(k), sprites::MakeupButton(2, k));

    game.Click("Canvas/Items/Item6");  // SelectI then UpdateMakeup, as a player would
    // The click is still logged with the refused number, as "7 6" or "-1 6", but it reaches no
    // field and no layer.
    EXPECT_TRUE(eng::Logger::Contains(std::to_string(c) + " 6"));
    EXPECT_EQ(PersonajInit::MainCharacter, before);
    EXPECT_EQ(PictureOf(view->Ruj), "Sprites/personaj makeup/E-L1-ruj2");
  }
}

TEST_F(MakeupStudio, BareLipsDoNotSwitchOnAHiddenLipsLayer) {
  Open();
  view->Ruj->SetActive(false);
  // With the field at 0 the draw sets the picture and leaves the active flag alone; with 6 it sets
  // the picture and also switches the layer on.
  view->LoadAllMakeups();
  EXPECT_FALSE(view->Ruj->activeSelf());
  EXPECT_EQ(PictureOf(view->Ruj), "Sprites/personaj makeup/E-L1-ruj0");
  PersonajInit::MainCharacter.IDMRuj = 6;
  view->LoadAllMakeups();
  EXPECT_TRUE(view->Ruj->activeSelf());
  EXPECT_EQ(PictureOf(view->Ruj), "Sprites/personaj makeup/E-L1-ruj6");
}

TEST_F(MakeupStudio, AnUnassignedLayerIsSkippedAndTheOthersStillDrawn) {
  Open();
  eng::GameObject* blush = view->Blush;
  // Only the view's reference is cleared. The object stays in the scene, and the local pointer
  // keeps watching it.
  view->Blush = nullptr;
  PersonajInit::MainCharacter.IDMBlush = 0;
  PersonajInit::MainCharacter.IDMRuj = 4;
  view->LoadAllMakeups();
  EXPECT_FALSE(blush->activeSelf());  // as the scene left it
  EXPECT_EQ(PictureOf(view->Ruj), "Sprites/personaj makeup/E-L1-ruj4");

  Pick("Blush", 7);  // the pick is recorded; there is just no layer to redraw
  EXPECT_EQ(PersonajInit::MainCharacter.IDMBlush, 7);
  EXPECT_FALSE(blush->activeSelf());
  // Still the picture the layer had when the scene opened: neither the redraw nor the pick of item
  // 7 could reach it.
  EXPECT_EQ(PictureOf(blush), "Sprites/personaj makeup/E-L1-blush1");
}

}  // namespace
