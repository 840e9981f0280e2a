/*
 * Turns gestures into input events queued on the engine, then runs frames so that the engine
 * handles them. Nearly all gestures come down to pushing events and calling Frame once; Drag
 * chains Press, MoveTo and Release, which take a frame each. The frame function decides whether
 * the run goes on, and its false becomes Stopped. The object versions look up the path, take the
 * centre of the object's rectangle and pass it to the point versions.
 */
#include "platform/headless/InputDriver.h"

#include <optional>
#include <utility>

#include "platform/loop/Engine.h"
#include "platform/core/GameObject.h"

namespace eng {

InputDriver::InputDriver(Engine& engine)
    : InputDriver(engine, [&engine] {
        // This frame function always answers true, so a driver made this way does not report
        // Stopped, even after a quit.
        engine.Frame();
        return true;
      }) {}

InputDriver::InputDriver(Engine& engine, FrameFn frame) : engine_(engine), frame_(std::move(frame)) {}

InputDriver::Result InputDriver::Tap(Vec2 at) { return Taps(at, 1); }

InputDriver::Result InputDriver::Drag(Vec2 from, Vec2 by, int steps) {
  // Keeps the division below from being by zero; a drag has at least one move.
  if (steps < 1) steps = 1;
  if (Press(from) != Result::Done) return Result::Stopped;
  Vec2 at = from;
  for (int i = 1; i <= steps; ++i) {
    // Positions are taken from the start rather than added up, so rounding does not build up. With
    // by.y = -300 and 6 steps the moves land at -50, -100 and so on to -300, and the drag takes 8
    // frames in all.
    const float t = static_cast<float>(i) / static_cast<float>(steps);
    at = {from.x + by.x * t, from.y + by.y * t};
    if (MoveTo(at) != Result::Done) return Result::Stopped;
  }
  return Release(at);
}

InputDriver::Result InputDriver::Wheel(Vec2 at, float notches) {
  engine_.PushEvent({InputEvent::Type::Scroll, at, {0.f, notches}});
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::Taps(Vec2 at, int count) {
  // Events are only queued here, so a count of 0 still runs one frame.
  for (int i = 0; i < count; ++i) {
    engine_.PushEvent({InputEvent::Type::PointerDown, at});
    engine_.PushEvent({InputEvent::Type::PointerUp, at});
  }
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::Press(Vec2 at) {
  engine_.PushEvent({InputEvent::Type::PointerDown, at});
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::MoveTo(Vec2 at) {
  engine_.PushEvent({InputEvent::Type::PointerMove, at});
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::Release(Vec2 at) {
  engine_.PushEvent({InputEvent::Type::PointerUp, at});
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::Key(std::string_view chord) {
  const std::optional<InputEvent> e = KeyChordEvent(chord);
  // An unknown chord returns before anything is queued and without running a frame.
  if (!e) return Result::NoKey;
  engine_.PushEvent(*e);
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::Back() {
  engine_.PushEvent({InputEvent::Type::Back, {}});
  return Frame() ? Result::Done : Result::Stopped;
}

InputDriver::Result InputDriver::Focus(bool gained) {
  engine_.PushEvent({gained ? InputEvent::Type::FocusGained : InputEvent::Type::FocusLost, {}});
  return Frame() ? Result::Done : Result::Stopped;
}

GameObject* InputDriver::Target(const std::string& path) { return engine_.world().Find(path); }

InputDriver::Result InputDriver::TapObject(const std::string& path) {
  GameObject* o = Target(path);
  // The centre is read before any frame runs, and the object is not touched afterwards, so the
  // gesture may destroy it.
  return o ? Tap(o->WorldRect().Center()) : Result::NoObject;
}

InputDriver::Result InputDriver::DragObject(const std::string& path, Vec2 by, int steps) {
  GameObject* o = Target(path);
  return o ? Drag(o->WorldRect().Center(), by, steps) : Result::NoObject;
}

InputDriver::Result InputDriver::WheelObject(const std::string& path, float notches) {
  GameObject* o = Target(path);
  return o ? Wheel(o->WorldRect().Center(), notches) : Result::NoObject;
}

}  // namespace eng
