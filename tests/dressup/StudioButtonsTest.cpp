// [Studios][Layout] in the makeup and both dress-up scenes every button is
// on screen and nothing lies over it, so a tap anywhere on it reaches it; and
// every item button passes its own item number.
#include <string>
#include <utility>
#include <vector>

#include "dressup/DressupTestSupport.h"
#include "dressup/LoadCharacterFull.h"
#include "makeup/LoadMakeUp.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace {

using namespace dressup_test;

std::vector<eng::GameObject*> ActiveButtons(eng::World& world) {
  std::vector<eng::GameObject*> out;
  world.VisitActive([&](eng::GameObject& o) {
    if (o.GetComponent<eng::Button>()) out.push_back(&o);
    return true;
  });
  return out;
}

class StudioButtons : public testing::TestWithParam<std::string> {
 protected:
  void SetUp() override { ResetGameState(); }
};

TEST_P(StudioButtons, EveryButtonIsOnScreenAndUncovered) {
  GameHarness game;
  game.Open(GetParam());
  const auto buttons = ActiveButtons(game.engine.world());
  ASSERT_GE(buttons.size(), 20u);  // tabs, twelve items, navigation
  for (eng::GameObject* o : buttons) {
    SCOPED_TRACE(o->Path());
    const eng::Rect r = o->WorldRect();
    EXPECT_GE(r.x, 0.f);
    EXPECT_GE(r.y, 0.f);
    EXPECT_LE(r.x + r.w, 1080.f);
    EXPECT_LE(r.y + r.h, 1920.f);
    // The centre and a point near each corner.
    for (const auto& [fx, fy] : {std::pair{0.5f, 0.5f}, {0.1f, 0.1f}, {0.9f, 0.1f}, {0.1f, 0.9f}, {0.9f, 0.9f}}) {
      const eng::Vec2 p{r.x + r.w * fx, r.y + r.h * fy};
      EXPECT_EQ(eng::EventSystem::HandlerAt(game.engine.world(), p), o->GetComponent<eng::Button>())
          << "at " << fx << ", " << fy;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Studios, StudioButtons, testing::Values("Makeup", "DressupFuste", "DressupRochie"));

// Button k puts item k on: one category per scene, all twelve buttons in turn.
TEST(StudioItemButtons, ButtonKPutsItemKOn) {
  ResetGameState();
  {
    SCOPED_TRACE("Makeup, lipstick");
    GameHarness game;
    game.Open("Makeup");
    auto* view = game.Get<LoadMakeUp>("Canvas/Character");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(game.Click("Canvas/Tabs/Ruj"));
    for (int k = 1; k <= 12; ++k) {
      ASSERT_TRUE(game.Click(ItemPath(k)));
      EXPECT_EQ(PersonajInit::MainCharacter.IDMRuj, k);
      EXPECT_EQ(PictureOf(view->Ruj), "Sprites/personaj makeup/E-L1-ruj" + std::to_string(k));
    }
  }
  for (std::string_view scene : {kFuste, kRochie}) {
    SCOPED_TRACE(std::string(scene) + ", necklace");
    GameHarness game;
    game.Open(std::string(scene));
    auto* view = game.Get<LoadCharacterFull>("Canvas/Character");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(game.Click(TabPath(scene, 4)));
    for (int k = 1; k <= 12; ++k) {
      ASSERT_TRUE(game.Click(ItemPath(k)));
      EXPECT_EQ(PersonajInit::MainCharacter.IDColier, k);
      EXPECT_EQ(PictureOf(view->Colier), "Sprites/personaj dressup/E-colier" + std::to_string(k));
    }
  }
}

}  // namespace
