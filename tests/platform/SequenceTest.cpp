// [Engine][Sequences] timed sequences: seconds, one frame, end of frame, cancellation.
#include <gtest/gtest.h>

#include "platform/loop/Engine.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"

namespace {

struct Marks {
  std::vector<std::string> log;
};

// Destroyed with its coroutine frame: proves cancellation cleans up locals.
struct Guard {
  bool* alive;
  explicit Guard(bool* a) : alive(a) { *alive = true; }
  ~Guard() { *alive = false; }
};

// The script component whose coroutines the tests start. Each sequence reports through pointers
// into the calling test's locals, so such a sequence has to finish or be ended before those locals
// go out of scope.
class Runner : public eng::Behaviour {
 public:
  Marks* marks = nullptr;
  void OnGUI() override { marks->log.push_back("OnGUI"); }

  // The frame number is stored only after the wait is over, so a target still holding its initial
  // 0 means the sequence has not resumed.
  eng::Task WaitSeconds(float s, std::uint64_t* resumedAt) {
    co_await eng::Seconds{s};
    *resumedAt = eng::Time::frameCount();
  }
  eng::Task OneFrame(std::uint64_t* resumedAt) {
    co_await eng::NextFrame{};
    *resumedAt = eng::Time::frameCount();
  }
  eng::Task EndOfFrame() {
    co_await eng::EndOfFrame{};
    marks->log.push_back("EndOfFrame");
  }
  // Starting this sequence already counts one tick, because the increment stands before the first
  // wait. The Guard lives in the coroutine frame, so *alive turns false exactly when that frame is
  // destroyed.
  eng::Task Forever(bool* alive, int* ticks) {
    Guard g(alive);
    for (;;) {
      ++*ticks;
      co_await eng::NextFrame{};
    }
  }
  eng::Task StopsItself(int* ticks) {
    ++*ticks;
    co_await eng::NextFrame{};
    // The stop is requested from inside the sequence being stopped. The body still runs on to its
    // next co_await, and that suspension is the one it does not come back from.
    StopAllCoroutines();
    co_await eng::NextFrame{};
    ++*ticks;  // never reached
  }
  eng::Task Throws() {
    co_await eng::NextFrame{};
    throw std::runtime_error("sequence failed");
  }
};
GS_REGISTER_COMPONENT(Runner);

class Sequences : public ::testing::Test {
 protected:
  Sequences() : engine(std::make_unique<eng::VirtualClock>()) {
    obj = engine.world().CreateObject("R");
    runner = obj->AddComponent<Runner>();
    // This has to be set before the first Frame, since OnGUI dereferences marks while the frame is
    // drawn.
    runner->marks = &marks;
    engine.Frame();  // frame 1
  }
  eng::ScopedLogCapture logs;
  eng::Engine engine;
  eng::GameObject* obj;
  Runner* runner;
  Marks marks;
};

TEST_F(Sequences, SecondsWaitWholeFramesOfGameTime) {
  // Started during frame 1 (t = 0): 0.1 s is reached at frame 4 (t = 0.125).
  std::uint64_t at = 0;
  runner->StartCoroutine(runner->WaitSeconds(0.1f, &at));
  for (int i = 0; i < 5; ++i) engine.Frame();
  EXPECT_EQ(at, 4u);
  std::uint64_t exact = 0;
  // The 5 frames above bring the count from 1 to 6. At the clock's step of 1/24 s, 5 s is 120
  // steps, so the resume falls in frame 126, and the 130 frames below run past it to frame 136.
  runner->StartCoroutine(runner->WaitSeconds(5.0f, &exact));  // started at frame 6
  for (int i = 0; i < 130; ++i) engine.Frame();
  EXPECT_EQ(exact, 6u + 120u);
}

TEST_F(Sequences, NextFrameResumesInTheFollowingFrame) {
  std::uint64_t at = 0;
  runner->StartCoroutine(runner->OneFrame(&at));
  engine.Frame();
  EXPECT_EQ(at, 2u);
}

TEST_F(Sequences, EndOfFrameRunsAfterTheFrameIsDrawn) {
  runner->StartCoroutine(runner->EndOfFrame());
  engine.Frame();
  // The first OnGUI comes from the frame run in the fixture's constructor and the second from the
  // frame run here. The sequence was started between the two, so its entry follows the second.
  EXPECT_EQ(marks.log, (std::vector<std::string>{"OnGUI", "OnGUI", "EndOfFrame"}));
}

TEST_F(Sequences, SeveralRunSideBySideAndDeactivationEndsThem) {
  bool aliveA = false, aliveB = false;
  int ticksA = 0, ticksB = 0;
  runner->StartCoroutine(runner->Forever(&aliveA, &ticksA));
  runner->StartCoroutine(runner->Forever(&aliveB, &ticksB));
  engine.Frame();
  engine.Frame();
  // One tick at the start plus one for each of the two frames.
  EXPECT_EQ(ticksA, 3);
  EXPECT_EQ(ticksB, 3);
  EXPECT_EQ(runner->runningCoroutines(), 2);
  obj->SetActive(false);
  // Checked with no frame in between: SetActive(false) has destroyed both coroutine frames by the
  // time it returns. Activating again below does not revive them, so the ticks stay at 3.
  EXPECT_FALSE(aliveA);
  EXPECT_FALSE(aliveB);
  obj->SetActive(true);
  engine.Frame();
  EXPECT_EQ(ticksA, 3);
  EXPECT_EQ(runner->runningCoroutines(), 0);
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
  bool alive = false;
  int ticks = 0;
  runner->StartCoroutine(runner->Forever(&alive, &ticks));
  eng::Destroy(obj);
  // The result is read only after a full frame, so the test does not require Destroy to take
  // effect at the call.
  engine.Frame();
  EXPECT_FALSE(alive);
}

TEST_F(Sequences, ASequenceMayStopItsOwnOwner) {
  int ticks = 0;
  runner->StartCoroutine(runner->StopsItself(&ticks));
  for (int i = 0; i < 4; ++i) engine.Frame();
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(runner->runningCoroutines(), 0);
}

TEST_F(Sequences, AnExceptionEndsOnlyThatSequence) {
  bool alive = false;
  int ticks = 0;
  runner->StartCoroutine(runner->Throws());
  runner->StartCoroutine(runner->Forever(&alive, &ticks));
  engine.Frame();
  engine.Frame();
  // Contains compares complete lines, so this pins the whole message, with the component type, the
  // object name and the exception text.
  EXPECT_TRUE(eng::Logger::Contains("Exception in sequence of Runner on 'R': sequence failed"));
  EXPECT_TRUE(alive);
  EXPECT_EQ(runner->runningCoroutines(), 1);
  obj->SetActive(false);  // ends it while the locals it points at still live
  EXPECT_FALSE(alive);
}

TEST_F(Sequences, AnInactiveOwnerCannotStartOne) {
  bool alive = false;
  int ticks = 0;
  obj->SetActive(false);
  runner->StartCoroutine(runner->Forever(&alive, &ticks));
  // The owner is inactive, so no running body is left behind holding a Guard, and the start itself
  // is not reported as an exception to the caller.
  EXPECT_FALSE(alive);
  EXPECT_EQ(runner->runningCoroutines(), 0);
}

}  // namespace
