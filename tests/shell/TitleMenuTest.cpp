// [Shell][Title] the title's studio pages: a row of three pages moved by real
// clicks on its arrows, landing centred; only the page on screen is drawn;
// Play enters the studio of the page shown through the advertising
// transition; the canvas classifies the screen through the "Main Camera".
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Renderer.h"
#include "platform/resources/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/Button.h"
#include "settings/SoundManager.h"
#include "shell/CanvasScript.h"
#include "shell/MenuMovement.h"
#include "shell/Tranzition.h"
#include "support/CountingRenderer.h"
#include "support/GameHarness.h"

namespace {

const char* const kPages[] = {"Canvas/Pages/Makeup", "Canvas/Pages/Skirts", "Canvas/Pages/Dresses"};

using RecordingRenderer = testsupport::CountingRenderer;

class TitleMenuTest : public ::testing::Test {
 protected:
  // The click counter and transition values it changes are put back by the statics guard.
  TitleMenuTest() { game.Open("Title"); }

  MenuMovement* Row() { return game.Get<MenuMovement>("Canvas/Pages"); }
  bool Usable(const std::string& path) { return game.Get<eng::Button>(path)->interactable; }

  // The page at rest: the row exactly where that page is centred on the
  // canvas, and the only page switched on.
  void ExpectShown(int page) {
    ASSERT_NE(Row(), nullptr);
    EXPECT_EQ(Row()->ObiectCurent, page);
    EXPECT_NEAR(game.Find("Canvas/Pages")->rect.x, -eng::kReferenceWidth * static_cast<float>(page), 0.01f);
    for (int p = 0; p < 3; ++p) {
      SCOPED_TRACE(kPages[p]);
      eng::GameObject* o = game.Find(kPages[p]);
      if (p != page) {
        EXPECT_EQ(o, nullptr) << "a page off the canvas stays switched off";
        continue;
      }
      ASSERT_NE(o, nullptr);
      EXPECT_NEAR(o->WorldRect().x, 0.f, 0.01f);
      EXPECT_FLOAT_EQ(o->WorldRect().w, eng::kReferenceWidth);
    }
  }

