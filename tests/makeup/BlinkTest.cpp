// [Makeup][Effects] the eyelid blink and the button sparkle, on small worlds
// built in code.
#include <gtest/gtest.h>

#include <vector>

#include "makeup/PlayParticles.h"
#include "makeup/blink.h"
#include "platform/headless/InputDriver.h"
#include "platform/loop/Engine.h"
#include "platform/resources/Resources.h"
#include "platform/services/Log.h"
#include "platform/services/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ParticleEffect.h"
#include "support/Gestures.h"

namespace {

// What the overlay showed at the end of one frame.
struct Look {
  bool visible;
  std::string picture;
};

class Blinking : public ::testing::Test {
 protected:
  Blinking() : engine(std::make_unique<eng::VirtualClock>()) {
    engine.Frame();  // so every frame of the test is a whole 1/24 s step
    lid = engine.world().CreateObject("Lid");
    image = lid->AddComponent<eng::Image>();
    image->color = eng::Color::Clear();
    eyes = lid->AddComponent<blink>();
  }
  Look Frame() {
    engine.Frame();
    ++frames;
    const bool visible = image->color == eng::Color::White();
    // Between blinks the overlay is exactly transparent, never half-way.
    if (!visible) {
      EXPECT_EQ(image->color, eng::Color::Clear());
    }
    return {visible, image->sprite ? image->sprite->path : ""};
  }
  // Runs until a blink starts (or the limit); returns the frame it started on, 0 for none.
  int UntilBlink(int limit) {
    for (int i = 0; i < limit; ++i)
      if (Frame().visible) return frames;
    return 0;
  }

  eng::ScopedLogCapture logs;
  eng::ScopedRandomSeed seed{1234};
  eng::Engine engine;
  eng::GameObject* lid = nullptr;
  eng::Image* image = nullptr;
  blink* eyes = nullptr;
  int frames = 0;  // frames since the blink began counting
};

TEST_F(Blinking, FirstBlinkComesWhenFiveSecondsHavePassed) {
  // 5 s are 120 frames of 1/24 s.
  EXPECT_EQ(UntilBlink(200), 120);
  EXPECT_GE(eyes->blinkInterval, 5.f);
  EXPECT_LE(eyes->blinkInterval, 8.f);
}

TEST_F(Blinking, ABlinkIsHalfClosedThenClosedThenHalfClosedThenInvisible) {
  const struct { bool LS; const char* half; const char* closed; } sets[] = {
      {false, "Sprites/personaj LS/pozitie_clipit1", "Sprites/personaj LS/pozitie_clipit2"},
      {true, "Sprites/pers intro/pozitie_clipit1-intro", "Sprites/pers intro/pozitie_clipit2-intro"},
  };
  for (const auto& s : sets) {
    SCOPED_TRACE(s.LS ? "LS" : "studio");
    eyes->LS = s.LS;
    eyes->blinkInterval = 0.f;  // blink on the next frame
    std::vector<std::string> seen;
    for (Look l = Frame(); l.visible; l = Frame()) seen.push_back(l.picture);
    // 0.1 s per picture is three frames at 24 per second.
    const std::vector<std::string> expected{s.half, s.half, s.half, s.closed, s.closed, s.closed,
                                            s.half, s.half, s.half};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(image->color, eng::Color::Clear());
    EXPECT_EQ(image->sprite ? image->sprite->path : "", s.half);  // stays, invisible
  }
}

TEST_F(Blinking, LaterBlinksComeFiveToEightSecondsApart) {
  std::vector<int> starts;
  bool was = false;
  for (int i = 0; i < 24 * 90; ++i) {
    const bool now = Frame().visible;
    if (now && !was) starts.push_back(frames);
    was = now;
  }
  ASSERT_GE(starts.size(), 10u);
  bool sawDifferentGaps = false;
  for (std::size_t i = 1; i < starts.size(); ++i) {
    const int gap = starts[i] - starts[i - 1];
    EXPECT_GE(gap, 5 * 24) << i;
    EXPECT_LE(gap, 8 * 24 + 1) << i;  // the interval is drawn in seconds, counted in whole frames
    sawDifferentGaps |= gap != starts[1] - starts[0];
  }
  EXPECT_TRUE(sawDifferentGaps);
}

TEST_F(Blinking, WinkingHoldsTheBlinkAndReleasingItBlinksAtOnce) {
  eyes->winking = true;
  EXPECT_EQ(UntilBlink(20 * 24), 0);
  EXPECT_LT(eyes->blinkInterval, -14.f);  // kept falling
  eyes->winking = false;
  EXPECT_TRUE(Frame().visible);
}

TEST_F(Blinking, NoCountdownWhileTheOverlayIsInactive) {
  lid->SetActive(false);
  for (int i = 0; i < 24 * 10; ++i) Frame();
  EXPECT_EQ(eyes->blinkInterval, 5.f);
  lid->SetActive(true);
  frames = 0;
  EXPECT_EQ(UntilBlink(200), 120);
}

TEST_F(Blinking, AnOverlayWithoutAnImageIsLoggedNotTrusted) {
  eng::GameObject* bare = engine.world().CreateObject("Bare");
  auto* b = bare->AddComponent<blink>();
  b->blinkInterval = 0.f;
  Frame();
  EXPECT_TRUE(eng::Logger::Contains("blink: 'Bare' has no Image"));
}

class ButtonSparkle : public ::testing::Test {
 protected:
  ButtonSparkle() : engine(std::make_unique<eng::VirtualClock>()) {
    eng::GameObject* fx = engine.world().CreateObject("Fx");
    effect = fx->AddComponent<eng::ParticleEffect>();
    eng::GameObject* b = engine.world().CreateObject("Button");
    b->rect = {100, 100, 200, 200};
    b->AddComponent<eng::Image>();
    button = b->AddComponent<eng::Button>();
    b->AddComponent<PlayParticles>()->dressParticles = effect;
    engine.Frame();  // Start adds the listener
  }
  // A tap on the button through real hit-testing, and its frame.
  void Tap() { testsupport::Click(input, "Button"); }
  eng::ScopedLogCapture logs;
  eng::Engine engine;
  eng::InputDriver input{engine};
  eng::ParticleEffect* effect = nullptr;
  eng::Button* button = nullptr;
};

TEST_F(ButtonSparkle, EveryClickRestartsTheEffectFromTheBeginning) {
  Tap();
  EXPECT_EQ(effect->playCount(), 1);
  engine.Frame();
  Tap();  // quickly again, mid-burst
  EXPECT_EQ(effect->playCount(), 2);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(effect->aliveParticles(), effect->count);
  EXPECT_EQ(button->onClick.listenerCount(), 1u);
}

TEST_F(ButtonSparkle, AHiddenEffectIsNotShownByTheClick) {
  effect->gameObject()->SetActive(false);
  Tap();
  EXPECT_FALSE(effect->gameObject()->activeSelf());
  EXPECT_EQ(effect->playCount(), 1);
}

}  // namespace
