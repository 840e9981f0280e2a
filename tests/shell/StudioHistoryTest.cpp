// [Shell][History] Undo, Redo and Reset in the three studios, played with real
// clicks: each step puts the record back and the girl is drawn from it.
#include <gtest/gtest.h>

#include <string>

#include "character/PersonajInit.h"
#include "dressup/ControlMenu.h"
#include "dressup/SelectItemMenuDressup.h"
#include "makeup/SelectItemMenu.h"
#include "platform/ads/AdsSimulation.h"
#include "platform/resources/Resources.h"
#include "platform/services/Prefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "shell/ShellTestSupport.h"
#include "shell/StudioHistory.h"

namespace {

using Car = PersonajInit::Car;

// The fixture plays whole studio scenes through GameHarness, pressing tabs, items and history
// buttons by their path. Results are read in three places that have to agree: the record
// PersonajInit::MainCharacter, the hairstyle SoundManager::CoafuraMakeup that carries over between
// studios, and the sprites of the layers under Canvas/Character. The first two are static and
// survive a scene change, so the look is reset before and after every test. A pick opens its tab
// first, because the same item buttons serve each category.
class StudioHistoryTest : public ::testing::Test {
 protected:
  StudioHistoryTest() { ResetLook(); }
  ~StudioHistoryTest() override { ResetLook(); }
  // Runs in the constructor body, after saved and game are built, and in the destructor body,
  // before they are destroyed, so no test inherits a look or an open tab from another.
  static void ResetLook() {
    PersonajInit::MainCharacter = Car{};
    SoundManager::CoafuraMakeup = 0;
    SelectItemMenu::SelectedItem = 0;
    SelectItemMenuDressup::SelectedItem = 0;
    ControlMenu::SelectedMenu = 0;
  }
  // Picking the item already worn takes it off. The ASSERTs leave only this helper: a missed click
  // fails the test, but the calling test body runs on.
  void Pick(const std::string& tab, int item) {
    ASSERT_TRUE(game.Click("Canvas/Tabs/" + tab));
    ASSERT_TRUE(game.Click("Canvas/Items/Item" + std::to_string(item)));
  }
  void Undo() { ASSERT_TRUE(game.Click("Canvas/History/Undo")); }
  void Redo() { ASSERT_TRUE(game.Click("Canvas/History/Redo")); }
  bool CanUndo() { return game.Get<eng::Button>("Canvas/History/Undo")->interactable; }
  bool CanRedo() { return game.Get<eng::Button>("Canvas/History/Redo")->interactable; }
  // The picture a layer of the girl shows; "" when the layer is hidden.
  std::string Layer(const std::string& name) {
    eng::GameObject* o = game.Find("Canvas/Character/" + name);
    if (!o) return "";
    const auto* image = o->GetComponent<eng::Image>();
    return image && image->sprite ? image->sprite->path : "<none>";
  }
  void Key(const char* chord) { game.Key(chord); }

  shell_test::SavedShellState saved;
  GameHarness game;
};

TEST_F(StudioHistoryTest, MakeupStepsGoBackAndForthWithTheHairstyleCarryOver) {
  game.Open("Makeup");
  EXPECT_FALSE(CanUndo());
  EXPECT_FALSE(CanRedo());
  Pick("Ruj", 5);
  Pick("Coafura", 4);
  // After a pick a frame is run before the history buttons are read; after Undo and Redo they are
  // checked directly.
  game.Frames(1);
  ASSERT_EQ(SoundManager::CoafuraMakeup, 4);
  EXPECT_TRUE(CanUndo());

  // The history holds lipstick 5, then hairstyle 4. The first Undo removes only the hairstyle, the
  // second returns to the empty record.
  Undo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 0);
  EXPECT_EQ(SoundManager::CoafuraMakeup, 0) << "the dress-up studios forget the undone hairstyle too";
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 5);
  EXPECT_EQ(Layer("Coafura"), "Sprites/personaj makeup/E-L1-coafura0");
  Undo();
  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
  // Lipstick 0 still has a picture of its own, ruj0, so this layer is compared with a sprite and
  // not with "".
  EXPECT_EQ(Layer("Ruj"), "Sprites/personaj makeup/E-L1-ruj0");
  EXPECT_FALSE(CanUndo());
  EXPECT_TRUE(CanRedo());

  Redo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 5);
  EXPECT_EQ(Layer("Ruj"), "Sprites/personaj makeup/E-L1-ruj5");
  Redo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 4);
  EXPECT_EQ(SoundManager::CoafuraMakeup, 4);
  EXPECT_EQ(Layer("Coafura"), "Sprites/personaj makeup/E-L1-coafura4");
  EXPECT_FALSE(CanRedo());

  // Taking an item off is a step too, and a new step drops what could be redone.
  Undo();
  // At this point lipstick 5 is worn and hairstyle 4 could still be redone. Clicking 5 again sets
  // the lipstick to 0 and drops the hairstyle step, so the Undo below brings back lipstick 5 with
  // hairstyle 0.
  Pick("Ruj", 5);  // the worn lipstick again: off
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 0);
  game.Frames(1);
  EXPECT_FALSE(CanRedo());
  Undo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, 5);
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 0);
}

