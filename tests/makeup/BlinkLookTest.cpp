// [Makeup][Blink] in the real studio, closed lids carry the look: the worn
// eyeshadow on them, the worn lashes hanging from them, and no open-eye lash
// left floating above; after the blink the open eye is as before.
#include <gtest/gtest.h>

#include <string>

#include "character/PersonajInit.h"
#include "makeup/SelectItemMenu.h"
#include "makeup/blink.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

class BlinkLook : public ::testing::Test {
 protected:
  ~BlinkLook() override {
    PersonajInit::MainCharacter = {};
    SoundManager::CoafuraMakeup = 0;
    SelectItemMenu::SelectedItem = 0;
  }
  std::string Picture(const std::string& path) {
    eng::GameObject* o = game.Find(path);
    const auto* image = o ? o->GetComponent<eng::Image>() : nullptr;
    return !o ? "(hidden)" : image && image->sprite ? image->sprite->path : "-";
  }
  // Frames until the lids are closed; false if they never close.
  bool UntilClosed() {
    auto* lid = game.Get<eng::Image>("Canvas/Eyelids");
    for (int n = 0; n < 24 * 9; ++n) {
      game.Frames(1);
      if (lid->sprite && lid->sprite->path == "Sprites/personaj LS/pozitie_clipit2" && lid->color.a > 0) return true;
    }
    return false;
  }
  void Pick(const std::string& tab, int item) {
    ASSERT_TRUE(game.Click("Canvas/Tabs/" + tab));
    ASSERT_TRUE(game.Click("Canvas/Items/Item" + std::to_string(item)));
  }
  GameHarness game;
};

TEST_F(BlinkLook, ClosedLidsWearTheEyeshadowAndTheLashes) {
  game.Open("Makeup");
  Pick("Fard", 4);
  Pick("Gene", 2);
  ASSERT_TRUE(UntilClosed());
  EXPECT_EQ(Picture("Canvas/Eyelids/LidShadow"), "Sprites/personaj LS/pozitie_clipit2-fard4");
  EXPECT_EQ(Picture("Canvas/Eyelids/LidLashes"), "Sprites/personaj LS/pozitie_clipit2-gene2");
  EXPECT_EQ(game.Find("Canvas/Character/Gene"), nullptr) << "no open-eye lash above the closed lid";
  game.Wait(0.3);
  EXPECT_EQ(Picture("Canvas/Character/Gene"), "Sprites/personaj makeup/E-L1-gene2");
  EXPECT_EQ(game.Find("Canvas/Eyelids/LidShadow"), nullptr);
  EXPECT_EQ(game.Find("Canvas/Eyelids/LidLashes"), nullptr);
}

TEST_F(BlinkLook, BareLidsHaveTheDefaultLashesAndNoShadow) {
  game.Open("Makeup");
  ASSERT_TRUE(UntilClosed());
  EXPECT_EQ(game.Find("Canvas/Eyelids/LidShadow"), nullptr);
  EXPECT_EQ(Picture("Canvas/Eyelids/LidLashes"), "Sprites/personaj LS/pozitie_clipit2-gene0");
}

TEST_F(BlinkLook, ABlinkCutShortGivesTheLashesBack) {
  game.Open("Makeup");
  Pick("Gene", 7);
  ASSERT_TRUE(UntilClosed());
  game.Find("Canvas/Eyelids")->SetActive(false);
  game.Frames(1);
  EXPECT_EQ(Picture("Canvas/Character/Gene"), "Sprites/personaj makeup/E-L1-gene7");
}

}  // namespace
