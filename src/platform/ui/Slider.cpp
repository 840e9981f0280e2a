/*
 * Turns a pointer's horizontal place on the object, or a number given by code, into a value inside
 * the range, and moves the fill and handle to match. Pointer input goes through SetFromPointer,
 * SetNormalizedValue and SetValue, so it is clamped, rounded and notified just as a SetValue call
 * is. Constrain holds the range rules, and Layout must follow each change of the value.
 */
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/scene/Registry.h"

namespace eng {

void Slider::Awake() {
  // The scene file sets the fields one by one; put them in order once.
  value_ = Constrain(value_);
  Layout();
}

void Slider::OnPointerDown(Vec2 point) {
  Selectable::OnPointerDown(point);
  SetFromPointer(point);
}

void Slider::OnPointerDrag(Vec2 point) {
  if (!AcceptsPointer()) return;  // switched off in the middle of a drag
  SetFromPointer(point);
}

// The old value is fitted to the new range, so listeners hear of it only if it had to move: 8 in a
// range cut to 0..5 becomes 5.
void Slider::SetRange(float min, float max) {
  minValue_ = min;
  maxValue_ = max;
  SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}

void Slider::SetValue(float v) {
  const float before = value_;
  SetValueWithoutNotify(v);
  // Compared after Constrain, so dragging on past an end, or within one whole-number step, stays
  // silent.
  if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  Layout();
}

float Slider::normalizedValue() const {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  return hi > lo ? std::clamp((value_ - lo) / (hi - lo), 0.f, 1.f) : 0.f;
}

void Slider::SetNormalizedValue(float t) {
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  SetValue(lo + (hi - lo) * (std::isnan(t) ? 0.f : std::clamp(t, 0.f, 1.f)));
}

float Slider::Constrain(float v) const {
  // A range given upside down still means the values between the two ends.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  if (std::isnan(v)) v = lo;
  v = std::clamp(v, lo, hi);
  if (wholeNumbers_) {
    const float first = std::ceil(lo);
    const float last = std::floor(hi);
    // Rounding can leave the range, hence the second clamp: in 0..3.6, 3.6 rounds to 4 and comes
    // back to 3.
    v = first <= last ? std::clamp(std::round(v), first, last) : lo;  // no whole number in range: keep the end
  }
  return v;
}

void Slider::SetFromPointer(Vec2 point) {
  const Rect r = gameObject()->WorldRect();
  if (r.w <= 0.f) return;
  SetNormalizedValue((point.x - r.x) / r.w);
}

void Slider::Layout() {
  const float t = normalizedValue();
  if (fillRect) {
    const float width = fillRect->parent() ? fillRect->parent()->rect.w : gameObject()->rect.w;
    fillRect->rect.x = 0.f;
    fillRect->rect.w = width * t;
  }
  if (handleRect) {
    const float width = handleRect->parent() ? handleRect->parent()->rect.w : gameObject()->rect.w;
    // In a parent 200 wide at t = 0.25, a handle 20 wide gets x = 40, which puts its centre at 50.
    handleRect->rect.x = width * t - handleRect->rect.w * 0.5f;
  }
}

void Slider::Reflect(TypeBuilder<Slider>& t) {
  t.Base<Selectable>();
  t.Field("minValue", &Slider::minValue_);
  t.Field("maxValue", &Slider::maxValue_);
  t.Field("wholeNumbers", &Slider::wholeNumbers_);
  t.Field("value", &Slider::value_);
  t.Field("fillRect", &Slider::fillRect);
  t.Field("handleRect", &Slider::handleRect);
  t.Field("onValueChanged", &Slider::onValueChanged);
  t.Method("SetValue", &Slider::SetValue);
  t.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
}

GS_REGISTER_COMPONENT(Slider);

}  // namespace eng
