// [Posts][Composer] the tablet's steppers and captions, on a small tablet built
// in code: wrapping, the pictures shown, and the studio's own picture folder.
#include <gtest/gtest.h>

#include <memory>

#include "character/CharacterTestSupport.h"
#include "platform/headless/InputDriver.h"
#include "platform/loop/Engine.h"
#include "platform/services/Log.h"
#include "platform/ui/Button.h"
#include "posts/PostsTestSupport.h"
#include "support/Gestures.h"

namespace {

// Builds only the objects the steppers need, without a scene or the game harness, and drives them
// with real taps. The pointers below belong to the world and are valid only after Build, until the
// scene is unloaded.
class Composer : public ::testing::Test {
 protected:
  // With withFilterButton false the B2 object still exists on the tablet; only the component's
  // reference to it stays null.
  void Build(bool dressup, bool withFilterButton = true) {
    eng::GameObject* bg = engine.world().CreateObject("Background");
    bg->AddComponent<eng::Image>();
    filtru = AddLayer(bg, "Filtru", false);
    sticker = AddLayer(bg, "Sticker", false);
    // Three buttons side by side, over the layers, for real taps.
    float x = 0.f;
    // Each call moves x on by 300 while a button is 200 wide, so they cover 0-200, 300-500 and
    // 600-800. They never overlap, and a tap can hit only one.
    auto button = [&](const char* name) {
      eng::GameObject* o = bg->CreateChild(name);
      o->rect = {x, 1700.f, 200.f, 150.f};
      x += 300.f;
      o->AddComponent<eng::Image>();
      return o->AddComponent<eng::Button>();
    };
    bBackground = button("B1");
    bFilter = button("B2");
    bSticker = button("B3");
    // The component sits on the background object itself, which is why the tests read the
    // background picture from f->gameObject().
    f = bg->AddComponent<FiltreImagini>();
    f->dressup = dressup;
    f->Filtru = filtru;
    f->Sticker = sticker;
    f->ButtonBackground = bBackground;
    f->ButtonFiltru = withFilterButton ? bFilter : nullptr;
    f->ButtonStickers = bSticker;
    // Every field must be assigned before this frame, because Start runs in it and works with what
    // it finds.
    engine.Frame();  // Start
  }

  // A tap on a button through real hit-testing, and its frame.
  void Tap(const char* path) { testsupport::Click(input, path); }