TEST_F(StudioHistoryTest, UndoingAGarmentBringsBackWhatItTookOff) {
  game.Open("DressupFuste");
  Pick("Bluze", 2);
  Pick("Fuste", 3);
  Pick("Pantaloni", 5);  // trousers take the skirt off
  // The single click on the trousers changed two fields, skirt 3 to 0 and trousers 0 to 5. This
  // has to hold first, or the Undo below would have nothing to prove.
  ASSERT_EQ(PersonajInit::MainCharacter.IDFusta, 0);
  ASSERT_EQ(Layer("Fusta"), "");

  Undo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDFusta, 3);
  EXPECT_EQ(PersonajInit::MainCharacter.IDPantaloni, 0);
  EXPECT_EQ(PersonajInit::MainCharacter.IDBluza, 2);
  EXPECT_EQ(Layer("Fusta"), "Sprites/personaj dressup/E-fusta3");
  EXPECT_EQ(Layer("Pantaloni"), "");
  Redo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDFusta, 0);
  EXPECT_EQ(Layer("Pantaloni"), "Sprites/personaj dressup/E-pantaloni5");
}

TEST_F(StudioHistoryTest, ResetEmptiesTheStudiosCategoriesAndIsUndoneLikeAnyStep) {
  // The makeup and the carried hairstyle are set before the scene opens, because the dress-up
  // studio takes CoafuraMakeup into IDCoafura when it starts.
  PersonajInit::MainCharacter.IDMRuj = 3;  // from the makeup studio
  PersonajInit::MainCharacter.IDMFard = 2;
  SoundManager::CoafuraMakeup = 6;
  game.Open("DressupRochie");
  ASSERT_EQ(PersonajInit::MainCharacter.IDCoafura, 6);
  Pick("Rochii", 5);
  Pick("Jachete", 1);
  Pick("Colanti", 4);
  Pick("Pantofi", 12);
  // A copy, not a reference: Reset changes the record, and the Undo is compared with this
  // snapshot.
  const Car dressed = PersonajInit::MainCharacter;

  ASSERT_TRUE(game.Click("Canvas/History/Reset"));
  // What Reset should leave: lipstick 3 and IDMFard 2 only. The worn hairstyle goes from 6 to 0
  // even though CoafuraMakeup stays at 6.
  Car bare{};
  bare.IDMRuj = 3;
  bare.IDMFard = 2;
  EXPECT_EQ(PersonajInit::MainCharacter, bare) << "every dress-up category off, the makeup kept";
  EXPECT_EQ(SoundManager::CoafuraMakeup, 6) << "a dress-up reset leaves the makeup studio's hairstyle alone";
  for (const char* layer : {"Rochie", "Jacheta", "Colanti", "Pantofi"}) EXPECT_EQ(Layer(layer), "") << layer;
  // Hairstyle 0 is drawn with its own sprite, so this layer stays visible while the garment layers
  // disappear.
  EXPECT_EQ(Layer("Coafura"), "Sprites/personaj dressup/E-L2-coafura0");

  Undo();
  // Comparing the whole record shows that one Undo restores all four garments and hairstyle 6
  // together.
  EXPECT_EQ(PersonajInit::MainCharacter, dressed);
  EXPECT_EQ(Layer("Rochie"), "Sprites/personaj dressup/E-rochie5");
  EXPECT_EQ(Layer("Pantofi"), "Sprites/personaj dressup/E-pantofi12");
  Redo();
  EXPECT_EQ(PersonajInit::MainCharacter, bare);
}

TEST_F(StudioHistoryTest, MakeupResetTakesTheHairstyleOffForTheDressupStudiosToo) {
  game.Open("Makeup");
  Pick("Blush", 2);
  Pick("Coafura", 9);
  ASSERT_TRUE(game.Click("Canvas/History/Reset"));
  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
  // Unlike the dress-up reset above, the makeup reset writes the carried hairstyle as well, and
  // its Undo has to put 9 back in both places.
  EXPECT_EQ(SoundManager::CoafuraMakeup, 0);
  EXPECT_EQ(Layer("Blush"), "");
  Undo();
  EXPECT_EQ(PersonajInit::MainCharacter.IDMBlush, 2);
  EXPECT_EQ(PersonajInit::MainCharacter.IDCoafura, 9);
  EXPECT_EQ(SoundManager::CoafuraMakeup, 9);
}

