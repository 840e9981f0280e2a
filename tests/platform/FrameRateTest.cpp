// [Engine][Clock] a step runs one frame and never waits; the host's loop waits
// to the target frame rate; every frame on the virtual clock, the first one
// included, lasts exactly one step.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/core/Time.h"
#include "platform/desktop/Desktop.h"
#include "platform/loop/Engine.h"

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

// A clock that moves only when waited on, and remembers every wait.
class WaitLog : public eng::Clock {
 public:
  double Now() override { return now; }
  void WaitUntil(double time) override {
    waits.push_back(time);
    now = std::max(now, time);
  }
  double now = 0.0;
  std::vector<double> waits;
};

// Asks the engine to quit in the frame `frames` (counted from 1).
void QuitInFrame(eng::Engine& engine, int frames) {
  engine.SetEventSource([frames, polls = 0](eng::Engine& e) mutable {
    if (++polls == frames) e.PushEvent(eng::InputEvent(eng::InputEvent::Type::Quit, {}));
  });
}

TEST_F(FrameRate, AStepRunsOneFrameAndNeverWaits) {
  eng::Time::SetTargetFrameRate(24);
  auto owned = std::make_unique<WaitLog>();
  WaitLog& clock = *owned;
  eng::Engine engine(std::move(owned));
  for (int i = 0; i < 3; ++i) {
    engine.Step();
    clock.now += 0.001;  // the host took a millisecond to call again
  }
  EXPECT_TRUE(clock.waits.empty());
  EXPECT_EQ(eng::Time::frameCount(), 3u);
  // The next frame is due one frame after the last one began.
  EXPECT_DOUBLE_EQ(engine.nextFrameDue(), 0.002 + 1.0 / 24.0);
}

TEST_F(FrameRate, TheDesktopLoopWaitsBetweenFramesUntilEachIsDue) {
  eng::Time::SetTargetFrameRate(24);
  auto owned = std::make_unique<WaitLog>();
  WaitLog& clock = *owned;
  eng::Engine engine(std::move(owned));
  QuitInFrame(engine, 4);
  eng::Desktop::Run(engine);
  // Four frames, a wait after each but the one that quit.
  EXPECT_EQ(eng::Time::frameCount(), 4u);
  ASSERT_EQ(clock.waits.size(), 3u);
  for (std::size_t i = 0; i < clock.waits.size(); ++i)
    EXPECT_DOUBLE_EQ(clock.waits[i], static_cast<double>(i + 1) / 24.0);
}

TEST_F(FrameRate, TheRealClockSleepsToTheTargetRate) {
  eng::Time::SetTargetFrameRate(24);
  eng::Engine engine(std::make_unique<eng::RealClock>());
  QuitInFrame(engine, 4);
  const auto begin = std::chrono::steady_clock::now();
  eng::Desktop::Run(engine);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
  // Four frames at 24 fps, three waits between them, take at least 3/24 s
  // however fast the machine is (at 60 fps they would take 1/20 s).
  EXPECT_GE(seconds, 3.0 / 24.0 - 0.002);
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