  posts_test::PostsGuard guard;
  eng::ScopedLogCapture logs;
  eng::Engine engine{std::make_unique<eng::VirtualClock>()};
  // Holds on to the engine, so it must be declared after it: built later, destroyed earlier.
  eng::InputDriver input{engine};
  FiltreImagini* f = nullptr;
  eng::GameObject* filtru = nullptr;
  eng::GameObject* sticker = nullptr;
  eng::Button *bBackground = nullptr, *bFilter = nullptr, *bSticker = nullptr;
};

TEST_F(Composer, SettingUpATabletStartsTheChoicesOver) {
  // Leftovers as from an earlier tablet; these are statics, so they outlive any one component.
  FiltreImagini::Background = 4;
  FiltreImagini::Filter = 3;
  FiltreImagini::Stickers = 2;
  ChangeDescription::NrDescriere = 3;
  Build(false);
  // The background counts from 1, as a tablet always has one. Filter and sticker start at 0, which
  // means none.
  EXPECT_EQ(FiltreImagini::Background, 1);
  EXPECT_EQ(FiltreImagini::Filter, 0);
  EXPECT_EQ(FiltreImagini::Stickers, 0);
  EXPECT_EQ(ChangeDescription::NrDescriere, 3);  // carries over within a run
}

TEST_F(Composer, EachStepperWrapsAndShowsItsNumber) {
  for (bool dressup : {false, true}) {
    SCOPED_TRACE(dressup ? "dress-up tablet" : "makeup tablet");
    // Clears the previous pass's tablet, so that the path "Background/B1" can only mean the new
    // one. The old pointers are dead until Build sets them again.
    engine.world().UnloadScene();
    Build(dressup);
    const std::string dir = dressup ? "Sprites/tableta-dressup/" : "Sprites/tableta-makeup/";
    const std::string sfx = dressup ? "L2" : "L1";
    // Build leaves the background at 1, so the first tap gives 2 and the fourth wraps to 1, never
    // through 0.
    const int backgrounds[] = {2, 3, 4, 1};
    for (int expected : backgrounds) {
      Tap("Background/B1");
      EXPECT_EQ(FiltreImagini::Background, expected);
      EXPECT_EQ(PictureOf(f->gameObject()), dir + "fundal" + std::to_string(expected) + "-tableta-" + sfx);
    }
    // Four filters and then none: the fifth tap returns to 0 and hides the layer, so no picture is
    // checked there.
    for (int expected : {1, 2, 3, 4, 0}) {
      Tap("Background/B2");
      EXPECT_EQ(FiltreImagini::Filter, expected);
      EXPECT_EQ(filtru->activeSelf(), expected != 0);
      if (expected) {
        EXPECT_EQ(PictureOf(filtru), dir + "filter" + std::to_string(expected) + "-" + sfx);
      }
    }
    for (int expected : {1, 2, 3, 0}) {
      Tap("Background/B3");
      EXPECT_EQ(FiltreImagini::Stickers, expected);
      EXPECT_EQ(sticker->activeSelf(), expected != 0);
      if (expected) {
        EXPECT_EQ(PictureOf(sticker), dir + "sticker" + std::to_string(expected) + "-" + sfx);
      }
    }
  }
  // Literal row: the dress-up tablet's third background.
  FiltreImagini::Background = 2;
  // Here f is still the dress-up tablet from the loop's second pass. The call steps 2 to 3, and
  // the path is spelled out in full so that a mistake in how the loop builds its names would show.
  f->ChangeBackground();
  EXPECT_EQ(PictureOf(f->gameObject()), "Sprites/tableta-dressup/fundal3-tableta-L2");
}

// One missing reference switches off all three steppers: the background and sticker buttons are
// assigned, yet their taps change nothing. The reset from 3 to 1 still happens.
TEST_F(Composer, WithoutAFilterButtonTheTabletResetsButReactsToNothing) {
  FiltreImagini::Background = 3;
  Build(false, false);
  EXPECT_EQ(FiltreImagini::Background, 1);
  Tap("Background/B1");
  Tap("Background/B3");
  EXPECT_EQ(FiltreImagini::Background, 1);
  EXPECT_EQ(FiltreImagini::Stickers, 0);
}

TEST_F(Composer, ChoosingACaptionShowsItsPictureAndAnUnknownNumberIsRefused) {
  eng::GameObject* o = engine.world().CreateObject("Description");
  o->AddComponent<eng::Image>();
  auto* d = o->AddComponent<ChangeDescription>();
  // The array counts from 0 and captions from 1, so slot 1 holds caption 2.
  for (int k = 0; k < 4; ++k)
    d->Descrieri[static_cast<std::size_t>(k)] =
        eng::Resources::LoadSprite("Sprites/tableta-makeup/E-descriere" + std::to_string(k + 1) + "-makeup");
  d->ChoseDescription(2);
  EXPECT_EQ(ChangeDescription::NrDescriere, 2);
  EXPECT_EQ(PictureOf(o), "Sprites/tableta-makeup/E-descriere2-makeup");
  // 0 and 5 lie just outside the valid 1 to 4. A refused number leaves both the choice and the
  // picture at 2, and the log names that number, so each pass looks for its own message.
  for (int bad : {0, 5, -1}) {
    SCOPED_TRACE(bad);
    d->ChoseDescription(bad);
    EXPECT_EQ(ChangeDescription::NrDescriere, 2);
    EXPECT_EQ(PictureOf(o), "Sprites/tableta-makeup/E-descriere2-makeup");
    EXPECT_TRUE(eng::Logger::Contains("ChangeDescription: no description " + std::to_string(bad)));
  }
}

}  // namespace
