// [Services][Prefs] the frame loop writes changed preferences at most once a
// second; focus loss, quit and an explicit save write at once (quit only
// when something changed).
#include <gtest/gtest.h>

#include "platform/headless/InputDriver.h"
#include "platform/loop/Engine.h"
#include "platform/services/Prefs.h"

namespace {

class PrefsDebounce : public ::testing::Test {
 protected:
  PrefsDebounce()
      : store(new eng::MemoryPrefsStore()),
        scoped(std::unique_ptr<eng::IPrefsStore>(store)),
        engine(std::make_unique<eng::VirtualClock>()) {}

  eng::MemoryPrefsStore* store;  // owned by the preferences facade
  eng::ScopedPrefs scoped;
  eng::Engine engine;
};

TEST_F(PrefsDebounce, ASliderDraggedForTwoSecondsIsWrittenAboutTwiceNotFortyEightTimes) {
  for (int frame = 0; frame < 48; ++frame) {
    eng::Prefs::SetFloat("MusicVolume", static_cast<float>(frame) / 48.f);
    engine.Frame();
  }
  // The first change at once, then one write per second: frames 0, 24 (and
  // nothing more before frame 48).
  EXPECT_EQ(store->SaveCount(), 2);
  EXPECT_TRUE(eng::Prefs::IsDirty());
  // The last value reaches the store within a second of the last change.
  for (int frame = 0; frame < 24; ++frame) engine.Frame();
  EXPECT_EQ(store->SaveCount(), 3);
  EXPECT_FALSE(eng::Prefs::IsDirty());
  EXPECT_FLOAT_EQ(store->Saved().floats.at("MusicVolume"), 47.f / 48.f);
  // Idle frames write nothing.
  for (int frame = 0; frame < 48; ++frame) engine.Frame();
  EXPECT_EQ(store->SaveCount(), 3);
}

TEST_F(PrefsDebounce, FocusLossQuitAndAnExplicitSaveWriteAtOnce) {
  eng::Prefs::SetInt("Age", 9);
  engine.Frame();
  ASSERT_EQ(store->SaveCount(), 1);
  struct Case {
    const char* what;
    int value;
  };
  for (const Case& c : {Case{"focus lost", 10}, Case{"save", 11}, Case{"quit", 12}}) {
    SCOPED_TRACE(c.what);
    const int before = store->SaveCount();
    eng::Prefs::SetInt("Age", c.value);
    const std::string what = c.what;
    if (what == "focus lost") {
      eng::InputDriver(engine).Focus(false);
    } else if (what == "save") {
      EXPECT_TRUE(eng::Prefs::Save());
    } else {
      engine.Shutdown();
    }
    EXPECT_EQ(store->SaveCount(), before + 1);
    EXPECT_EQ(store->Saved().ints.at("Age"), c.value);
  }
}

TEST_F(PrefsDebounce, QuitWithNothingChangedWritesNothing) {
  eng::Prefs::SetInt("Age", 9);
  engine.Frame();
  ASSERT_EQ(store->SaveCount(), 1);
  engine.Frame();
  engine.Shutdown();
  EXPECT_EQ(store->SaveCount(), 1);
}

}  // namespace
