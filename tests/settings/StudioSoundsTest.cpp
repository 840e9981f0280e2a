// [Settings][Scenes] every button of the studios and the album sounds and counts;
// the camera sounds its own shutter instead.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "posts/ScreenShot.h"
#include "settings/SoundButton.h"
#include "settings/SoundManager.h"
#include "support/GameHarness.h"

namespace {

void CheckButtons(const eng::GameObject& o, const std::string& scene) {
  if (o.GetComponent<eng::Button>() && !o.GetComponent<ScreenShot>()) {
    SCOPED_TRACE(scene + ": " + o.Path());
    EXPECT_NE(o.GetComponent<SoundButton>(), nullptr);
    auto* source = o.GetComponent<eng::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_NE(source->clip, nullptr);
  }
  // Inactive children too: the dialogs of the overlay start hidden.
  for (int i = 0; i < o.childCount(); ++i) CheckButtons(*o.GetChild(i), scene);
}

TEST(StudioSounds, EveryStudioButtonHasTheClickSound) {
  for (const char* scene : {"Makeup", "DressupFuste", "DressupRochie", "Album"}) {
    GameHarness game;
    game.Open(scene);
    for (const auto& o : game.engine.world().sceneObjects()) CheckButtons(*o, scene);
  }
}

TEST(StudioSounds, TabAndItemClicksInTheMakeupStudioCountAndSound) {
  GameHarness game;
  const int before = SoundManager::NrClickuri;
  game.Open("Makeup");
  game.Click("Canvas/Tabs/Ruj");
  game.Click("Canvas/Items/Item5");
  game.Click("Canvas/Items/Item5");
  EXPECT_EQ(SoundManager::NrClickuri, before + 3);
  EXPECT_EQ(game.Get<eng::AudioSource>("Canvas/Items/Item5")->playCount(), 2);
  SoundManager::NrClickuri = before;
}

}  // namespace
