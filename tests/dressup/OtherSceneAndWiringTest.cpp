// [Dressup][Robustness] the dress-up rules only act in the two dress-up scenes,
// and a scene with a layer or a sparkle left unassigned logs instead of crashing.
#include <string>
#include <utility>
#include <vector>

#include "dressup/DressupTestSupport.h"
#include "dressup/LoadCharacterFull.h"

namespace {

using namespace dressup_test;
using Car = PersonajInit::Car;

// Active flag and picture of every layer of the character.
std::vector<std::pair<bool, std::string>> Layers(eng::GameObject* character) {
  std::vector<std::pair<bool, std::string>> out;
  auto walk = [&](auto& self, eng::GameObject* o) -> void {
    for (int i = 0; i < o->childCount(); ++i) {
      eng::GameObject* child = o->GetChild(i);
      out.emplace_back(child->activeSelf(), PictureOf(child));
      self(self, child);
    }
  };
  walk(walk, character);
  return out;
}

TEST(OtherScene, GarmentCategoriesChangeNothingOutsideTheDressupScenes) {
  for (std::string_view source : {kFuste, kRochie}) {
    for (int c = 1; c <= 3; ++c) {
      SCOPED_TRACE(std::string(source) + " category " + std::to_string(c));
      ResetGameState();
      SceneFolder folder;
      folder.Add("DressupCopy", ReadScene(source));
      GameHarness game;
      folder.Use();
      game.Open("DressupCopy");
      // Wear everything, drawn as a saved look would be.
      for (const GarmentLayer& g : GarmentLayers()) PersonajInit::MainCharacter.*g.field = 2;
      auto* view = game.Get<LoadCharacterFull>("Canvas/Character");
      auto* menu = game.Get<SelectItemMenuDressup>("Canvas/Items");
      ASSERT_TRUE(view && menu);
      view->LoadAllCloths();
      const Car record = PersonajInit::MainCharacter;
      const auto layers = Layers(game.Find("Canvas/Character"));

      SelectItemMenuDressup::SelectedItem = c;
      menu->SelectI(5);
      view->UpdateHaine();
      EXPECT_EQ(PersonajInit::MainCharacter, record);
      EXPECT_EQ(Layers(game.Find("Canvas/Character")), layers);
      EXPECT_TRUE(eng::Logger::Contains(std::to_string(c) + " 5"));
    }
  }
}

TEST(Wiring, UnassignedLayersAndSparklesAreLoggedNotDereferenced) {
  ResetGameState();
  nlohmann::json scene = ReadScene(kFuste);
  nlohmann::json& character = *CanvasChild(scene, "Character");
  // The view without the dress and jacket layers, the menu without its blouse sparkle.
  character["components"][0].erase("Rochie");
  character["components"][0].erase("Jacheta");
  CanvasChild(scene, "Items")->at("components")[1].erase("PartBluza");
  SceneFolder folder;
  folder.Add(std::string(kFuste), scene);
  GameHarness game;
  folder.Use();
  game.Open(std::string(kFuste));

  ASSERT_TRUE(game.Click(TabPath(kFuste, 1)));
  ASSERT_TRUE(game.Click(ItemPath(3)));
  EXPECT_EQ(PersonajInit::MainCharacter.IDBluza, 3);
  EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Bluza")), "Sprites/personaj dressup/E-bluza3");
  EXPECT_TRUE(eng::Logger::Contains("LoadCharacterFull: layer Rochie is not assigned; nothing to hide"));
  EXPECT_TRUE(eng::Logger::Contains("LoadCharacterFull: layer Jacheta is not assigned; nothing to hide"));
  EXPECT_TRUE(eng::Logger::Contains("SelectItemMenuDressup: no sparkle assigned for category 1"));

  // A category outside the name table becomes current and is logged like any
  // other, but no name is read past the end: the buttons stay, and an item
  // click then finds no rule and changes nothing.
  auto* menu = game.Get<SelectItemMenuDressup>("Canvas/Items");
  ASSERT_NE(menu, nullptr);
  const Car before = PersonajInit::MainCharacter;
  for (int c : {11, -1}) {
    SCOPED_TRACE(c);
    eng::Logger::Clear();
    menu->SelectItemList(c);
    EXPECT_EQ(SelectItemMenuDressup::SelectedItem, c);
    const std::vector<std::string> logged{std::to_string(c), "SelectItemMenuDressup: no category " + std::to_string(c)};
    EXPECT_EQ(eng::Logger::Lines(), logged);
    EXPECT_EQ(PictureOf(game.Find(ItemPath(1))), "Sprites/btn-elemente-dressup/B-bluza1");
    ASSERT_TRUE(game.Click(ItemPath(4)));
    EXPECT_TRUE(eng::Logger::Contains(std::to_string(c) + " 4"));
    EXPECT_EQ(PersonajInit::MainCharacter, before);
    EXPECT_EQ(PictureOf(game.Find("Canvas/Character/Bluza")), "Sprites/personaj dressup/E-bluza3");
  }
}

TEST(Wiring, TabRowRefusesACategoryWithNoTabAndKeepsItsMark) {
  ResetGameState();
  GameHarness game;
  game.Open(std::string(kRochie));
  auto* tabs = game.Get<ControlMenu>("Canvas/Tabs");
  ASSERT_NE(tabs, nullptr);
  SelectItemMenuDressup::SelectedItem = 9;  // a dress-scene name slot, but no tab
  tabs->ChangeMenuSelectedItem();
  EXPECT_EQ(ControlMenu::SelectedMenu, 0);
  EXPECT_EQ(PictureOf(game.Find(TabPath(kRochie, 0))), "Sprites/butoane/btn-coafuri-ON");
}

}  // namespace
