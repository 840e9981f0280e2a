// Graphic: a component that draws itself in its object's rectangle and can be
// hit by the pointer. Image and Text derive from it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Graphic : public Component {
 public:
  Graphic() { drawable_ = true; }

  Color color = Color::White();
  // Whether a press on this graphic reaches the pointer handlers above it.
  bool raycastTarget = true;
  // Set by a Selectable on the same object (pressed, disabled); multiplied into color.
  Color tint = Color::White();

  Color DrawColor() const { return color * tint; }

  static void Reflect(TypeBuilder<Graphic>& t);
};

// Receives pointer presses that land on its object or a child of it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False while the control is not interactable: the press stops here anyway.
  virtual bool AcceptsPointer() const { return true; }
  virtual void OnPointerDown(Vec2 /*point*/) {}
  virtual void OnPointerDrag(Vec2 /*point*/) {}
  // over: the pointer is still over the object that was pressed (a click).
  virtual void OnPointerUp(Vec2 /*point*/, bool /*over*/) {}
};

}  // namespace eng
