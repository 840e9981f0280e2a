// [Engine][MainThread] work posted from other threads runs in the next frame, on the main thread.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "platform/loop/Engine.h"
#include "platform/core/MainThread.h"
#include "platform/core/Time.h"
#include "platform/services/Log.h"

namespace {

// Checks that actions posted with MainThread::Post wait in a queue until a frame runs them on the
// thread that calls Frame. The tests cover posts made before a frame, actions that post themselves
// again or throw, and a worker that posts while frames are running.
TEST(MainThread, PostedFromWorkerRunsInNextFrameOnMainThread) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  const auto mainId = std::this_thread::get_id();
  std::atomic<int> ran{0};
  bool onMain = true;
  std::uint64_t frameRan = 0;
  std::thread worker([&] {
    for (int i = 0; i < 100; ++i)
      eng::MainThread::Post([&] {
        onMain = onMain && std::this_thread::get_id() == mainId;
        frameRan = eng::Time::frameCount();
        ++ran;
      });
  });
  // After the join all 100 actions are queued and none has run, so the count of 0 below is
  // certain.
  worker.join();
  EXPECT_EQ(ran.load(), 0);
  engine.Frame();
  EXPECT_EQ(ran.load(), 100);
  EXPECT_TRUE(onMain);
  EXPECT_EQ(frameRan, eng::Time::frameCount());
}

TEST(MainThread, RepostWaitsAFrameAndThrowingActionDoesNotStopOthers) {
  eng::ScopedLogCapture capture;
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  int ticks = 0;
  std::function<void()> again = [&] {
    ++ticks;
    eng::MainThread::Post(again);
  };
  // Posted ahead of the counting action, so ticks can reach 1 only if the queue goes on after the
  // exception.
  eng::MainThread::Post([] { throw std::runtime_error("boom"); });
  eng::MainThread::Post(again);
  engine.Frame();
  EXPECT_EQ(ticks, 1);
  engine.Frame();
  EXPECT_EQ(ticks, 2);
  EXPECT_TRUE(eng::Logger::Contains("Exception in a main-thread action: boom"));
  // The last run posted `again` once more, and that action refers to a local of this test, so it
  // must be dropped before the test returns.
  eng::MainThread::Clear();
  EXPECT_EQ(eng::MainThread::pending(), 0u);
}

TEST(MainThread, ConcurrentPostsWhileFramesRun) {
  eng::Engine engine(std::make_unique<eng::VirtualClock>());
  std::atomic<int> ran{0};
  std::atomic<bool> done{false};
  std::thread worker([&] {
    for (int i = 0; i < 2000; ++i) eng::MainThread::Post([&] { ++ran; });
    done = true;
  });
  while (!done) engine.Frame();
  worker.join();
  // The worker may post its last actions after the loop's final frame has emptied the queue; this
  // frame runs what is left.
  engine.Frame();
  EXPECT_EQ(ran.load(), 2000);
}

}  // namespace
