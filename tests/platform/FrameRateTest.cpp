// [Engine][Clock] the target frame rate paces the real loop, and every frame
// on the virtual clock, the first one included, lasts exactly one step.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"

namespace {

class FrameRate : public ::testing::Test {
 protected:
  FrameRate() : saved_(eng::Time::targetFrameRate()) {}
  ~FrameRate() override { eng::Time::SetTargetFrameRate(saved_); }

 private:
  int saved_;
};

TEST_F(FrameRate, TheFirstDeltaOnTheVirtualClockIsItsStep) {
  struct Case {
    double step;
    int targetFps;
  };
  // The target rate differs from the step on purpose: the clock decides.
  const Case cases[] = {{1.0 / 24.0, 60}, {0.1, 24}, {1.0 / 24.0, 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE("step " + std::to_string(c.step) + ", target " + std::to_string(c.targetFps));
    eng::Time::SetTargetFrameRate(c.targetFps);
    eng::Engine engine(std::make_unique<eng::VirtualClock>(c.step));
    engine.Frame();
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), static_cast<float>(c.step));
    EXPECT_DOUBLE_EQ(eng::Time::time(), 0.0);
    engine.Frame();
    EXPECT_FLOAT_EQ(eng::Time::deltaTime(), static_cast<float>(c.step));
    EXPECT_DOUBLE_EQ(eng::Time::time(), c.step);
  }
  // The default step is the game's 24 frames per second.
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  engine.Frame();
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 1.f / 24.f);
}

TEST_F(FrameRate, TheRealClockSleepsToTheTargetRate) {
  eng::Time::SetTargetFrameRate(24);
  eng::Engine engine(std::make_unique<eng::RealClock>());
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 4; ++i) engine.Frame();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // Four frames at 24 fps take at least 4/24 s however fast the machine is
  // (at 60 fps they would take 1/15 s).
  EXPECT_GE(seconds, 4.0 / 24.0 - 0.002);
  // Its first frame, with no previous one, counts as one frame at that rate.
  eng::Engine fresh(std::make_unique<eng::RealClock>());
  fresh.Frame();
  EXPECT_FLOAT_EQ(eng::Time::deltaTime(), 1.f / 24.f);
}

TEST_F(FrameRate, ANonPositiveRateFallsBackToTheDefault) {
  for (int fps : {0, -1}) {
    SCOPED_TRACE(fps);
    eng::Time::SetTargetFrameRate(24);
    eng::Time::SetTargetFrameRate(fps);
    EXPECT_EQ(eng::Time::targetFrameRate(), 60);
  }
}

}  // namespace