  GameHarness game;
};

TEST_F(TitleMenuTest, ArrowClicksMoveTheRowOnePageAndItLandsCentredEveryTime) {
  struct Case {
    std::vector<const char*> clicks;
    int page;
  };
  const Case cases[] = {
      {{}, 0},
      {{"Next"}, 1},
      {{"Next", "Next"}, 2},
      {{"Next", "Next", "Prev"}, 1},
      {{"Next", "Next", "Prev", "Next", "Next"}, 2},  // the last one at the end moves nothing
      {{"Next", "Next", "Prev", "Next", "Next", "Prev", "Prev", "Prev"}, 0},
      {{"Prev", "Next"}, 1},
  };
  for (const Case& c : cases) {
    std::string name;
    for (const char* click : c.clicks) name += std::string(click) + " ";
    SCOPED_TRACE(name);
    game.Open("Title");
    for (const char* click : c.clicks) {
      game.Click(std::string("Canvas/") + click);
      game.Wait(0.75);  // the slide is 0.5 s
    }
    ExpectShown(c.page);
  }
}

TEST_F(TitleMenuTest, ClicksDuringASlideStillLandOnAPage) {
  // Every frame a click: the row turns round mid-way and still lands exactly.
  game.Click("Canvas/Next");
  game.Click("Canvas/Next");
  game.Frames(3);
  game.Click("Canvas/Prev");
  game.Frames(2);
  game.Click("Canvas/Next");
  game.Click("Canvas/Prev");
  game.Wait(1);
  ExpectShown(1);
}

TEST_F(TitleMenuTest, TheArrowsSoundAndGoUnusableOnlyWhenClickedAtTheEnds) {
  const int clicks = SoundManager::NrClickuri;
  game.Click("Canvas/Prev");
  EXPECT_FALSE(Usable("Canvas/Prev")) << "page 0: Prev has nowhere to go";
  EXPECT_TRUE(Usable("Canvas/Next"));
  EXPECT_EQ(SoundManager::NrClickuri, clicks + 1) << "the arrow is a sounding button";
  game.Click("Canvas/Next");
  EXPECT_TRUE(Usable("Canvas/Prev"));
  game.Click("Canvas/Next");
  EXPECT_TRUE(Usable("Canvas/Next")) << "on the last page, but not clicked there yet";
  game.Wait(1);
  game.Click("Canvas/Next");
  EXPECT_FALSE(Usable("Canvas/Next"));
  // An unusable arrow takes no clicks: the next page back comes from Prev.
  game.Click("Canvas/Next");
  EXPECT_EQ(SoundManager::NrClickuri, clicks + 4);
  game.Click("Canvas/Prev");
  EXPECT_TRUE(Usable("Canvas/Next"));
  game.Wait(1);
  ExpectShown(1);
}

TEST_F(TitleMenuTest, OnlyThePagesOnTheCanvasAreDrawn) {
  RecordingRenderer r;
  game.engine.SetRenderer(&r);
  const std::string closeUp = "Sprites/personaj makeup/";
  const std::string full = "Sprites/personaj dressup/";
  game.Frames(1);
  EXPECT_GT(r.Drawn(closeUp), 0);
  EXPECT_EQ(r.Drawn(full), 0) << "the dress-up pages wait off the canvas";

  game.Click("Canvas/Next");
  game.Frames(3);
  EXPECT_GT(r.Drawn(closeUp), 0) << "mid-slide both pages show";
  EXPECT_GT(r.Drawn(full), 0);
  game.Wait(1);
  EXPECT_EQ(r.Drawn(closeUp), 0) << "page 0 is gone";
  // The skirts girl only: thirteen layers, none of the dresses page.
  EXPECT_EQ(r.Drawn(full), 13);
  EXPECT_EQ(r.Drawn(full + "E-rochie"), 0);
  game.engine.SetRenderer(nullptr);
}

TEST_F(TitleMenuTest, PlayEntersTheStudioOfThePageShownThroughTheAdvertisingTransition) {
  const char* const studios[] = {"Makeup", "DressupFuste", "DressupRochie"};
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(studios[page]);
    game.Open("Title");
    for (int i = 0; i < page; ++i) {
      game.Click("Canvas/Next");
      game.Wait(0.75);
    }
    // Enough clicks for an interstitial: the advertising branch of the
    // transition runs (no ad manager here, so the scene loads at once).
    SoundManager::ActiveAds = true;
    SoundManager::NrClickuri = 10;
    Tranzition::Nrs = -1;
    game.Click("Canvas/Play");
    ASSERT_NE(game.Find("Tranzition"), nullptr) << "the cover is up";
    game.Wait(1.5);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), "Title") << "the advertising transition waits 2 s";
    game.Wait(1);
    EXPECT_EQ(eng::SceneManager::GetActiveSceneName(), studios[page]);
    EXPECT_EQ(Tranzition::Nrs, eng::SceneManager::IndexOf(studios[page])) << "the interstitial was asked for";
    EXPECT_FALSE(Tranzition::AdIsPlayng);
  }
}

TEST_F(TitleMenuTest, ComingBackToTheTitleShowsPageZeroAgain) {
  game.Click("Canvas/Next");
  game.Click("Canvas/Next");
  game.Wait(1);
  ExpectShown(2);
  game.Click("Canvas/Play");
  game.Wait(2.5);
  ASSERT_EQ(eng::SceneManager::GetActiveSceneName(), "DressupRochie");
  game.Open("Title");
  ExpectShown(0);
  EXPECT_TRUE(Usable("Canvas/Prev"));
  EXPECT_TRUE(Usable("Canvas/Next"));
}

TEST(TitleCanvas, TheMainCameraClassifiesTheScreenTheTitleOpensOn) {
  struct Case {
    eng::Vec2 size;
    CanvasScript::AspectRatios expected;
  };
  const Case cases[] = {
      {{1080, 1920}, CanvasScript::AspectRatios::Normal},
      {{1080, 2340}, CanvasScript::AspectRatios::High},
      {{1536, 2048}, CanvasScript::AspectRatios::Wide},
  };
  GameHarness game;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.size.x) + " x " + std::to_string(c.size.y));
    // Start from a class the screen does not have, so the scene must set it.
    CanvasScript::AspectRatio = c.expected == CanvasScript::AspectRatios::Wide ? CanvasScript::AspectRatios::High
                                                                                 : CanvasScript::AspectRatios::Wide;
    RecordingRenderer screen(c.size);
    game.engine.SetRenderer(&screen);
    game.Open("Title");
    EXPECT_EQ(CanvasScript::AspectRatio, c.expected);
    ASSERT_NE(game.Get<CanvasScript>("Canvas"), nullptr);
    EXPECT_NE(game.Get<CanvasScript>("Canvas")->currentCamera, nullptr);
    game.engine.world().UnloadScene();
    game.engine.SetRenderer(nullptr);
  }
}

}  // namespace
