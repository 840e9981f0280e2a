// [Input] the input driver's gestures: the frames each one runs, what reaches
// the scene, and a run that stops part way through a gesture.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/headless/InputDriver.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"

namespace {

using Result = eng::InputDriver::Result;

// Drives eng::InputDriver against a scene that holds one Toggle object, "Btn", and checks the
// frames a gesture takes, what it hits and the Result it returns. The fixture builds a new engine
// on a virtual clock, resets the event system and runs one frame before a test starts. The driver
// can be given a callback that runs a frame and returns whether to go on; the tests use it to
// count frames or to cut a gesture short.
class InputDriverTest : public ::testing::Test {
 protected:
  InputDriverTest() : engine(std::make_unique<eng::VirtualClock>()) {
    eng::EventSystem::Reset();
    eng::GameObject* o = engine.world().CreateObject("Btn");
    o->rect = {100, 100, 200, 100};
    o->AddComponent<eng::Image>();  // what the pointer hits
    toggle = o->AddComponent<eng::Toggle>();
    engine.Frame();
  }
  ~InputDriverTest() override {
    // A destructor body runs before the members are destroyed, so the engine is still alive for
    // the unload.
    engine.world().UnloadScene();
    eng::EventSystem::Reset();
  }
  eng::Engine engine;
  eng::Toggle* toggle = nullptr;
};

TEST_F(InputDriverTest, EachGestureRunsTheFramesThatHandleIt) {
  struct Case {
    const char* name;
    std::function<Result(eng::InputDriver&)> gesture;
    int frames;
  };
  // A drag takes two frames more than its steps: 2 steps give 4 frames, and DragObject uses
  // kDragSteps by default.
  const Case cases[] = {
      {"tap", [](eng::InputDriver& in) { return in.TapObject("Btn"); }, 1},
      {"drag", [](eng::InputDriver& in) { return in.DragObject("Btn", {0, 50}); }, eng::InputDriver::kDragSteps + 2},
      {"drag in 2", [](eng::InputDriver& in) { return in.Drag({0, 0}, {10, 10}, 2); }, 4},
      {"wheel", [](eng::InputDriver& in) { return in.WheelObject("Btn", -1.f); }, 1},
      {"back", [](eng::InputDriver& in) { return in.Back(); }, 1},
      {"focus", [](eng::InputDriver& in) { return in.Focus(false); }, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int frames = 0;
    eng::InputDriver input(engine, [&] {
      ++frames;
      engine.Frame();
      return true;
    });
    EXPECT_EQ(c.gesture(input), Result::Done);
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(InputDriverTest, ATapReachesTheObjectThroughHitTesting) {
  eng::InputDriver input(engine);
  const bool was = toggle->isOn();
  EXPECT_EQ(input.TapObject("Btn"), Result::Done);
  EXPECT_NE(toggle->isOn(), was);
  EXPECT_EQ(input.Tap({10, 10}), Result::Done);  // beside it
  EXPECT_NE(toggle->isOn(), was);
  EXPECT_EQ(input.TapObject("Nothing/Here"), Result::NoObject);
}

TEST_F(InputDriverTest, ARunThatStopsEndsTheGestureThere) {
  int frames = 0;
  eng::InputDriver input(engine, [&] {
    engine.Frame();
    // True after frames 1 and 2, false after the third, so the drag is cut off well before its
    // kDragSteps + 2 frames.
    return ++frames < 3;
  });
  EXPECT_EQ(input.DragObject("Btn", {0, 300}), Result::Stopped);
  EXPECT_EQ(frames, 3);
}

}  // namespace
