// [Dressup][Tabs] the tab row marks the current category, and the item panel
// shows the pictures of the category's twelve items.
#include <vector>

#include "dressup/DressupTestSupport.h"

namespace {

using namespace dressup_test;

// googletest builds a new fixture for each test, so the harness is new as well. Members are
// constructed before SetUp() runs, which means the state is reset with the harness already in
// place.
class TabsAndButtons : public testing::Test {
 protected:
  void SetUp() override { ResetGameState(); }

  // The picture of every tab, by category.
  std::vector<std::string> TabPictures() {
    std::vector<std::string> out;
    eng::GameObject* row = game.Find("Canvas/Tabs");
    // The child order of the row is the category number. If the row is missing the loop does not
    // run, and the empty result fails the comparison instead of crashing.
    for (int c = 0; row && c < row->childCount(); ++c) out.push_back(PictureOf(row->GetChild(c)));
    return out;
  }
  // What the row should show with category `on` marked.
  static std::vector<std::string> Marked(std::string_view scene, int on) {
    // A scene name other than kRochie gets the skirt scene's list, so a test on a copied scene
    // must pass the name of the scene it was copied from.
    const auto& names = scene == kRochie ? kRochieTabPictures : kFusteTabPictures;
    std::vector<std::string> out;
    // With `on` at 3, the fourth name ends in -ON and the other seven in -OFF, so comparing
    // against this also proves that no second tab is marked.
    for (int c = 0; c < 8; ++c)
      out.push_back(std::string("Sprites/butoane/btn-") + names[static_cast<size_t>(c)] + (c == on ? "-ON" : "-OFF"));
    return out;
  }
  std::vector<std::string> ButtonPictures() {
    std::vector<std::string> out;
    // Item numbers start at 1, unlike the categories, which start at 0.
    for (int k = 1; k <= 12; ++k) out.push_back(PictureOf(game.Find(ItemPath(k))));
    return out;
  }
  // For "coafura" this gives B-coafura1 up to B-coafura12, in the order ButtonPictures() reads
  // them.
  static std::vector<std::string> Buttons(const std::string& name) {
    std::vector<std::string> out;
    for (int k = 1; k <= 12; ++k) out.push_back("Sprites/btn-elemente-dressup/B-" + name + std::to_string(k));
    return out;
  }

  GameHarness game;
};

TEST_F(TabsAndButtons, BothScenesOpenOnTheHairstyleTabAndButtons) {
  for (std::string_view scene : {kFuste, kRochie}) {
    SCOPED_TRACE(std::string(scene));
    game.Open(std::string(scene));
    EXPECT_EQ(TabPictures(), Marked(scene, 0));
    EXPECT_EQ(ButtonPictures(), Buttons("coafura"));
    // The comparisons above check picture names; this looks through the log for sprites that could
    // not be found.
    for (const auto& line : eng::Logger::Lines()) EXPECT_EQ(line.find("Missing sprite"), std::string::npos) << line;
  }
}

TEST_F(TabsAndButtons, DressSceneTabThreeFirst) {
  game.Open(std::string(kRochie));
  ASSERT_TRUE(game.Click(TabPath(kRochie, 3)));
  EXPECT_EQ(TabPictures(), Marked(kRochie, 3));
  EXPECT_EQ(ControlMenu::SelectedMenu, 3);
  EXPECT_EQ(ButtonPictures(), Buttons("colanti"));
}

TEST_F(TabsAndButtons, PressingTheMarkedTabChangesNoPicture) {
  game.Open(std::string(kFuste));
  // Scribble on the row so that any repaint would show.
  eng::GameObject* row = game.Find("Canvas/Tabs");
  for (int c = 0; c < row->childCount(); ++c) row->GetChild(c)->GetComponent<eng::Image>()->sprite = nullptr;
  // Category 0 is already marked when the scene opens, so this click selects nothing new.
  ASSERT_TRUE(game.Click(TabPath(kFuste, 0)));
  // Eight empty names mean that no tab was painted again, neither the marked one nor its
  // neighbours.
  EXPECT_EQ(TabPictures(), std::vector<std::string>(8, ""));
  EXPECT_EQ(ControlMenu::SelectedMenu, 0);
}

TEST_F(TabsAndButtons, SkirtSceneTabsTwoThenFive) {
  game.Open(std::string(kFuste));
  ASSERT_TRUE(game.Click(TabPath(kFuste, 2)));
  EXPECT_EQ(TabPictures(), Marked(kFuste, 2));
  ASSERT_TRUE(game.Click(TabPath(kFuste, 5)));
  // Tab 2 must be back to -OFF by now, since Marked() allows a single -ON.
  EXPECT_EQ(TabPictures(), Marked(kFuste, 5));
  EXPECT_EQ(ButtonPictures(), Buttons("coronita"));
}

TEST_F(TabsAndButtons, EachCategoryFillsItsButtonsAndLogs) {
  struct Case {
    std::string_view scene;
    int category;
    const char* buttons;  // picture name of the twelve buttons
    const char* logged;   // the name in the logged path
  };
  // The two names can differ: category 1 of the dress scene shows rochie pictures but logs bluza,
  // the same name the skirt scene logs for category 1.
  const Case cases[] = {
      {kRochie, 1, "rochie", "bluza"},       {kRochie, 2, "jacheta", "fusta"},
      {kRochie, 3, "colanti", "pantaloni"},  {kRochie, 7, "pantofi", "pantofi"},
      {kFuste, 1, "bluza", "bluza"},         {kFuste, 3, "pantaloni", "pantaloni"},
      {kFuste, 4, "colier", "colier"},       {kFuste, 6, "poseta", "poseta"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.scene) + " category " + std::to_string(c.category));
    game.Open(std::string(c.scene));
    // Cleared after Open and before the click, so that the exact comparison below sees the click's
    // own lines and nothing from opening the scene.
    eng::Logger::Clear();
    ASSERT_TRUE(game.Click(TabPath(c.scene, c.category)));
    EXPECT_EQ(SelectItemMenuDressup::SelectedItem, c.category);
    EXPECT_EQ(ButtonPictures(), Buttons(c.buttons));
    // For category 2 of the dress scene this is "2", then
    // "Sprites/btn-elemente-makeup/B-L1-fusta1". One line more or less fails the test.
    const std::vector<std::string> want{std::to_string(c.category),
                                        std::string("Sprites/btn-elemente-makeup/B-L1-") + c.logged + "1"};
    EXPECT_EQ(eng::Logger::Lines(), want);
  }
}

TEST_F(TabsAndButtons, InAnotherSceneTabsAndButtonsStayAsTheyAre) {
  SceneFolder folder;
  // The content is identical and the name alone differs, so the dress scene's tab paths still work
  // here and any change in behaviour comes from the name.
  folder.Add("DressupCopy", ReadScene(kRochie));
  folder.Use();
  game.Open("DressupCopy");
  ASSERT_TRUE(game.Click(TabPath(kRochie, 3)));
  EXPECT_EQ(TabPictures(), Marked(kRochie, 0));
  EXPECT_EQ(ControlMenu::SelectedMenu, 0);
  EXPECT_EQ(ButtonPictures(), Buttons("coafura"));
  // The category itself still follows the tab.
  EXPECT_EQ(SelectItemMenuDressup::SelectedItem, 3);
}

}  // namespace