// One undo takes a whole surprise look back, one redo puts it on again.
class SurpriseHistoryTest : public StudioHistoryTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(SurpriseHistoryTest, ASurpriseLookIsOneStep) {
  const std::string studio = GetParam();
  // The answered age question lets the game pass through Loading, which brings up the ad manager.
  // A studio opened directly would have no rewarded video to offer.
  eng::Prefs::SetInt("Age", 30);
  game.Open("Loading");
  eng::SceneManager::LoadScene(studio);
  game.Frames(2);
  ASSERT_EQ(eng::SceneManager::GetActiveSceneName(), studio);
  const bool makeup = studio == "Makeup";
  const bool dress = studio == "DressupRochie";
  // One ordinary step comes first, so that the history holds two entries and the surprise can be
  // undone separately from it.
  Pick(makeup ? "Ruj" : dress ? "Rochii" : "Fuste", 7);
  game.Frames(1);
  const Car before = PersonajInit::MainCharacter;
  const int hairBefore = SoundManager::CoafuraMakeup;
  game.Wait(0.5);
  ASSERT_TRUE(game.Click("Canvas/Nav/Surprise"));
  game.Frames(1);
  ASSERT_EQ(eng::ads::AdsSimulation::FullScreen(), "rewarded");
  // Waits past the reward countdown, since the overlay offers its Close button only after that.
  game.Wait(eng::ads::AdsSimulation::Config().rewardSeconds + 0.5);
  ASSERT_TRUE(game.Click("AdOverlay/Close"));
  game.Frames(4);
  const Car surprise = PersonajInit::MainCharacter;
  // If the surprise equalled the old look, the Undo and Redo checks below would pass without
  // showing anything.
  ASSERT_NE(surprise, before);

  Undo();
  EXPECT_EQ(PersonajInit::MainCharacter, before);
  EXPECT_EQ(SoundManager::CoafuraMakeup, hairBefore);
  Redo();
  EXPECT_EQ(PersonajInit::MainCharacter, surprise);
  // Only the makeup studio writes the hairstyle through to CoafuraMakeup, so the comparison makes
  // no sense for the other two.
  if (makeup) {
    EXPECT_EQ(SoundManager::CoafuraMakeup, surprise.IDCoafura);
  }
  Undo();
  Undo();
  // The member pointer selects the field that the first pick set to 7. The first of the two Undos
  // removes the surprise, the second that pick, which leaves 0.
  EXPECT_EQ(PersonajInit::MainCharacter.*(makeup ? &Car::IDMRuj : dress ? &Car::IDRochie : &Car::IDFusta), 0)
      << "and on back to the start";
}

// The values serve both as scene names and as the choice of tab and field above; a new studio
// needs a branch there too, or it is treated like DressupFuste.
INSTANTIATE_TEST_SUITE_P(Studios, SurpriseHistoryTest, ::testing::Values("Makeup", "DressupFuste", "DressupRochie"));

TEST_F(StudioHistoryTest, CtrlZAndCtrlYWorkWhileNothingCoversTheStudio) {
  game.Open("DressupFuste");
  Pick("Posete", 3);
  Key("ctrl+z");
  EXPECT_EQ(PersonajInit::MainCharacter.IDPoseta, 0);
  Key("ctrl+y");
  EXPECT_EQ(PersonajInit::MainCharacter.IDPoseta, 3);
  Key("z");  // no Ctrl: nothing
  EXPECT_EQ(PersonajInit::MainCharacter.IDPoseta, 3);
  Key("ctrl+z");
  // The ctrl+z before it left IDPoseta at 0, so the 3 can only come from this chord.
  Key("ctrl+shift+z");  // the other common redo
  EXPECT_EQ(PersonajInit::MainCharacter.IDPoseta, 3);

  // With the tablet open over the studio the keys leave the look alone.
  ASSERT_TRUE(game.Click("PostButtons/Tablet"));
  game.Frames(2);
  Key("ctrl+z");
  // Had the key reached the history, the value would be 0 as after the first ctrl+z.
  EXPECT_EQ(PersonajInit::MainCharacter.IDPoseta, 3);
}

TEST_F(StudioHistoryTest, EachVisitStartsANewHistory) {
  game.Open("Makeup");
  Pick("Gene", 2);
  game.Frames(1);
  ASSERT_TRUE(CanUndo());
  game.Open("DressupFuste");
  game.Frames(1);
  EXPECT_FALSE(CanUndo()) << "the makeup steps are not the dress-up studio's to undo";
  game.Open("Makeup");
  game.Frames(1);
  EXPECT_FALSE(CanUndo());
  // The pick of the first visit has left the record as well, so the empty history matches an empty
  // category.
  EXPECT_EQ(PersonajInit::MainCharacter.IDMGene, 0);
}

}  // namespace
