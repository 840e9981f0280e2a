// ScrollView: a viewport (its own object's rectangle) over a larger content
// object that the player drags.
//
// The content is a child object whose rect is moved; its top-left may range
// from (0, 0) (the start of the list showing) to (viewport - content) on each
// axis that scrolls, and the scroll view never moves it outside that range.
// Code that moves the content itself is left alone. After a drag the content
// glides on and slows down (inertia) until it stops or reaches an end.
// Children outside the viewport are neither hit nor drawn. The mouse wheel
// moves the content scrollSensitivity reference pixels per notch (a view that
// only scrolls sideways takes the vertical wheel too). onEndDrag runs when a
// drag of the list ends (the scene file's calls, then listeners with the
// normalized position), for carousels that snap to a page.
//
// normalizedPosition: 0 is the start (top / left), 1 the end (bottom / right).
#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class ScrollView : public Component, public PointerHandler {
 public:
  ScrollView();

  GameObject* content = nullptr;
  bool vertical = true;
  bool horizontal = false;
  bool inertia = true;
  // Fraction of the speed kept after one second of gliding.
  float decelerationRate = 0.135f;
  // Reference pixels per wheel notch.
  float scrollSensitivity = 120.f;
  ValueEvent<Vec2> onEndDrag;

  void Update() override;
  void OnDisable() override;

  bool HandlesDrag() const override { return true; }
  bool AcceptsPointer() const override { return isActiveAndEnabled(); }
  void OnPointerDown(Vec2 point) override;
  void OnPointerDrag(Vec2 point) override;
  void OnPointerUp(Vec2 point, bool over) override;
  void OnEndDrag(Vec2 point) override;
  bool HandlesScroll() const override { return true; }
  void OnScroll(Vec2 notches) override;

  Vec2 normalizedPosition() const;
  void SetNormalizedPosition(Vec2 position);
  float verticalNormalizedPosition() const { return normalizedPosition().y; }
  float horizontalNormalizedPosition() const { return normalizedPosition().x; }
  void SetVerticalNormalizedPosition(float y);
  void SetHorizontalNormalizedPosition(float x);

  // Reference pixels per second the content is moving at.
  Vec2 velocity() const { return velocity_; }
  // Ends the glide at once (and forgets the speed of a drag in progress).
  void StopMovement();
  bool dragging() const { return dragging_; }

  // How far the content can move on each axis (0 when it fits the viewport).
  Vec2 ScrollRange() const;
  // The viewport on the reference canvas.
  Rect ViewportRect() const;
  // The scroll view above this one, whose viewport also clips.
  const ScrollView* parentClip() const;

  static void Reflect(TypeBuilder<ScrollView>& t);

 private:
  // The content position for a wanted one, kept inside the range on axes that scroll.
  Vec2 Clamp(Vec2 position) const;
  void MoveContent(Vec2 position);
  Vec2 contentPosition() const;

  bool dragging_ = false;
  Vec2 pressPoint_{};
  Vec2 pressContent_{};
  Vec2 lastContent_{};
  Vec2 velocity_{};
  mutable const ScrollView* parent_ = nullptr;
  mutable std::uint32_t resolvedAt_ = 0;
};

}  // namespace eng
