// Graphic: a component that draws itself in its object's rectangle and can be
// hit by the pointer. Image and Text derive from it.
//
// Three things above a graphic change how it draws: an Animator on the object
// or an ancestor multiplies its alpha (every animator up the chain counts, so
// a fading panel fades its buttons and labels too), a ScrollView on an
// ancestor is a viewport outside of which it is not drawn, and a RectMask on
// the object or an ancestor clips it to the mask's rectangle.
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Animator;
class RectMask;
class ScrollView;

class Graphic : public Component {
 public:
  Graphic() { drawable_ = true; }

  Color color = Color::White();
  // Whether a press on this graphic reaches the pointer handlers above it.
  bool raycastTarget = true;
  // Set by a Selectable on the same object (pressed, disabled); multiplied into color.
  Color tint = Color::White();

  Color DrawColor() const { return Modulate(color); }
  // A colour as this graphic draws it: times the tint and the animators' alpha.
  Color Modulate(Color c) const;
  // The product of the alphas of the animators on this object and above it.
  float GroupAlpha() const;
  // The part of the canvas that scroll views above this object leave visible;
  // false when no scroll view is above it.
  bool ClipRect(Rect& out) const;
  // The rectangle of the nearest RectMask on this object or above it; false
  // when there is none.
  bool MaskRect(Rect& out) const;

  // Animators, scroll views and masks call this when they are created, so graphics
  // look for them again (the tree never re-parents, so that is the only change).
  static void HierarchyChanged() { ++generation_; }
  static std::uint32_t hierarchyGeneration() { return generation_; }

  static void Reflect(TypeBuilder<Graphic>& t);

 private:
  void Resolve() const;
  mutable const Animator* fader_ = nullptr;
  mutable const ScrollView* clipper_ = nullptr;
  mutable const RectMask* mask_ = nullptr;
  mutable std::uint32_t resolvedAt_ = 0;
  static inline std::uint32_t generation_ = 1;
};

// Rectangles that share some area.
inline bool Overlaps(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
Rect Intersect(const Rect& a, const Rect& b);

// Receives pointer presses that land on its object or a child of it.
class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  // False while the control is not interactable: the press stops here anyway.
  virtual bool AcceptsPointer() const { return true; }
  // Controls that follow a drag themselves (sliders, scroll views). A press on
  // any other control that turns into a drag is handed to the nearest one of
  // these above it, and the first control's press is cancelled.
  virtual bool HandlesDrag() const { return false; }
  virtual void OnPointerDown(Vec2 /*point*/) {}
  virtual void OnPointerDrag(Vec2 /*point*/) {}
  // over: the pointer is still over the object that was pressed (a click).
  virtual void OnPointerUp(Vec2 /*point*/, bool /*over*/) {}
  // After OnPointerUp, when the press had moved further than the drag
  // threshold (on this handler, or on a control that handed it over).
  virtual void OnEndDrag(Vec2 /*point*/) {}
  // Mouse wheel over the object or its children: the nearest handler that
  // takes scrolls gets them, in wheel notches (y > 0: away from the player).
  virtual bool HandlesScroll() const { return false; }
  virtual void OnScroll(Vec2 /*notches*/) {}
};

}  // namespace eng
