// KeyboardFocus: play without a pointer. Tab / Shift+Tab and the arrow keys
// move a focus over the controls a tap could reach right now (Button, Toggle,
// Slider, Dropdown), in reading order: rows top to bottom, left to right in a
// row, so an item grid goes by row and column. Up and Down go to the nearest
// control of the row above or below; a focused slider takes Left and Right,
// a closed drop-down list Up and Down. Return or Space taps the control at
// its centre, exactly as a click does. Escape stays the back key.
//
// A control counts while a tap at its centre reaches it (a dialog or the
// tablet over a screen hides what is under it), or while it sits in a scroll
// view's content and the view itself is uncovered: focusing it scrolls it
// into view. The focus starts on the target of an active `FocusStart` (the
// screen's main control) or else on the first control, and starts there
// again whenever the focused control can no longer be reached.
//
// The ring is drawn only once a key has moved or used the focus, and a
// pointer press hides it again, so pointer players never see it.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace eng {

class Renderer;
class Selectable;
class World;

// Marks the screen's main control, where the focus starts.
class FocusStart : public Component {
 public:
  GameObject* target = nullptr;
  static void Reflect(TypeBuilder<FocusStart>& t);
};

class KeyboardFocus {
 public:
  // The frame's navigation keys, after input (the engine calls it).
  static void Step(World& world);
  // The ring, above everything the scene drew.
  static void Draw(const World& world, Renderer& renderer);
  static void OnPointerPressed() { ringShown_ = false; }

  // The controls in focus order, as a key press would see them now.
  static std::vector<Selectable*> Order(const World& world);
  // The focused control, or null; `ringShown` says whether it is drawn.
  static Selectable* Focused(const World& world);
  static bool ringShown() { return ringShown_; }
  static void Reset() {
    focused_ = 0;
    ringShown_ = false;
  }

  static constexpr float kRingWidth = 8.f;
  static constexpr float kRingGap = 6.f;

 private:
  static bool Reachable(const World& world, const Selectable& s);
  static Selectable* StartControl(const World& world, const std::vector<Selectable*>& order);
  static void Focus(Selectable* s);
  static void Press(World& world, Selectable& s);

  static inline std::uint64_t focused_ = 0;  // object id
  static inline bool ringShown_ = false;
};

}  // namespace eng
