// InputDriver: a player's gestures through the engine's real input path. Each
// gesture queues the events a device would deliver (press, moves, release,
// wheel, back key, focus) and runs the frames that handle them, so hit-testing,
// dragging and the back key behave exactly as in play. The script runner and
// the tests and benchmarks that play the game all drive it through this.
//
//   InputDriver input(engine);                 // each frame: engine.Frame()
//   input.TapObject("Canvas/Tabs/Ruj");        // press and release at its centre
//   input.DragObject("Canvas/Scroll", {0, -300});
//   input.Back();
//
// A gesture returns Stopped when a frame said the run is over (the script
// runner's frame budget, a quit), NoObject, doing nothing, when there is no
// active object at the path, and NoKey, doing nothing, for a key name the
// window cannot send.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Math.h"

namespace eng {

class Engine;
class GameObject;

class InputDriver {
 public:
  enum class Result { Done, Stopped, NoObject, NoKey };
  // Runs one frame; false when no more frames are to run.
  using FrameFn = std::function<bool()>;
  static constexpr int kDragSteps = 6;

  explicit InputDriver(Engine& engine);
  InputDriver(Engine& engine, FrameFn frame);

  // A press and release at a point, and the frame that handles them.
  Result Tap(Vec2 at);
  // A press at `from` (one frame), moved by `by` in `steps` frames, and let go
  // at once where it ends (one more frame): a list may glide on, as after a flick.
  Result Drag(Vec2 from, Vec2 by, int steps = kDragSteps);
  // The mouse wheel turned over a point (notches > 0: away from the player).
  Result Wheel(Vec2 at, float notches);
  // Several taps at one point before the next frame (a finger faster than
  // the frame rate), and the one frame that handles them all.
  Result Taps(Vec2 at, int count);
  // The parts of a tap or drag, each with its frame, for a finger that stays
  // down while frames run: put down, moved to a point, lifted at a point.
  Result Press(Vec2 at);
  Result MoveTo(Vec2 at);
  Result Release(Vec2 at);
  // A key as the window sends it, by name (eng::KeyChordEvent: "Tab",
  // "shift+Tab", "Return", "ctrl+z", "Escape" is the back key), and its frame.
  Result Key(std::string_view chord);
  // The device's back key, and the frame that handles it.
  Result Back();
  // The window losing or gaining focus, and the frame that handles it.
  Result Focus(bool gained);

  // The same on the centre of the active object at path.
  Result TapObject(const std::string& path);
  Result DragObject(const std::string& path, Vec2 by, int steps = kDragSteps);
  Result WheelObject(const std::string& path, float notches);

  // One frame through the driver's frame function.
  bool Frame() { return frame_(); }
  Engine& engine() { return engine_; }

 private:
  GameObject* Target(const std::string& path);

  Engine& engine_;
  FrameFn frame_;
};

}  // namespace eng
