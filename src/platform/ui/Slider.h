// Slider: a value between minValue and maxValue set by pressing or dragging
// along the object's width (left = minValue).
//
// fillRect stretches from the left of its parent to the value; handleRect is
// centred on the value across its parent's width. Both keep their y and height.
#pragma once

#include "platform/ui/Selectable.h"
#include "platform/ui/ValueEvent.h"

namespace eng {

class Slider : public Selectable {
 public:
  GameObject* fillRect = nullptr;
  GameObject* handleRect = nullptr;
  ValueEvent<float> onValueChanged;

  void Awake() override;
  bool HandlesDrag() const override { return true; }
  void OnPointerDown(Vec2 point) override;
  void OnPointerDrag(Vec2 point) override;

  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetRange(float min, float max);
  void SetWholeNumbers(bool on);

  float value() const { return value_; }
  // Clamped (and rounded for whole numbers); notifies when the value changes.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  // 0 at minValue, 1 at maxValue.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  static void Reflect(TypeBuilder<Slider>& t);

 private:
  float Constrain(float v) const;
  void SetFromPointer(Vec2 point);
  void Layout();

  float minValue_ = 0.f;
  float maxValue_ = 1.f;
  bool wholeNumbers_ = false;
  float value_ = 0.f;
};

}  // namespace eng
