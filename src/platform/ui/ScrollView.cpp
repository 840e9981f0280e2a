/*
 * Scrolls by moving the content's rectangle, whose x and y are the only record of the scroll
 * position: 0 at the start, minus the scroll range at the end. Drags, wheel notches and glides
 * work out a wanted position, pass it through Clamp and hand it to MoveContent. A press sets the
 * anchors that the drag measures from, Update estimates a speed while the drag lasts, and after
 * release that speed carries the content on until it fades or meets an end.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/scene/Registry.h"
#include "platform/services/Log.h"

namespace eng {

namespace {
// Below this speed a glide is over (reference pixels per second).
constexpr float kStopSpeed = 1.f;
}  // namespace

ScrollView::ScrollView() { Graphic::HierarchyChanged(); }

void ScrollView::Update() {
  if (!content) return;
  const float dt = Time::deltaTime();
  if (dragging_) {
    // Smoothed drag speed, so a flick that ends with a still frame keeps some glide.
    if (dt > 0.f) {
      const Vec2 pos = contentPosition();
      const Vec2 now{(pos.x - lastContent_.x) / dt, (pos.y - lastContent_.y) / dt};
      // Blends in part of the newest speed: at dt 0.02, k is 0.2, so a jump from rest to 1000
      // counts as 200 at first. From a tenth of a second up, the newest speed is taken whole.
      const float k = std::min(1.f, dt * 10.f);
      velocity_ = {velocity_.x + (now.x - velocity_.x) * k, velocity_.y + (now.y - velocity_.y) * k};
      lastContent_ = pos;
    }
    return;
  }
  if (velocity_.x == 0.f && velocity_.y == 0.f) return;
  const Vec2 pos = contentPosition();
  const Vec2 wanted{pos.x + velocity_.x * dt, pos.y + velocity_.y * dt};
  const Vec2 clamped = Clamp(wanted);
  if (clamped.x != wanted.x) velocity_.x = 0.f;  // reached an end
  if (clamped.y != wanted.y) velocity_.y = 0.f;
  MoveContent(clamped);
  // The rate is the share of speed left after one second, so frame length does not matter: a rate
  // of 0.25 over half a second keeps 0.5.
  const float keep = std::pow(std::clamp(decelerationRate, 0.f, 1.f), dt);
  velocity_ = {velocity_.x * keep, velocity_.y * keep};
  // Decay alone would only approach zero, so a slow glide is cut off here.
  if (std::hypot(velocity_.x, velocity_.y) < kStopSpeed) velocity_ = {};
}

// A release may not arrive while disabled; clearing both keeps the view from dragging or gliding
// when it comes back.
void ScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = {};
}

void ScrollView::OnPointerDown(Vec2 point) {
  if (!content) {
    Log("ScrollView on '" + gameObject()->Path() + "' has no content to scroll");
    return;
  }
  dragging_ = true;
  pressPoint_ = point;
  pressContent_ = contentPosition();
  lastContent_ = pressContent_;
  // A press also catches content that is still gliding.
  velocity_ = {};
}

void ScrollView::OnPointerDrag(Vec2 point) {
  if (!dragging_ || !content) return;
  // Pointer points are on the canvas; the content moves in this object's own units.
  const Rect world = gameObject()->WorldRect();
  // With the view drawn at half size s is 0.5, so 50 canvas units of pointer travel move the
  // content 100 of its own. The width's scale serves both axes.
  const float s = gameObject()->rect.w > 0.f && world.w > 0.f ? world.w / gameObject()->rect.w : 1.f;
  // Measured from the press, not the last event, so the pointer has to travel back over any
  // overshoot before the content leaves the end.
  const Vec2 wanted{pressContent_.x + (point.x - pressPoint_.x) / s, pressContent_.y + (point.y - pressPoint_.y) / s};
  MoveContent(Clamp(wanted));
}

void ScrollView::OnPointerUp(Vec2 point, bool) {
  if (!dragging_) return;
  // Needs dragging_ still set, since OnPointerDrag returns at once without it.
  OnPointerDrag(point);
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollView::OnEndDrag(Vec2) { onEndDrag.Invoke(normalizedPosition()); }

void ScrollView::OnScroll(Vec2 notches) {
  // During a drag the next pointer move would overwrite the wheel's change, as it starts from the
  // press anchors.
  if (!content || dragging_) return;
  StopMovement();
  const float step = std::isfinite(scrollSensitivity) ? scrollSensitivity : 0.f;
  // Wheel away from the player shows what is above: the content moves down.
  Vec2 by{-notches.x * step, notches.y * step};
  // A view that scrolls only sideways lets the ordinary wheel move it, with wheel up going towards
  // the start.
  if (horizontal && !vertical && notches.x == 0.f) by.x = notches.y * step;
  const Vec2 pos = contentPosition();
  MoveContent(Clamp({pos.x + by.x, pos.y + by.y}));
}

Vec2 ScrollView::ScrollRange() const {
  if (!content || !gameObject()) return {};
  const Rect& view = gameObject()->rect;
  // Content 1000 high in a view of 600 gives 400. Content smaller than the view gives 0, never a
  // negative range, which Clamp relies on for its bounds.
  return {std::max(0.f, content->rect.w - view.w), std::max(0.f, content->rect.h - view.h)};
}

// 0 is the top or left and 1 the far end: y at -100 with a range of 400 is 0.25. An axis with no
// range reports 0.
Vec2 ScrollView::normalizedPosition() const {
  const Vec2 range = ScrollRange();
  const Vec2 pos = contentPosition();
  return {range.x > 0.f ? std::clamp(-pos.x / range.x, 0.f, 1.f) : 0.f,
          range.y > 0.f ? std::clamp(-pos.y / range.y, 0.f, 1.f) : 0.f};
}

// Leaves the speed alone, so a glide would go on from the new place; call StopMovement first to
// make it stay.
void ScrollView::SetNormalizedPosition(Vec2 position) {
  if (!content) return;
  const Vec2 range = ScrollRange();
  // NaN would pass every comparison; treat it as the start.
  auto unit = [](float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); };
  Vec2 pos = contentPosition();
  if (horizontal) pos.x = -unit(position.x) * range.x;
  if (vertical) pos.y = -unit(position.y) * range.y;
  MoveContent(pos);
}

void ScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({horizontalNormalizedPosition(), y}); }

void ScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, verticalNormalizedPosition()}); }

void ScrollView::StopMovement() {
  velocity_ = {};
  // Moves the baseline too, so a drag in progress measures its speed from here on.
  lastContent_ = contentPosition();
}

Rect ScrollView::ViewportRect() const { return gameObject() ? gameObject()->WorldRect() : Rect{}; }

// An axis that is switched off keeps its present position, whatever is asked for.
Vec2 ScrollView::Clamp(Vec2 position) const {
  const Vec2 range = ScrollRange();
  const Vec2 now = contentPosition();
  return {horizontal ? std::clamp(position.x, -range.x, 0.f) : now.x,
          vertical ? std::clamp(position.y, -range.y, 0.f) : now.y};
}

void ScrollView::MoveContent(Vec2 position) {
  if (!content) return;
  content->rect.x = position.x;
  content->rect.y = position.y;
}

Vec2 ScrollView::contentPosition() const { return content ? Vec2{content->rect.x, content->rect.y} : Vec2{}; }

void ScrollView::Reflect(TypeBuilder<ScrollView>& t) {
  t.Field("content", &ScrollView::content);
  t.Field("vertical", &ScrollView::vertical);
  t.Field("horizontal", &ScrollView::horizontal);
  t.Field("inertia", &ScrollView::inertia);
  t.Field("decelerationRate", &ScrollView::decelerationRate);
  t.Field("scrollSensitivity", &ScrollView::scrollSensitivity);
  t.Field("onEndDrag", &ScrollView::onEndDrag);
  t.Method("StopMovement", &ScrollView::StopMovement);
  t.Method("SetVerticalNormalizedPosition", &ScrollView::SetVerticalNormalizedPosition);
  t.Method("SetHorizontalNormalizedPosition", &ScrollView::SetHorizontalNormalizedPosition);
}

GS_REGISTER_COMPONENT(ScrollView);

}  // namespace eng
