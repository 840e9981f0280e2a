// EventSystem: routes pointer presses to the control a player's tap would hit.
//
// The topmost raycast-target graphic under the point (the last one drawn)
// is hit; the press goes to the nearest pointer handler on it or its
// ancestors. A click is a release over the same handler's object. Content of
// a scroll view is hit only inside its viewport. A press that moves further
// than kDragThreshold on a control that does not follow drags is handed to
// the nearest control above it that does (a list scrolls under a button).
// Releasing a press that became a drag ends it: OnPointerUp, then OnEndDrag.
// The mouse wheel goes to the nearest scroll handler under the pointer.
#pragma once

#include <cstdint>

#include "platform/core/Math.h"

namespace eng {

class Component;
class GameObject;
class PointerHandler;
class World;

class EventSystem {
 public:
  // The topmost raycast-target object under a reference-canvas point.
  static GameObject* HitTest(const World& world, Vec2 point);
  // The handler a press at the point would reach, and the component carrying it.
  static Component* HandlerAt(const World& world, Vec2 point);

  static void PointerDown(World& world, Vec2 point);
  static void PointerMove(World& world, Vec2 point);
  static void PointerUp(World& world, Vec2 point);
  // Mouse wheel at a point, in notches (y > 0: away from the player).
  static void Scroll(World& world, Vec2 point, Vec2 notches);
  static void Reset();

  static constexpr float kDragThreshold = 24.f;  // reference pixels

 private:
  static Component* LivePressed(World& world);
  static Component* DragHandlerAbove(Component* from);
  static inline Vec2 pressPoint_{};
  static inline std::uint64_t pressedObject_ = 0;
  static inline Component* pressed_ = nullptr;
  static inline bool dragged_ = false;  // the press moved past the threshold
};

}  // namespace eng
