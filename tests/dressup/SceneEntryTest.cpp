// [Dressup][Entry] entering a dress-up scene takes the garments off, brings the
// makeup-studio hairstyle back and keeps the makeup, and the character's first
// draw already shows that, whichever of menu and character comes first in the tree.
#include "dressup/DressupTestSupport.h"
#include "dressup/LoadCharacterFull.h"

namespace {

using namespace dressup_test;
using Car = PersonajInit::Car;

// A look left over from somewhere else: makeup, hairstyle and garments of both scenes.
Car DressedUp() {
  // The six makeup numbers all differ, so a value that lands in the wrong field shows up in the
  // comparison.
  Car c;
  c.IDMRuj = 5;
  c.IDMBlush = 3;
  c.IDMFard = 2;
  c.IDMGene = 4;
  c.IDMSprancene = 1;
  c.IDMOchi = 6;
  // The garment fields are reached through the member pointers in GarmentLayers(). Their number is
  // not 0, so a garment that entry fails to take off shows as 7 against the expected 0.
  for (const GarmentLayer& g : GarmentLayers()) c.*g.field = 7;
  // This has to differ from the 4 the test puts into SoundManager::CoafuraMakeup; with equal
  // numbers, a leftover hairstyle would pass for the studio one.
  c.IDCoafura = 9;
  return c;
}

struct EntryCase {
  std::string_view scene;
  bool menuFirst;  // the item panel moved before the character in the tree
};
// googletest finds this by argument-dependent lookup and prints the case in failure messages;
// without it the struct would appear as raw bytes.
void PrintTo(const EntryCase& c, std::ostream* os) { *os << c.scene << (c.menuFirst ? ", menu first" : ""); }

class SceneEntry : public testing::TestWithParam<EntryCase> {
 protected:
  // The record and the selections are static members that outlive a test, so they must be cleared
  // before each case.
  void SetUp() override { ResetGameState(); }
};

TEST_P(SceneEntry, ResetsTheOutfitBeforeTheFirstDraw) {
  const EntryCase& c = GetParam();
  nlohmann::json scene = ReadScene(c.scene);
  if (c.menuFirst) {
    auto& kids = scene["objects"][0]["children"];
    // This is a copy, not a reference: the erase below destroys the original before the panel is
    // put back at the front.
    nlohmann::json items = *CanvasChild(scene, "Items");
    for (auto it = kids.begin(); it != kids.end(); ++it)
      if ((*it)["name"] == "Items") {
        // Erasing invalidates the loop's iterator, so the loop has to end here.
        kids.erase(it);
        break;
      }
    kids.insert(kids.begin(), items);
  }
  SceneFolder folder;
  folder.Add(std::string(c.scene), scene);

  GameHarness game;
  folder.Use();
  const Car before = DressedUp();
  // The leftovers go in before Open, because the reset under test happens while the scene opens.
  // The selections start at 5 and 6 so that a return to 0 is visible.
  PersonajInit::MainCharacter = before;
  SoundManager::CoafuraMakeup = 4;
  SelectItemMenuDressup::SelectedItem = 5;
  ControlMenu::SelectedMenu = 6;
  game.Open(std::string(c.scene));

  // Value-initialised, so every garment is expected at 0. Makeup is carried over from the old
  // record, and the hair is the studio's 4, not the record's 9.
  Car want{};
  want.IDMRuj = before.IDMRuj;
  want.IDMBlush = before.IDMBlush;
  want.IDMFard = before.IDMFard;
  want.IDMGene = before.IDMGene;
  want.IDMSprancene = before.IDMSprancene;
  want.IDMOchi = before.IDMOchi;
  want.IDCoafura = 4;
  EXPECT_EQ(PersonajInit::MainCharacter, want);
  EXPECT_EQ(SelectItemMenuDressup::SelectedItem, 0);
  EXPECT_EQ(ControlMenu::SelectedMenu, 0);

  // The first draw: made up, the makeup-studio hair, no garments.
  for (const GarmentLayer& g : GarmentLayers())
    EXPECT_EQ(game.Find("Canvas/Character/" + std::string(g.object)), nullptr) << g.object;
  const std::string P = "Sprites/personaj dressup/";
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Coafura")), P + "E-L2-coafura4");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Ruj")), P + "L2-ruj5");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Blush")), P + "L2-blush3");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Fard")), P + "L2-fard2");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Gene")), P + "L2-gene4");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Sprancene")), P + "L2-sprancene1");
  // The pictures for this layer are named lentile, although the field and the object are called
  // Ochi.
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Ochi")), P + "L2-lentile6");
}

INSTANTIATE_TEST_SUITE_P(BothScenesBothOrders, SceneEntry,
                         testing::Values(EntryCase{kFuste, false}, EntryCase{kFuste, true},
                                         EntryCase{kRochie, false}, EntryCase{kRochie, true}),
                         [](const testing::TestParamInfo<EntryCase>& i) {
                           // googletest wants unique names of letters, digits and underscores, so
                           // the order is spelled out here instead of reusing the comma text of
                           // PrintTo.
                           return std::string(i.param.scene) + (i.param.menuFirst ? "MenuFirst" : "CharacterFirst");
                         });

TEST(SceneEntryFresh, WithNoMakeupVisitTheBareLookShows) {
  ResetGameState();
  GameHarness game;
  game.Open(std::string(kFuste));
  EXPECT_EQ(PersonajInit::MainCharacter, Car{});
  const std::string P = "Sprites/personaj dressup/";
  // Number 0 still has a picture for Coafura and Ruj, whereas Blush and Fard have no object at all
  // at 0.
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Coafura")), P + "E-L2-coafura0");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Makeup/Ruj")), P + "L2-ruj0");
  EXPECT_EQ(game.Find("Canvas/Character/Makeup/Blush"), nullptr);
  EXPECT_EQ(game.Find("Canvas/Character/Makeup/Fard"), nullptr);
}

TEST(SceneEntryFresh, RedrawingAWholeRecordShowsEveryGarmentItHolds) {
  ResetGameState();
  GameHarness game;
  game.Open(std::string(kFuste));
  // The record is changed directly, with no tab or item click, so RelodeCharacter() must draw both
  // garments from the record in one pass.
  PersonajInit::MainCharacter.IDFusta = 3;
  PersonajInit::MainCharacter.IDPantaloni = 2;
  auto* view = game.Get<LoadCharacterFull>("Canvas/Character");
  ASSERT_NE(view, nullptr);
  view->RelodeCharacter();
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Fusta")), "Sprites/personaj dressup/E-fusta3");
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Pantaloni")), "Sprites/personaj dressup/E-pantaloni2");
}

}  // namespace
